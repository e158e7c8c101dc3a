#include "pc/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

Frame blank_frame(int rows, int columns) {
  Frame frame;
  frame.rows = rows;
  frame.columns = columns;
  frame.glyphs.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), Glyph{});
  return frame;
}

void put(Frame& frame, int row, int column, std::u32string_view text, std::uint8_t foreground = 7,
         std::uint8_t background = 0) {
  for (const char32_t character : text) {
    frame.glyphs.at(static_cast<std::size_t>((row - 1) * frame.columns + column - 1)) =
        Glyph{character, foreground, background};
    ++column;
  }
}

// A busy screen: every row full of text in changing colours, the way a form looks.
Frame busy_frame() {
  Frame frame = blank_frame(25, 80);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const auto letter = static_cast<char32_t>(U'A' + (row + column) % 26);
      put(frame, row, column, std::u32string(1, letter),
          static_cast<std::uint8_t>((column / 8) % 16), static_cast<std::uint8_t>(row % 8));
    }
  }
  return frame;
}

// The terminal colour a PC colour appears in on a sixteen-colour terminal.
int terminal_colour(int pc_colour) {
  constexpr std::array<int, 8> order{0, 4, 2, 6, 1, 5, 3, 7};
  return order.at(static_cast<std::size_t>(pc_colour & 7)) + (pc_colour & 8);
}

// Every cell of the frame appears where placement puts it, in its character and colours (a
// blank shows only its background).
void expect_terminal_shows(const VtScreen& screen, const Frame& frame, int top, int left) {
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const Glyph& glyph = frame.at(row, column);
      const VtScreen::Cell& shown = screen.cell(top + row - 1, left + column - 1);
      ASSERT_EQ(shown.character, glyph.character) << "at " << row << "," << column;
      if (glyph.character != U' ') {
        ASSERT_EQ(shown.foreground, terminal_colour(glyph.foreground))
            << "at " << row << "," << column;
      }
      ASSERT_EQ(shown.background, terminal_colour(glyph.background))
          << "at " << row << "," << column;
    }
  }
}

TEST(ScreenRenderer, StartsOnTheAlternateScreenAndGivesTheTerminalBack) {
  RenderCapture capture("xterm-256color", 25, 80);
  EXPECT_TRUE(capture.screen().alternate_screen());
  Frame frame = busy_frame();
  frame.cursor_visible = false;
  capture.renderer().draw(frame);
  capture.take_output();
  EXPECT_FALSE(capture.screen().cursor_visible());

  capture.finish();
  EXPECT_FALSE(capture.screen().alternate_screen());
  EXPECT_TRUE(capture.screen().cursor_visible());
}

TEST(ScreenRenderer, CentresTheScreenOnALargerTerminal) {
  RenderCapture capture("xterm-256color", 30, 100);
  Frame frame = busy_frame();
  put(frame, 1, 1, U"Top left");
  put(frame, 25, 72, U"\u251c\u00b7\u2588bottom");  // ends in the last column
  capture.renderer().draw(frame);
  capture.take_output();
  const auto text = capture.screen().text();
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(text[2].substr(0, 18), std::string(10, ' ') + "Top left");
  EXPECT_EQ(text[26].substr(81), "\u251c\u00b7\u2588bottom");
  EXPECT_EQ(text[27], "");
  expect_terminal_shows(capture.screen(), frame, 2, 10);
  EXPECT_EQ(capture.renderer().placement(), (Placement{true, 2, 10, 25, 80, {}}));
}

TEST(ScreenRenderer, FortyColumnScreenSitsInTheMiddle) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frame = blank_frame(25, 40);
  put(frame, 12, 1, U"<");
  put(frame, 12, 40, U">");
  capture.renderer().draw(frame);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[11], std::string(20, ' ') + "<" + std::string(38, ' ') + ">");
  expect_terminal_shows(capture.screen(), frame, 0, 20);
  EXPECT_EQ(capture.renderer().placement(), (Placement{true, 0, 20, 25, 40, {}}));
}

TEST(ScreenRenderer, AFrameWithoutChangesWritesNothing) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frame = busy_frame();
  frame.cursor_visible = true;
  capture.renderer().draw(frame);
  EXPECT_GT(capture.take_output().size(), 2000U);
  capture.renderer().draw(frame);
  EXPECT_EQ(capture.take_output(), "");
}

