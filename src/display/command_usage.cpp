#include "display/command_usage.h"

#include <algorithm>

#include "display/interpreter.h"

namespace display {
namespace {

constexpr std::size_t usage_width = 27;  // where the summaries start, after the indent

std::string markdown_row(std::string_view a, std::string_view b, std::string_view c) {
  std::string row = "|";
  for (std::string_view cell : {a, b, c}) {
    row += cell.empty() ? " |" : " " + std::string(cell) + " |";
  }
  return row + "\n";
}

}  // namespace

std::string command_lines(std::string_view indent) {
  std::string lines;
  for (const CommandUsage& command : Interpreter::usages()) {
    std::string usage(command.usage);
    usage.resize(std::max(usage.size() + 1, usage_width), ' ');
    lines += std::string(indent) + usage + std::string(command.summary) + "\n";
  }
  return lines;
}

std::string command_table_markdown() {
  std::string table = "| command | what it does | answer |\n|---|---|---|\n";
  for (const CommandUsage& command : Interpreter::usages()) {
    for (const CommandWriting& writing : command.writings) {
      table += markdown_row(writing.written, writing.does, writing.answer);
    }
  }
  return table;
}

}  // namespace display
