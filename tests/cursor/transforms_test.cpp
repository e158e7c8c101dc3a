// The moves of a picture, on a plain grid and on a whole cursor with its hot spot: one
// geometry for both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cursor/transforms.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Move;
using cursor::Transform;
using testing_support::grid_of;
using testing_support::picture_of;
using testing_support::Rows;
using testing_support::shape_of;

// An asymmetric cursor: every pixel case once, near the top left, the hot spot on the white.
const Rows source_rows{".*#", "..~", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
// Counted from 0: the second column of the first row. Three pixels are drawn in all, so a move can
// lose three at most.
constexpr cursor::HotSpot source_hot_spot{1, 0};

// One move of the source picture and what must come of it. The rows serve both the cursor test and
// the plain grid test; the hot spot is used by the cursor test alone.
struct MoveCase {
  std::string name;
  Transform transform;
  Rows rows;
  cursor::HotSpot hot_spot;
  int lost_pixels = 0;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.name;
}

// Sixteen rows, the ones named holding the text given.
Rows rows_with(const std::vector<std::pair<int, std::string>>& named) {
  // Rows not named stay empty, which stands for a row with nothing drawn. A row number outside 0
  // to 15 throws in at() below.
  Rows rows(16);
  for (const auto& [row, text] : named) {
    rows.at(static_cast<std::size_t>(row)) = text;
  }
  return rows;
}

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, CursorPixelsAndHotSpotGoTogether) {
  const MoveCase& c = GetParam();
  auto moved = cursor::transformed(shape_of(source_rows, source_hot_spot), c.transform);
  // The expected shape is built without the case's hot spot, so pixels are compared as pictures
  // and the hot spot on its own in the next check.
  EXPECT_EQ(picture_of(moved.picture), picture_of(shape_of(c.rows)));
  EXPECT_EQ(moved.picture.hot_spot, c.hot_spot);
  EXPECT_EQ(moved.lost_pixels, c.lost_pixels);
}

TEST_P(Moves, PlainGridMovesTheSameWay) {
  const MoveCase& c = GetParam();
  auto moved = cursor::transformed(grid_of(source_rows), c.transform);
  EXPECT_EQ(picture_of(moved.picture), picture_of(grid_of(c.rows)));
  // The same count as for the cursor: black, white and inverted pixels each count as one set pixel
  // when pushed out.
  EXPECT_EQ(moved.lost_pixels, c.lost_pixels);
}

