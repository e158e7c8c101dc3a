#include "support/screen_block.h"

#include <algorithm>

#include "pc/cp437.h"

namespace testing_support {
namespace {

// The number of characters of a UTF-8 text (continuation bytes not counted).
int characters_in(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

// The rows between bars, each row that differs from the same row of `other` marked with ">".
std::string bar_rows(const std::vector<std::string>& rows, const std::vector<std::string>& other) {
  std::string text;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const bool differs = index >= other.size() || rows[index] != other[index];
    text += (differs ? "> |" : "  |") + rows[index] + "|\n";
  }
  return text;
}

}  // namespace

std::vector<std::string> screen_block(const pc::Video& video, int top, int left, int height,
                                      int width) {
  std::vector<std::string> rows;
  for (int row = top; row < top + height; ++row) {
    std::string text;
    for (int column = left; column < left + width; ++column) {
      const bool inside =
          row >= 1 && row <= video.rows() && column >= 1 && column <= video.columns();
      pc::append_utf8(text, inside ? pc::cp437_to_unicode(video.cell(row, column).code) : U' ');
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

testing::AssertionResult block_shows(const pc::Video& video, int top, int left,
                                     const std::vector<std::string>& expected) {
  int width = 0;
  for (const std::string& row : expected) {
    width = std::max(width, characters_in(row));
  }
  std::vector<std::string> padded = expected;
  for (std::string& row : padded) {
    row.append(static_cast<std::size_t>(width - characters_in(row)), ' ');
  }
  const std::vector<std::string> shown =
      screen_block(video, top, left, static_cast<int>(expected.size()), width);
  if (shown == padded) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "the block at row " << top << ", column " << left << " shows\n"
         << bar_rows(shown, padded) << "instead of\n"
         << bar_rows(padded, shown) << "(\">\" marks the rows that differ)\n";
}

std::pair<int, int> find_on_screen(const pc::Video& video, const std::string& utf8_text) {
  for (int row = 1; row <= video.rows(); ++row) {
    const std::string line = screen_block(video, row, 1, 1, video.columns())[0];
    const std::size_t at = line.find(utf8_text);
    if (at != std::string::npos) {
      return {row, characters_in(line.substr(0, at)) + 1};
    }
  }
  return {0, 0};
}

}  // namespace testing_support
