#include "host/document_lists.h"

#include "display/command_usage.h"
#include "host/option_manual.h"

namespace host {

std::vector<DocumentList> document_lists() {
  return {
      {"docs/display-manager.md", display::markdown_commands_begin, display::markdown_commands_end,
       display::command_table_markdown()},
      {"man/qvtest.1", display::manual_commands_begin, display::manual_commands_end,
       display::command_lines("")},
      {"man/qvtest.1", manual_options_begin, manual_options_end, machine_option_names_manual()},
      {"man/qvmouse.1", manual_options_begin, manual_options_end, machine_options_manual()},
      {"man/qvmouse.1", manual_environment_begin, manual_environment_end,
       machine_environment_manual()},
  };
}

std::optional<TextSpan> list_span(std::string_view page, const DocumentList& list) {
  const std::string begin = std::string(list.begin) + "\n";
  const std::size_t from = page.find(begin);
  const std::size_t to = page.find(list.end);
  if (from == std::string_view::npos || to == std::string_view::npos || to < from) {
    return std::nullopt;
  }
  return TextSpan{from + begin.size(), to};
}

}  // namespace host
