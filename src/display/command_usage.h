#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace display {

// One way of writing a command, as the commands' table of docs/display-manager.md shows it
// (Markdown cells).
struct CommandWriting {
  std::string_view written;  // "`DISP,field,n=text`"
  std::string_view does;     // empty where the command's summary says enough
  std::string_view answer;
};

// How the user writes a command of the display manager and what it answers: every program and
// document that lists the commands takes them from here, in the order of the command table.
struct CommandUsage {
  std::string_view usage;    // "LIBR,path[,RC]", as --help shows it
  std::string_view summary;  // "load a form library"
  std::vector<CommandWriting> writings;
};

// Every command, one a line: its usage, then its summary, each line starting with `indent`.
std::string command_lines(std::string_view indent);
// The Markdown table of the commands, their writings and answers.
std::string command_table_markdown();

// Where the generated lists stand in the documents (docs/display-manager.md, man/qvtest.1);
// `cmake --build --preset default --target manual_lists` writes them anew.
inline constexpr std::string_view markdown_commands_begin =
    "<!-- The commands, made from the command table: do not edit by hand. -->";
inline constexpr std::string_view markdown_commands_end = "<!-- End of the commands. -->";
inline constexpr std::string_view manual_commands_begin =
    ".\\\" The commands, made from the command table: do not edit by hand.";
inline constexpr std::string_view manual_commands_end = ".\\\" End of the commands.";

}  // namespace display
