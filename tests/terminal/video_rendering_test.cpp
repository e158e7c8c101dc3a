// The emulated screen drawn on a model terminal, the way wait_key brings it up to date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/mouse.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

TEST(VideoRendering, NothingIsWrittenWhileThePictureStaysTheSame) {
  RenderCapture capture("xterm-256color", 25, 80);
  Video video;
  const Mouse mouse;  // hidden
  video.print("C:\\>", false);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0], "C:\\>");

  capture.renderer().render(video, mouse);
  EXPECT_EQ(capture.take_output(), "");

  video.print("d", false);
  capture.renderer().render(video, mouse);
  const std::string written = capture.take_output();
  EXPECT_LE(written.size(), 32U) << testing::PrintToString(written);
  EXPECT_EQ(capture.screen().text()[0], "C:\\>d");
  EXPECT_EQ(capture.screen().cursor_column(), 5);
}

TEST(VideoRendering, GraphicsScreenShowsTextAndBlocks) {
  RenderCapture capture("xterm-256color", 25, 80);
  Video video;
  const Mouse mouse;                // hidden
  ASSERT_EQ(video.set_mode(2), 0);  // 640 x 200, 8 x 8 cells
  video.show_cursor(false);
  video.put_text(1, 1, "Preview", 0x07);
  for (int x = 0; x < 32; ++x) {
    video.set_pixel(x, 16, 1);       // a line along the top of row 3
    video.set_pixel(x, 16 + 15, 1);  // and along the bottom of row 4
  }
  for (int y = 16; y < 32; ++y) {
    video.set_pixel(0, y, 1);  // the left edge of a box
  }
  capture.renderer().render(video, mouse);
  capture.take_output();
  const auto text = capture.screen().text();
  EXPECT_EQ(text[0], "Preview");
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(text[2], "\u259b\u2580\u2580\u2580");
  EXPECT_EQ(text[3], "\u2599\u2584\u2584\u2584");
  EXPECT_EQ(capture.screen().cell(2, 1).foreground, 15);
}

TEST(VideoRendering, SwitchingToFortyColumnsRedrawsCentred) {
  RenderCapture capture("xterm-256color", 25, 80);
  Video video;
  const Mouse mouse;  // hidden
  video.print(std::string(80, '='), false);
  capture.renderer().render(video, mouse);
  capture.take_output();
  ASSERT_EQ(video.set_width(40), 0);
  video.print("forty", false);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0], std::string(20, ' ') + "forty");
  EXPECT_EQ(capture.screen().cursor_column(), 25);
}

TEST(VideoRendering, TooSmallTerminalThenLargeEnough) {
  RenderCapture capture("xterm-256color", 25, 60);
  Video video;
  const Mouse mouse;  // hidden
  video.print("first line", true);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0].substr(0, 26), "The terminal is too small:");

  capture.resize(25, 80);
  capture.renderer().render(video, mouse);  // the picture is the same, but the terminal is new
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0], "first line");
  EXPECT_EQ(capture.screen().text()[1], "");
}

TEST(VideoRendering, OneRowShortTerminalShowsTheScreenWithoutABlankRow) {
  RenderCapture capture("xterm-256color", 24, 80);
  Video video;
  const Mouse mouse;  // hidden
  video.print("first line", true);
  video.put_text(25, 1, "message line", 0x07);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(capture.screen().text()[0], "first line");
  EXPECT_EQ(capture.screen().text()[23], "message line");
}

// The text pointer is the cell under it with its colours inverted; moving it puts the old cell
// back; hiding it leaves the screen as the program drew it.
TEST(VideoRendering, TextPointerShowsAsTheInvertedCell) {
  RenderCapture capture("xterm-256color", 25, 80);
  Video video;
  video.print("C:\\>", false);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), 1, 2);
  capture.renderer().render(video, mouse);
  capture.take_output();
  const auto look = [&capture](int column) {
    const VtScreen::Cell& cell = capture.screen().cell(0, column);
    return std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
  };
  EXPECT_EQ(capture.screen().text()[0], "C:\\>");
  EXPECT_EQ(look(0), "7/0");
  EXPECT_EQ(look(1), "0/7");

  mouse.move_to_cell(video.mode(), 1, 3);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(look(1), "7/0");
  EXPECT_EQ(look(2), "0/7");
  capture.renderer().render(video, mouse);
  EXPECT_EQ(capture.take_output(), "") << "nothing changed";

  mouse.show(false);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(look(2), "7/0");
  EXPECT_EQ(capture.screen().text()[0], "C:\\>");
}

// In graphics modes the pointer's pixels show through the block characters like any others.
TEST(VideoRendering, GraphicsPointerShowsInBlocks) {
  RenderCapture capture("xterm-256color", 30, 80);
  Video video;
  ASSERT_EQ(video.set_mode(12), 0);  // 640 x 480, 8 x 16 cells
  video.show_cursor(false);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 100, 100);  // the arrow's pixels: x 100 to 107, y 100 to 113
  capture.renderer().render(video, mouse);
  capture.take_output();
  std::vector<std::string> expected(30, "");
  expected[6] = std::string(12, ' ') + "\u2590\u2596";  // the body, in cells of 8 x 16
  expected[7] = std::string(13, ' ') + "\u2598";        // the tail
  EXPECT_EQ(capture.screen().text(), expected);
  EXPECT_EQ(capture.screen().cell(6, 13).foreground, 15);

  mouse.show(false);
  capture.renderer().render(video, mouse);
  capture.take_output();
  EXPECT_EQ(capture.screen().text(), std::vector<std::string>(30, ""));
}

// Over text in a graphics mode the characters stay: the one under the hot spot shows with its
// colours inverted, as in text modes, and goes back when the pointer moves on.
TEST(VideoRendering, GraphicsPointerOverTextInvertsTheCellUnderItsHotSpot) {
  RenderCapture capture("xterm-256color", 30, 80);
  Video video;
  ASSERT_EQ(video.set_mode(12), 0);
  video.show_cursor(false);
  video.put_text(5, 10, "Enter hot spot", 0x0f);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), 5, 12);
  capture.renderer().render(video, mouse);
  capture.take_output();
  const auto look = [&capture](int column) {
    const VtScreen::Cell& cell = capture.screen().cell(4, column);
    return std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
  };
  EXPECT_EQ(capture.screen().text()[4], std::string(9, ' ') + "Enter hot spot");
  EXPECT_EQ(look(11), "0/7");
  EXPECT_EQ(look(10), "15/0");

  mouse.move_to_cell(video.mode(), 5, 13);
  capture.renderer().render(video, mouse);
  const std::string bytes = capture.take_output();
  EXPECT_EQ(look(11), "15/0");
  EXPECT_EQ(look(12), "0/7");
  EXPECT_EQ(capture.screen().text()[4], std::string(9, ' ') + "Enter hot spot");
  EXPECT_LE(bytes.size(), 64U) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace pc::terminal
