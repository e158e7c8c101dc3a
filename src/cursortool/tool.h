#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace cursortool {

enum class Status { done = 0, bad_input = 1, bad_usage = 2 };

// Where the tool reads and writes; `colour` when standard output is a terminal.
struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool colour = false;
};

// The whole of qvcursor, without the program name: returns the exit status.
[[nodiscard]] Status run_qvcursor(std::span<const std::string> arguments, Console& console);
// The same, the arguments let go once read, so that a call of many files holds their names once.
[[nodiscard]] Status run_qvcursor(std::vector<std::string>&& arguments, Console& console);

}  // namespace cursortool
