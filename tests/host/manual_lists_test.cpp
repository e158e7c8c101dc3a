// The documents' lists of the display manager's commands and of the machine's options are those
// the tables make: a command or option added to its table and not to the documents fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "display/command_usage.h"
#include "host/option_manual.h"
#include "host/options.h"

namespace {

std::string file_text(std::string_view name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + std::string(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cells of a Markdown table's row, without their blanks ("\\|" stands inside a cell).
std::vector<std::string> table_cells(std::string_view row) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t at = 1; at < row.size(); ++at) {
    if (row[at] == '|' && row[at - 1] != '\\') {
      const std::size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos
                          ? ""
                          : cell.substr(first, cell.find_last_not_of(' ') + 1 - first));
      cell.clear();
    } else {
      cell += row[at];
    }
  }
  return cells;
}

struct ListCase {
  std::string_view file;
  std::string_view begin;
  std::string_view end;
  std::string made;
};

TEST(ManualLists, DocumentsHoldTheListsTheTablesMake) {
  const ListCase cases[] = {
      {"docs/display-manager.md", display::markdown_commands_begin, display::markdown_commands_end,
       display::command_table_markdown()},
      {"man/qvtest.1", display::manual_commands_begin, display::manual_commands_end,
       display::command_lines("")},
      {"man/qvtest.1", host::manual_options_begin, host::manual_options_end,
       host::machine_option_names_manual()},
      {"man/qvmouse.1", host::manual_options_begin, host::manual_options_end,
       host::machine_options_manual()},
      {"man/qvmouse.1", host::manual_environment_begin, host::manual_environment_end,
       host::machine_environment_manual()},
  };
  for (const ListCase& list : cases) {
    const std::string page = file_text(list.file);
    const std::string begin = std::string(list.begin) + "\n";
    std::size_t from = page.find(begin);
    const std::size_t to = page.find(list.end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to)
        << list.file << " has no lines " << list.begin;
    from += begin.size();
    EXPECT_EQ(page.substr(from, to - from), list.made)
        << list.file << ": cmake --build --preset default --target manual_lists writes it anew";
  }
}

// README keeps its table of the options by hand: a row for each option, naming its variable
// where it has one and none where it has none.
TEST(ManualLists, ReadmeNamesEachOptionAndItsVariable) {
  const std::string readme = file_text("README.md");
  const std::size_t section = readme.find("## The emulated machine's options");
  ASSERT_NE(section, std::string::npos);
  const std::string rest = readme.substr(section, readme.find("\n## ", section + 1) - section);
  for (const host::OptionManual& option : host::machine_option_manuals()) {
    std::string environment = "no row";
    for (std::size_t row = rest.find("\n| `"); row != std::string::npos;
         row = rest.find("\n| `", row + 1)) {
      const std::vector<std::string> cells =
          table_cells(rest.substr(row + 1, rest.find('\n', row + 1) - row - 1));
      const std::string name = "`" + std::string(option.name);
      if (cells.size() == 3 && (cells[0].find(name + "`") != std::string::npos ||
                                cells[0].find(name + " ") != std::string::npos)) {
        environment = cells[1];
      }
    }
    const std::string variable = option.variable.substr(0, option.variable.find('='));
    if (variable.empty()) {
      EXPECT_EQ(environment, "") << option.name << " has no variable";
    } else {
      EXPECT_NE(environment.find(variable), std::string::npos)
          << option.name << ": " << environment;
    }
  }
}

}  // namespace
