// The editor's outline view on the built-in display manager, with typed keys and the mouse: F9
// shows the screen mask in the same rows, a toggle there keeps that bit, F2 there gives every
// bit back to the rule; the shape view marks the cells a kept bit makes inverted or black. Each
// case checks the rows on the screen and the pixels of the file saved afterwards.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kept_bits_fixture.h"

namespace {

using cursor::Pixel;
using mouse_testing::BuiltInUtility;
using mouse_testing::bytes_of;
using mouse_testing::odd_shape;

struct PixelAt {
  int row = 0;
  int column = 0;
  Pixel pixel = Pixel::screen;
};

struct OutlineCase {
  std::string name;
  std::string keys;                 // typed in the editor of odd_shape()
  std::map<int, std::string> rows;  // grid row -> its 16 cells as the screen shows them
  std::vector<PixelAt> pixels;      // in the file saved afterwards
};

// Each F9 switches the view; the title names the one shown.
std::string title_after(const std::string& keys) {
  int switches = 0;
  for (std::size_t at = keys.find("F9"); at != std::string::npos; at = keys.find("F9", at + 1)) {
    ++switches;
  }
  return switches % 2 == 1 ? "Screen outline" : "Cursor shape";
}

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const OutlineCase& c, std::ostream* out) {
  *out << c.name;
}

// In display mode 3 (a 40-column screen) grid row r is screen row r + 2 and cell c screen
// column 4 + c.
std::string at(int row, int cell) {
  return std::to_string(row + 2) + " " + std::to_string(4 + cell);
}

// The 16 cells: the text given, then blanks.
std::string cells(const std::string& text) {
  std::string row = "\u251c" + text;
  int length = 0;
  for (const char c : text) {
    length += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;  // UTF-8 characters
  }
  return row + std::string(static_cast<std::size_t>(16 - length), ' ');
}

std::string down(int times) {
  std::string keys;
  for (int n = 0; n < times; ++n) {
    keys += "DOWN ";
  }
  return keys;
}

class OutlineView : public testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineView, ShowsTheRowsAndSavesThePixels) {
  const OutlineCase& c = GetParam();
  BuiltInUtility run;
  mouse_testing::open_and_type(run, bytes_of(odd_shape()), c.keys);
  const std::vector<std::string> screen = run.pc.screen();
  for (const auto& [row, text] : c.rows) {
    EXPECT_NE(screen.at(static_cast<std::size_t>(row + 1)).find(cells(text)), std::string::npos)
        << "row " << row << "\n"
        << run.pc.screen_text();
  }
  EXPECT_NE(run.pc.screen_text().find(title_after(c.keys)), std::string::npos)
      << run.pc.screen_text();

  const cursor::Shape saved =
      mouse_testing::shape_of(mouse_testing::saved_after(bytes_of(odd_shape()), c.keys));
  for (const PixelAt& p : c.pixels) {
    EXPECT_EQ(saved.at({p.column - 1, p.row - 1}), p.pixel) << p.row << "," << p.column;
  }
}

const std::string black = "\u25a0";
const std::string blanks_14(14, ' ');
const std::string blanks_15(15, ' ');

