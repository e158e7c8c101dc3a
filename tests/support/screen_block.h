#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/video.h"

namespace testing_support {

// The cells of a block of the text screen as UTF-8 rows, every cell included (trailing blanks
// kept), rows and columns from 1; cells outside the screen read as blanks.
std::vector<std::string> screen_block(const pc::Video& video, int top, int left, int height,
                                      int width);

// Passes when the block at (top, left) shows exactly the expected rows; the block is as wide as
// the widest expected row, and a shorter expected row stands for blanks up to that width. On a
// mismatch both blocks are printed between bars, so trailing blanks show, and each row that
// differs is marked with ">".
testing::AssertionResult block_shows(const pc::Video& video, int top, int left,
                                     const std::vector<std::string>& expected);

// Where a text first appears on the screen, as row and column from 1; {0, 0} when it does not.
std::pair<int, int> find_on_screen(const pc::Video& video, const std::string& utf8_text);

}  // namespace testing_support
