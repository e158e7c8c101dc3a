// What the user reads about the formats and the options comes from their tables: --help, the
// refusal of an unknown --to, and the manual page; the manual's cursor names come from their table.
#include <fstream>
#include <iterator>
#include <optional>

#include "cursortool/manual_lists.h"
#include "cursortool/option_table.h"
#include "cursortool/usage.h"
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;

using Usage = ToolTest;

TEST_F(Usage, HelpAndToNameEveryFormatAndExtension) {
  std::string help = run({"--help"}).out;
  // Neither a nor b exists, so the list of formats can appear only if --to is checked before the
  // files are opened.
  std::string refusal = run({"convert", "a", "b", "--to", "gif"}).err;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    std::vector<std::string_view> names{info.name};
    names.insert(names.end(), info.extensions.begin(), info.extensions.end());
    for (std::string_view name : names) {
      if (name == "m") {
        continue;  // the record is named M
      }
      // The blanks keep a short name from being found inside a longer word. The refusal asks just
      // for the one in front, so punctuation may follow a name there.
      EXPECT_NE(help.find(" " + std::string(name) + " "), std::string::npos) << name << help;
      EXPECT_NE(refusal.find(" " + std::string(name)), std::string::npos) << name << refusal;
    }
    EXPECT_NE(help.find(std::string(info.usage)), std::string::npos) << info.name;
  }
  // Goes through the help line by line, with start one past the last newline. The newline is not
  // counted: a line of 80 characters passes and one of 81 fails.
  for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    EXPECT_LE(end - start, 80U) << "wider than a terminal: " << help.substr(start, end - start);
  }
}

// Each list the tables make stands in the manual page as they make it: a format, option or cursor
// name added to its table and not to the page fails here.
TEST_F(Usage, ManualPageHoldsTheListsTheTablesMake) {
  std::ifstream in(QV_SOURCE_DIR "/man/qvcursor.1");
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const cursortool::ManualList& list : cursortool::manual_lists()) {
    const std::optional<cursortool::ListSpan> span = cursortool::list_span(page, list);
    ASSERT_TRUE(span) << "no lines " << list.begin;
    EXPECT_EQ(page.substr(span->from, span->to - span->from), list.text)
        << "cmake --build --preset default --target qvcursor_manual_page writes it anew";
  }
}

// --help names every spelling of every option of the table, each in the list of its group.
TEST_F(Usage, HelpNamesEveryOption) {
  const std::string help = run({"--help"}).out;
  const std::size_t transforms = help.find("\nTransforms");
  const std::size_t reading = help.find("\nReading:");
  ASSERT_TRUE(transforms != std::string::npos && reading != std::string::npos) << help;
  for (const cursortool::OptionRow& row : cursortool::option_table()) {
    std::string label = "\n  " + std::string(row.spellings[0]);
    label += row.spellings[1].empty() ? "" : ", " + std::string(row.spellings[1]);
    const std::size_t at =
        help.find(label + (row.argument.empty() ? " " : " " + std::string(row.argument)));
    ASSERT_NE(at, std::string::npos) << label;
    EXPECT_EQ(row.group == cursortool::OptionGroup::transform, at > transforms && at < reading)
        << label;
  }
}

// README's table of formats has one row for each row of the format table.
TEST_F(Usage, ReadmeListsTheFormatTable) {
  std::ifstream in(QV_SOURCE_DIR "/README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t section = readme.find("## qvcursor");
  ASSERT_NE(section, std::string::npos);
  // The search for the next heading starts one past this one. If there is none, npos minus section
  // is a huge count, which substr cuts to the end of the text. A "###" heading does not end the
  // section, because the pattern wants a blank after two signs.
  std::string rest = readme.substr(section, readme.find("\n## ", section + 1) - section);
  std::size_t rows = 0;
  // A row counts when its first cell opens with a backquote, so a heading row without one is left
  // out.
  for (std::size_t at = rest.find("\n| `"); at != std::string::npos;
       at = rest.find("\n| `", at + 1)) {
    ++rows;
  }
  // The count catches a row too many, and the loop below names a format whose row is missing.
  EXPECT_EQ(rows, cursor::formats().size());
  for (const cursor::FormatInfo& info : cursor::formats()) {
    EXPECT_NE(rest.find("\n| `" + std::string(info.name) + "` |"), std::string::npos) << info.name;
  }
}

}  // namespace