INSTANTIATE_TEST_SUITE_P(
    Table, OutlineView,
    testing::Values(
        OutlineCase{"ShapeViewMarksInvertedAndBlackCells",
                    "",
                    {{1, "~"}, {2, "*"}, {3, ""}, {16, blanks_15 + black}},
                    {{1, 1, Pixel::inverted}, {16, 16, Pixel::black}, {3, 1, Pixel::screen}}},
        OutlineCase{"F9ShowsTheOutline",
                    "F9",
                    {{1, " #"}, {2, "##"}, {3, ""}, {16, blanks_15 + "#"}},
                    {{1, 1, Pixel::inverted}, {2, 2, Pixel::black}}},
        OutlineCase{"F9TwiceShowsTheShapeAgain", "F9 F9", {{1, "~"}, {16, blanks_15 + black}}, {}},
        OutlineCase{"SpaceInTheOutlineBlanksTheScreen",
                    "F9 SPACE",
                    {{1, "##"}},
                    {{1, 1, Pixel::white}, {16, 16, Pixel::black}}},
        OutlineCase{"SpaceInTheOutlineLetsTheScreenThrough",
                    "F9 DOWN SPACE",
                    {{2, " #"}},
                    {{2, 1, Pixel::inverted}}},
        OutlineCase{"TheShapeViewShowsWhatTheOutlineMade", "F9 DOWN SPACE F9", {{2, "~"}}, {}},
        OutlineCase{"UndoTakesTheBitBack", "F9 SPACE F7", {{1, " #"}}, {{1, 1, Pixel::inverted}}},
        OutlineCase{"RedoPutsItAgain", "F9 SPACE F7 F8", {{1, "##"}}, {{1, 1, Pixel::white}}},
        OutlineCase{"F2InTheOutlineGivesEveryBitToTheRule",
                    "F9 F2",
                    {{1, "##"}, {3, "#"}, {16, ""}},
                    {{1, 1, Pixel::white},
                     {2, 1, Pixel::white},
                     {3, 1, Pixel::black},
                     {16, 16, Pixel::screen}}},
        OutlineCase{"F2InTheShapeClearsCellsAndKeptBits",
                    "F2",
                    {{1, ""}, {16, ""}},
                    {{1, 1, Pixel::screen}, {2, 1, Pixel::screen}, {16, 16, Pixel::screen}}},
        OutlineCase{"SpaceOnAnInvertedCellClearsIt", "SPACE", {{1, ""}}, {{1, 1, Pixel::screen}}},
        OutlineCase{"SpaceOnTheBlackCellMakesItWhite",
                    down(15) + "END SPACE",
                    {{16, blanks_15 + "*"}},
                    {{16, 16, Pixel::white}}},
        OutlineCase{"SpaceOnAKeptSeeThroughCellMakesItInverted",
                    "DOWN DOWN SPACE",
                    {{3, "~"}},
                    {{3, 1, Pixel::inverted}, {4, 1, Pixel::black}}},
        OutlineCase{"AFlipInTheOutlineMovesBothMasks",
                    "F9 F4",
                    {{1, blanks_14 + "# "}, {16, "#"}},
                    {{1, 16, Pixel::inverted}, {16, 1, Pixel::black}, {1, 1, Pixel::screen}}},
        OutlineCase{"ADragInTheOutlineBlanksItsPath",
                    "F9 PRESS " + at(5, 1) + " DRAG " + at(5, 4) + " RELEASE",
                    {{5, "####"}},
                    {{5, 1, Pixel::black}, {5, 4, Pixel::black}, {5, 5, Pixel::screen}}},
        OutlineCase{"ADragIsOneUndoStep",
                    "F9 PRESS " + at(5, 1) + " DRAG " + at(5, 4) + " RELEASE F7",
                    {{5, ""}},
                    {{5, 1, Pixel::screen}, {5, 4, Pixel::screen}}}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

// The preview in display mode 5 (screen mode 7, 16 colours): the shape view draws set cells in
// colour 7 as always; the outline view draws the pointer as the mouse driver does over a dark
// grey screen (8): black 0, white 15, see-through 8, inverted 8 XOR 15 = 7.
struct PreviewCase {
  std::string name;
  std::string keys;
  std::vector<std::pair<std::pair<int, int>, int>> colours;  // cell -> colour number
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PreviewCase& c, std::ostream* out) {
  *out << c.name;
}

class OutlinePreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(OutlinePreview, DrawsThePixelsAsTheDriverDoes) {
  const PreviewCase& c = GetParam();
  BuiltInUtility run;
  run.pc.drive_c.write("FILE.M", bytes_of(odd_shape()));
  run.script_keys(R"(TAB "FILE" TAB BS "5" F10 )" + c.keys);
  ASSERT_TRUE(run.run().exhausted);
  const qvmouse::UtilityState& state = run.utility.state;
  for (const auto& [cell, colour] : c.colours) {
    EXPECT_EQ(run.pc.machine.video.pixel(state.origin_x + cell.second, state.origin_y + cell.first),
              colour)
        << "cell " << cell.first << "," << cell.second;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutlinePreview,
    testing::Values(
        PreviewCase{
            "ShapeViewAsAlways", "", {{{1, 1}, 7}, {{2, 1}, 7}, {{16, 16}, 0}, {{5, 5}, 0}}},
        PreviewCase{
            "OutlineView",
            "F9",
            {{{1, 1}, 7}, {{2, 1}, 15}, {{1, 2}, 0}, {{16, 16}, 0}, {{5, 5}, 8}, {{3, 1}, 8}}},
        PreviewCase{"AToggleRedrawsItsPixel", "F9 SPACE", {{{1, 1}, 15}, {{5, 5}, 8}}},
        PreviewCase{"UndoRedrawsIt", "F9 SPACE F7", {{{1, 1}, 7}}},
        PreviewCase{"F2ByTheRule", "F9 F2", {{{1, 1}, 15}, {{3, 1}, 0}, {{16, 16}, 8}}},
        PreviewCase{"AFlip", "F9 F4", {{{1, 16}, 7}, {{16, 1}, 0}, {{16, 16}, 8}}},
        PreviewCase{"BackToTheShape", "F9 F9", {{{2, 1}, 7}, {{5, 5}, 0}, {{16, 16}, 0}}}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

// After a save the display manager's pointer takes the file: every kept bit, as saved.
TEST(OutlineView, ThePointerTakesTheSavedMasks) {
  BuiltInUtility run;
  mouse_testing::open_and_type(run, bytes_of(odd_shape()), "F9 SPACE DOWN DOWN SPACE RET RET RET");
  const cursor::Shape saved = mouse_testing::shape_of(run.pc.drive_c.read("FILE.M"));
  const pc::PointerShape& pointer = run.pc.machine.mouse.shape();
  for (std::size_t row = 0; row < 16; ++row) {
    EXPECT_EQ(pointer.screen_mask.at(row), saved.screen_mask.rows.at(row)) << "row " << row;
    EXPECT_EQ(pointer.cursor_mask.at(row), saved.cursor_mask.rows.at(row)) << "row " << row;
  }
  EXPECT_EQ(saved.at({0, 0}), Pixel::white);
  EXPECT_EQ(saved.at({0, 2}), Pixel::black);
  EXPECT_EQ(saved.at({15, 15}), Pixel::black);
}

// A change of the outline alone is a change: Esc asks first, and an end from outside keeps the
// shape with its kept bits, as a save would write it.
TEST(OutlineView, AnOutlineChangeIsUnsavedWorkKeptWhole) {
  BuiltInUtility asked;
  mouse_testing::open_and_type(asked, bytes_of(odd_shape()), "F9 SPACE ESC");
  EXPECT_NE(asked.pc.screen_text().find("Drop the changes?"), std::string::npos)
      << asked.pc.screen_text();

  BuiltInUtility ended;
  mouse_testing::open_and_type(ended, bytes_of(odd_shape()), "F9 SPACE");
  ASSERT_TRUE(ended.utility.holds_unsaved_work());
  const std::string message = ended.utility.keep_unsaved_work().said;
  EXPECT_NE(message.find("FILE~1.M"), std::string::npos) << message;
  EXPECT_EQ(ended.pc.drive_c.read("FILE~1.M"),
            mouse_testing::saved_after(bytes_of(odd_shape()), "F9 SPACE"));
}

// A shape drawn in the shape view has no kept bits, however often the views switch: its record
// is the outline rule's.
TEST(OutlineView, ViewSwitchesAloneLeaveTheRulesRecord) {
  BuiltInUtility run;
  run.script_keys(R"(F10 F9 F9 SPACE RIGHT SPACE F9 F4 F9 F4 RET DOWN UP RET "NEW" RET)");
  ASSERT_TRUE(run.run().exhausted);
  EXPECT_EQ(run.pc.drive_c.read("NEW.M"),
            mouse_testing::record_bytes(mouse_testing::grid_of({{1, 1}, {1, 2}}), 1, 1));
}

}  // namespace
