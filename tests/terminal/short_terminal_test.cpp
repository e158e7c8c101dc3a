// A 25-row screen on a terminal a row or two short (80 x 24 is where many terminals start):
// blank rows are left out so that the forms and the message line still show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/terminal/screen_layout.h"
#include "pc/terminal/screen_renderer.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

// A 25 x 80 frame with a letter at the start of each row listed.
Frame frame_with_rows(const std::vector<int>& rows_with_text) {
  Frame frame;
  frame.rows = 25;
  frame.columns = 80;
  frame.glyphs.assign(std::size_t{25} * 80, Glyph{});
  for (const int row : rows_with_text) {
    frame.glyphs.at(static_cast<std::size_t>(row - 1) * 80) =
        Glyph{static_cast<char32_t>(U'A' + row - 1), 7, 0};
  }
  return frame;
}

std::vector<int> range(int first, int last) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) {
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RowsCase {
  std::string name;
  std::vector<int> rows_with_text;
  int terminal_rows = 24;
  int cursor_row = 0;  // 0: no visible cursor
  std::vector<int> shown;
};

void PrintTo(const RowsCase& c, std::ostream* out) {
  *out << c.name << " on " << c.terminal_rows << " rows";
}

class RowsToShow : public ::testing::TestWithParam<RowsCase> {};

TEST_P(RowsToShow, LeaveOutBlankRowsNearestTheBottom) {
  const RowsCase& c = GetParam();
  Frame frame = frame_with_rows(c.rows_with_text);
  frame.cursor_visible = c.cursor_row != 0;
  frame.cursor_row = c.cursor_row == 0 ? 1 : c.cursor_row;
  EXPECT_EQ(rows_to_show(frame, c.terminal_rows), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsToShow,
    ::testing::Values(
        // A form on rows 1 to 20, a message on the last row.
        RowsCase{"FormAndMessage", joined(range(1, 20), {25}), 24, 0, joined(range(1, 23), {25})},
        // A message of two rows keeps both.
        RowsCase{"TwoRowMessage", joined(range(1, 20), {24, 25}), 24, 0,
                 joined(range(1, 22), {24, 25})},
        // The blank last row stays anyway: it is where messages come.
        RowsCase{"BlankLastRowKept", range(1, 20), 23, 0, joined(range(1, 22), {25})},
        // A blank row with the text cursor on it is not left out.
        RowsCase{"CursorRowKept", range(1, 20), 24, 24, joined(range(1, 22), {24, 25})},
        RowsCase{"NotEnoughBlankRows", joined(range(1, 23), {25}), 23, 0, {}},
        RowsCase{"FitsAlready", range(1, 25), 25, 0, {}}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

TEST(ShortTerminal, ShowsTheFormAndTheMessageLineAndMapsClicksAndCursor) {
  RenderCapture capture("xterm-256color", 24, 80);
  Frame frame = frame_with_rows(joined(range(1, 20), {25}));
  frame.cursor_visible = true;
  frame.cursor_row = 5;
  frame.cursor_column = 7;
  capture.renderer().draw(frame);
  capture.take_output();
  const std::vector<std::string> text = capture.screen().text();
  ASSERT_EQ(text.size(), 24U);
  EXPECT_EQ(text[0], "A");
  EXPECT_EQ(text[19], "T");
  EXPECT_EQ(text[23], "Y");  // the screen's last row on the terminal's last row
  EXPECT_TRUE(capture.screen().cursor_visible());
  EXPECT_EQ(capture.screen().cursor_row(), 4);  // 0-based terminal row of screen row 5

  // A click on the terminal's last row is a click on the screen's last row.
  const Placement& placement = capture.renderer().placement();
  EXPECT_TRUE(placement.fits);
  EXPECT_EQ(click_on_screen(placement, Key::click(24, 10)), Key::click(25, 10));
  EXPECT_EQ(click_on_screen(placement, Key::click(5, 3)), Key::click(5, 3));

  // A message on row 24 too: the row above it makes room, and only the change is written.
  frame.glyphs.at(std::size_t{23} * 80) = Glyph{U'X', 7, 0};
  capture.renderer().draw(frame);
  capture.take_output();
  const std::vector<std::string> after = capture.screen().text();
  EXPECT_EQ(after[19], "T");
  EXPECT_EQ(after[22], "X");
  EXPECT_EQ(after[23], "Y");
  EXPECT_EQ(click_on_screen(capture.renderer().placement(), Key::click(23, 1)), Key::click(24, 1));
}

}  // namespace
}  // namespace pc::terminal
