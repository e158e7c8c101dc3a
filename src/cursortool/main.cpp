// qvcursor: shows, converts and transforms mouse cursor files on the command line.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cursortool/tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const char* no_colour = std::getenv("NO_COLOR");
  const char* terminal = std::getenv("TERM");
  bool colour = ::isatty(STDOUT_FILENO) == 1 && (no_colour == nullptr || *no_colour == '\0') &&
                !(terminal != nullptr && std::string(terminal) == "dumb");
  cursortool::Console console{std::cin, std::cout, std::cerr, colour};
  return static_cast<int>(cursortool::run_qvcursor(std::move(arguments), console));
}
