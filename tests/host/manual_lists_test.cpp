// The documents' lists of the display manager's commands and of the machine's options are those
// the tables make: a command or option added to its table and not to the documents fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/document_lists.h"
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

TEST(ManualLists, DocumentsHoldTheListsTheTablesMake) {
  for (const host::DocumentList& list : host::document_lists()) {
    const std::string page = file_text(list.file);
    const std::optional<host::TextSpan> span = host::list_span(page, list);
    ASSERT_TRUE(span) << list.file << " has no lines " << list.begin;
    EXPECT_EQ(page.substr(span->from, span->to - span->from), list.text)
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
