// What the user reads about the formats comes from the format table: --help, the refusal of an
// unknown --to, and the manual page; the manual's cursor names come from their table.
#include <fstream>
#include <iterator>

#include "cursortool/cursor_names.h"
#include "cursortool/usage.h"
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;

using Usage = ToolTest;

TEST_F(Usage, HelpAndToNameEveryFormatAndExtension) {
  std::string help = run({"--help"}).out;
  std::string refusal = run({"convert", "a", "b", "--to", "gif"}).err;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    std::vector<std::string_view> names{info.name};
    names.insert(names.end(), info.extensions.begin(), info.extensions.end());
    for (std::string_view name : names) {
      if (name == "m") {
        continue;  // the record is named M
      }
      EXPECT_NE(help.find(" " + std::string(name) + " "), std::string::npos) << name << help;
      EXPECT_NE(refusal.find(" " + std::string(name)), std::string::npos) << name << refusal;
    }
    EXPECT_NE(help.find(std::string(info.usage)), std::string::npos) << info.name;
  }
  for (std::size_t start = 0, end = 0; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    EXPECT_LE(end - start, 80U) << "wider than a terminal: " << help.substr(start, end - start);
  }
}

TEST_F(Usage, ManualPageListsTheFormatTable) {
  std::ifstream in(QV_SOURCE_DIR "/man/qvcursor.1");
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t begin = page.find(std::string(cursortool::manual_formats_begin) + "\n");
  std::size_t end = page.find(cursortool::manual_formats_end);
  ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << "no format list";
  begin += std::string(cursortool::manual_formats_begin).size() + 1;
  EXPECT_EQ(page.substr(begin, end - begin), cursortool::manual_formats())
      << "cmake --build --preset default --target qvcursor_manual_page writes it anew";
}

TEST_F(Usage, ManualPageListsTheCursorNames) {
  std::ifstream in(QV_SOURCE_DIR "/man/qvcursor.1");
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t begin = page.find(std::string(cursortool::manual_names_begin) + "\n");
  std::size_t end = page.find(cursortool::manual_names_end);
  ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << "no list of names";
  begin += cursortool::manual_names_begin.size() + 1;
  EXPECT_EQ(page.substr(begin, end - begin), cursortool::manual_cursor_names())
      << "cmake --build --preset default --target qvcursor_manual_page writes it anew";
}

// README's table of formats has one row for each row of the format table.
TEST_F(Usage, ReadmeListsTheFormatTable) {
  std::ifstream in(QV_SOURCE_DIR "/README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t section = readme.find("## qvcursor");
  ASSERT_NE(section, std::string::npos);
  std::string rest = readme.substr(section, readme.find("\n## ", section + 1) - section);
  std::size_t rows = 0;
  for (std::size_t at = rest.find("\n| `"); at != std::string::npos;
       at = rest.find("\n| `", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, cursor::formats().size());
  for (const cursor::FormatInfo& info : cursor::formats()) {
    EXPECT_NE(rest.find("\n| `" + std::string(info.name) + "` |"), std::string::npos) << info.name;
  }
}

}  // namespace
