#include "text/file_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/temp_folder.h"

namespace {

// Bytes that differ from place to place, so a piece read twice or left out shows.
std::string pattern_of(std::size_t size) {
  std::string text;
  for (std::size_t at = 0; at < size; ++at) {
    text += static_cast<char>('a' + (at * 7 + at / 251) % 26);
  }
  return text;
}

struct StartCase {
  std::size_t file_bytes;
  std::size_t max_bytes;
};

TEST(ReadFileStart, GivesTheWholeFileOrItsFirstMaxBytes) {
  // Around the reading pieces of 16 KB, and a limit of nothing.
  const StartCase cases[] = {
      {0, 10},        {5, 10},        {10, 10},       {11, 10},       {16384, 16384},
      {16385, 16384}, {16384, 16385}, {40000, 20000}, {40000, 40001}, {40000, 0},
  };
  testing_support::TempFolder folder;
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.file_bytes) + " bytes, at most " + std::to_string(c.max_bytes));
    const std::string text = pattern_of(c.file_bytes);
    const auto read = text::read_file_start(folder.write_text("file", text), c.max_bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, text.substr(0, c.max_bytes));
  }
}

TEST(ReadFileStart, GivesNothingForAMissingFileOrAFolder) {
  testing_support::TempFolder folder;
  EXPECT_FALSE(text::read_file_start(folder.path() / "none", 10));
  EXPECT_FALSE(text::read_file_start(folder.make_folder("folder"), 10));
}

}  // namespace