// Frame after frame of scattered changes, some side by side, some at the edges: the terminal
// always ends up showing exactly the latest frame.
TEST(ScreenRenderer, ChangedCellsKeepThePictureExact) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frame = busy_frame();
  capture.renderer().draw(frame);
  std::mt19937 random(7);
  const std::u32string characters = U"ab \u2554\u2550\u00b7#\u2591";
  for (int round = 0; round < 30; ++round) {
    const int changes = 1 + static_cast<int>(random() % 40);
    for (int change = 0; change < changes; ++change) {
      const int row = 1 + static_cast<int>(random() % 25);
      const int column = 1 + static_cast<int>(random() % 80);
      put(frame, row, column, std::u32string(1, characters[random() % characters.size()]),
          static_cast<std::uint8_t>(random() % 16), static_cast<std::uint8_t>(random() % 8));
    }
    frame.cursor_visible = round % 3 != 0;
    frame.cursor_row = 1 + round % 25;
    frame.cursor_column = 80 - round;
    capture.renderer().draw(frame);
    capture.take_output();
    expect_terminal_shows(capture.screen(), frame, 0, 0);
    EXPECT_EQ(capture.screen().cursor_visible(), frame.cursor_visible);
    if (frame.cursor_visible) {
      EXPECT_EQ(capture.screen().cursor_row(), frame.cursor_row - 1);
      EXPECT_EQ(capture.screen().cursor_column(), frame.cursor_column - 1);
    }
  }
}

struct OneCellCase {
  const char* what;
  const char* terminal_type;
  bool cursor_visible;
  Glyph changed;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const OneCellCase& c, std::ostream* out) {
  *out << c.what;
}

class OneCellChange : public testing::TestWithParam<OneCellCase> {};

// Only the cell that changed goes out: a cursor move, its colours and the character.
TEST_P(OneCellChange, WritesAtMost32Bytes) {
  const OneCellCase& c = GetParam();
  RenderCapture capture(c.terminal_type, 25, 80);
  Frame frame = busy_frame();
  frame.cursor_visible = c.cursor_visible;
  frame.cursor_row = 3;
  frame.cursor_column = 7;
  capture.renderer().draw(frame);
  capture.take_output();
  put(frame, 25, 80, std::u32string(1, c.changed.character), c.changed.foreground,
      c.changed.background);
  capture.renderer().draw(frame);
  const std::string written = capture.take_output();
  EXPECT_LE(written.size(), 32U) << testing::PrintToString(written);
  EXPECT_EQ(capture.screen().cell(24, 79).character, c.changed.character);
  if (c.cursor_visible) {
    EXPECT_EQ(capture.screen().cursor_row(), 2);
    EXPECT_EQ(capture.screen().cursor_column(), 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, OneCellChange,
    testing::Values(
        OneCellCase{"hidden cursor, sixteen colours", "xterm-256color", false, {U'#', 14, 1}},
        OneCellCase{"visible cursor moved back", "xterm-256color", true, {U'#', 14, 1}},
        OneCellCase{"box drawing character", "xterm-256color", true, {U'\u2554', 15, 4}},
        OneCellCase{"eight colours with bold", "xterm", true, {U'#', 12, 3}},
        OneCellCase{"tmux", "tmux", true, {U'x', 10, 0}},
        OneCellCase{"rxvt", "rxvt-unicode-256color", true, {U'x', 10, 0}}));

TEST(ScreenRenderer, TooSmallTerminalSaysSoAndRedrawsWhenResized) {
  RenderCapture capture("xterm-256color", 20, 60);
  Frame frame = busy_frame();
  put(frame, 1, 1, U"Form title");
  capture.renderer().draw(frame);
  capture.take_output();
  auto text = capture.screen().text();
  EXPECT_EQ(text[0], "The terminal is too small: the screen needs 80 x 25, the");
  EXPECT_EQ(text[1], "terminal has 60 x 20. Please make it larger.");
  EXPECT_EQ(text[2], "");
  EXPECT_FALSE(capture.screen().cursor_visible());
  EXPECT_FALSE(capture.renderer().placement().fits);
  capture.renderer().draw(frame);
  EXPECT_EQ(capture.take_output(), "");  // the message is up already

  capture.resize(25, 80);
  capture.renderer().draw(frame);
  capture.take_output();
  expect_terminal_shows(capture.screen(), frame, 0, 0);
  EXPECT_TRUE(capture.renderer().placement().fits);

  capture.resize(24, 80);  // one row short, as many terminals start
  capture.renderer().draw(frame);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0],
            "The terminal is too small: the screen needs 80 x 25, the terminal has 80 x 24.");
  EXPECT_EQ(capture.screen().text()[1], "Please make it larger.");
  EXPECT_EQ(capture.screen().text()[2], "");
}