// With x and y from 0, a clockwise quarter turn takes (x, y) to (15 - y, x): the hot spot (1, 0)
// goes to (15, 1) and the inverted pixel (2, 1) to (14, 2). Shifts do not hold the hot spot at the
// edge: two to the left puts it at -1, while the white pixel it was on is lost and counted.
INSTANTIATE_TEST_SUITE_P(
    EachMove, Moves,
    testing::Values(
        MoveCase{"flip_left_right",
                 {Move::flip_left_right},
                 rows_with({{0, ".............#*."}, {1, ".............~"}}),
                 {14, 0}},
        MoveCase{"flip_top_bottom",
                 {Move::flip_top_bottom},
                 rows_with({{14, "..~"}, {15, ".*#"}}),
                 {1, 15}},
        MoveCase{"rotate_90_clockwise",
                 {Move::rotate_90},
                 rows_with({{1, "...............*"}, {2, "..............~#"}}),
                 {15, 1}},
        MoveCase{"rotate_180",
                 {Move::rotate_180},
                 rows_with({{14, ".............~"}, {15, ".............#*"}}),
                 {14, 15}},
        MoveCase{"rotate_270", {Move::rotate_270}, rows_with({{13, "#~"}, {14, "*"}}), {0, 14}},
        MoveCase{"shift_right_and_down",
                 {Move::shift, 3, 2},
                 rows_with({{2, "....*#"}, {3, ".....~"}}),
                 {4, 2}},
        MoveCase{"shift_left_pushes_one_out",
                 {Move::shift, -2, 0},
                 rows_with({{0, "#"}, {1, "~"}}),
                 {-1, 0},
                 1},
        MoveCase{"shift_up_pushes_the_top_row_out",
                 {Move::shift, 0, -1},
                 rows_with({{0, "..~"}}),
                 {1, -1},
                 2},
        MoveCase{"shift_out_entirely", {Move::shift, 16, 0}, rows_with({}), {17, 0}, 3}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// Moves that undo each other, on the sample cursors: nothing is lost or changed.
TEST(MoveRules, TurnsAndFlipsComposeAsTheyShould) {
  // Applies the moves in the order listed, each to the result of the one before. The count of lost
  // pixels is dropped here, as a lost pixel would show in the comparisons below.
  auto apply = [](cursor::Shape shape, std::initializer_list<Move> moves) {
    for (Move move : moves) {
      shape = cursor::transformed(shape, Transform{move}).picture;
    }
    return shape;
  };
  for (const auto& sample : testing_support::sample_cursors()) {
    const cursor::Shape& shape = sample.shape;
    EXPECT_EQ(apply(shape, {Move::rotate_90, Move::rotate_90, Move::rotate_90, Move::rotate_90}),
              shape)
        << sample.name;
    EXPECT_EQ(apply(shape, {Move::rotate_90, Move::rotate_270}), shape) << sample.name;
    // Both flips together take (x, y) to (15 - x, 15 - y), which is the half turn.
    EXPECT_EQ(apply(shape, {Move::flip_left_right, Move::flip_top_bottom}),
              apply(shape, {Move::rotate_180}))
        << sample.name;
    EXPECT_EQ(apply(shape, {Move::flip_top_bottom, Move::flip_top_bottom}), shape) << sample.name;
  }
}

// The hot spot's coordinates are signed 16-bit values: 32767 + 1 comes round to -32768, and -32768
// - 1 to 32767. The picture is empty because only the hot spot matters here.
TEST(MoveRules, HotSpotPastSixteenBitsWrapsAsTheRecordDoes) {
  cursor::Shape shape = shape_of({}, {32767, -32768});
  auto moved = cursor::transformed(shape, Transform{Move::shift, 1, -1});
  EXPECT_EQ(moved.picture.hot_spot, (cursor::HotSpot{-32768, 32767}));
}

TEST(Invert, PlainGridSwapsSetAndClear) {
  cursor::Grid grid = grid_of({"#.", ".#"});
  cursor::Grid flipped = cursor::inverted(grid);
  // The two set pixels become the only clear ones among the 16 x 16 = 256.
  EXPECT_EQ(flipped.count(), 256 - 2);
  EXPECT_FALSE(flipped.at({0, 0}));
  EXPECT_TRUE(flipped.at({1, 0}));
  EXPECT_EQ(cursor::inverted(flipped), grid);
}

// Inverted and screen pixels stay as they are, so swapping twice gives the first cursor back.
TEST(Invert, CursorSwapsWhiteAndBlackOnlyAndKeepsItsHotSpot) {
  cursor::Shape shape = shape_of({"*#~.", "##**"}, {3, 1});
  cursor::Shape flipped = cursor::inverted(shape);
  EXPECT_EQ(picture_of(flipped), picture_of(shape_of({"#*~.", "**##"})));
  EXPECT_EQ(flipped.hot_spot, shape.hot_spot);
  EXPECT_EQ(cursor::inverted(flipped), shape);
}

TEST(Clear, GridAndCursorEmptyTheHotSpotStays) {
  // A cleared grid must equal a newly made one, not just look empty.
  EXPECT_EQ(cursor::cleared(grid_of({"####"})), cursor::Grid{});
  cursor::Shape cleared = cursor::cleared(shape_of({"*#~"}, {4, 5}));
  EXPECT_EQ(cleared.count(cursor::Pixel::screen), 256);
  EXPECT_EQ(cleared.hot_spot, (cursor::HotSpot{4, 5}));
}

}  // namespace