// A form of rows 1 to 21 with its message on row 25 needs 22 rows, rows 22 to 24 left out;
// a program whose largest screen needs 22 says so on a terminal of 21 even while it shows a
// screen that would fit there.
TEST(ScreenRenderer, TooSmallNamesTheRowsTheScreensReallyNeed) {
  struct Case {
    const char* what;
    int form_rows;   // rows 1 to form_rows hold text, and row 25 the message
    int least_rows;  // what the program's screens need at least
    int terminal_rows;
    int needs;  // 0: the screen is shown
  };
  for (const Case& c :
       {Case{"the editor on 21 rows", 21, 0, 21, 22}, Case{"the editor on 22 rows", 21, 0, 22, 0},
        Case{"the main form on 21 rows, the editor needing 22", 19, 22, 21, 22},
        Case{"the main form on 22 rows, the editor needing 22", 19, 22, 22, 0},
        Case{"a full screen on 24 rows", 24, 22, 24, 25}}) {
    SCOPED_TRACE(c.what);
    RenderCapture capture("xterm-256color", c.terminal_rows, 80);
    capture.renderer().set_least_rows(c.least_rows);
    Frame frame = blank_frame(25, 80);
    for (int row = 1; row <= c.form_rows; ++row) {
      put(frame, row, 1, U"Form row");
    }
    put(frame, 25, 1, U"Message");
    capture.renderer().draw(frame);
    capture.take_output();
    EXPECT_EQ(capture.renderer().too_small(), c.needs != 0);
    const std::string first = capture.screen().text()[0];
    if (c.needs != 0) {
      EXPECT_EQ(first, "The terminal is too small: the screen needs 80 x " +
                           std::to_string(c.needs) + ", the terminal has 80 x " +
                           std::to_string(c.terminal_rows) + ".");
    } else {
      EXPECT_EQ(first.substr(0, 8), "Form row");
    }
  }
}

TEST(ScreenRenderer, ATinyTerminalGetsWhatFitsOfTheMessage) {
  RenderCapture capture("xterm-256color", 2, 10);
  capture.renderer().draw(busy_frame());
  capture.take_output();
  EXPECT_EQ(capture.screen().text(), (std::vector<std::string>{"The", "terminal"}));
}

TEST(ScreenRenderer, ResizeRepaintsEverything) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frame = busy_frame();
  capture.renderer().draw(frame);
  capture.take_output();
  capture.resize(27, 90);
  capture.renderer().draw(frame);
  capture.take_output();
  expect_terminal_shows(capture.screen(), frame, 1, 5);
  EXPECT_EQ(capture.screen().text()[0], "");
}

struct ColourCase {
  const char* what;
  const char* terminal_type;
  Glyph glyph;
  VtScreen::Cell expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << c.what;
}

class Colours : public testing::TestWithParam<ColourCase> {};

TEST_P(Colours, ReachTheTerminal) {
  const ColourCase& c = GetParam();
  RenderCapture capture(c.terminal_type, 25, 80);
  Frame frame = blank_frame(25, 80);
  put(frame, 1, 2, U"y", 15, 1);  // something else goes out first
  put(frame, 1, 3, std::u32string(1, c.glyph.character), c.glyph.foreground, c.glyph.background);
  put(frame, 1, 4, U"z", 7, 0);  // and after it, to see nothing leaks on
  capture.renderer().draw(frame);
  capture.take_output();
  EXPECT_EQ(capture.screen().cell(0, 2), c.expected);
  EXPECT_EQ(capture.screen().cell(0, 3).bold, false);
  EXPECT_EQ(capture.screen().cell(0, 3).reverse, false);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, Colours,
    testing::Values(
        // PC blue is terminal colour 4, PC red 1, brown 3, cyan 6; the bright ones add 8.
        ColourCase{"blue on red", "xterm-256color", {U'a', 1, 4}, {U'a', 4, 1, false, false}},
        ColourCase{
            "light red on blue", "xterm-256color", {U'a', 12, 1}, {U'a', 9, 4, false, false}},
        ColourCase{"white on brown", "xterm-256color", {U'a', 15, 6}, {U'a', 15, 3, false, false}},
        ColourCase{"dark grey on cyan", "xterm-256color", {U'a', 8, 3}, {U'a', 8, 6, false, false}},
        ColourCase{"eight colours: yellow is bold brown",
                   "xterm",
                   {U'a', 14, 1},
                   {U'a', 3, 4, true, false}},
        ColourCase{"eight colours: dark grey is bold black",
                   "xterm",
                   {U'a', 8, 0},
                   {U'a', 0, 0, true, false}},
        ColourCase{"no colours: bright is bold, a background is reverse",
                   "xterm-mono",
                   {U'a', 15, 2},
                   {U'a', -1, -1, true, true}}));

TEST(ScreenRenderer, CursorIsPlacedShownAndHidden) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frame = blank_frame(25, 80);
  frame.cursor_visible = true;
  frame.cursor_row = 10;
  frame.cursor_column = 20;
  capture.renderer().draw(frame);
  capture.take_output();
  EXPECT_TRUE(capture.screen().cursor_visible());
  EXPECT_EQ(capture.screen().cursor_row(), 9);
  EXPECT_EQ(capture.screen().cursor_column(), 19);

  frame.cursor_visible = false;
  capture.renderer().draw(frame);
  EXPECT_EQ(capture.take_output(), "\x1b[?25l");
  EXPECT_FALSE(capture.screen().cursor_visible());
}

TEST(ScreenRenderer, BellRings) {
  RenderCapture capture("xterm-256color", 25, 80);
  capture.renderer().ring_bell();
  capture.take_output();
  EXPECT_EQ(capture.screen().bells(), 1);
}

}  // namespace
}  // namespace pc::terminal
