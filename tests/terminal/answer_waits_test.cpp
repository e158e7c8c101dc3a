// A terminal that answers nothing (a serial line, script, an editor's shell buffer) costs no
// wait before a text screen: only the first graphics screen waits for the answers still
// missing, once; a program at a text prompt asks nothing before its first graphics screen; an
// answer that comes after the wait still turns the next graphics screen into an image.
#include <gtest/gtest.h>

#include <string>

#include "pc/mouse.h"
#include "pc/terminal/terminal_front_end.h"
#include "pc/video.h"
#include "terminal/front_end_child.h"
#include "terminal/pty_session.h"

namespace pc::terminal {
namespace {

constexpr int graphics_mode = 7;
constexpr std::string_view attributes_question = "\x1b[c";
constexpr std::string_view sixel_start = "\x1bP";

struct WaitCase {
  const char* what;
  TerminalFrontEnd::Asking asking;
  bool graphics;  // the first screen is a graphics one
  int waits;
  bool asked;  // the questions went out
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << c.what;
}

// The child: opens, shows its first screen, reads one key and reports how often it waited.
int first_screen_then_waits(int report, TerminalFrontEnd::Asking asking, bool graphics) {
  auto opened = TerminalFrontEnd::open(GraphicsChoice::automatic, asking);
  if (!opened.ok()) {
    report_line(report, "open failed: " + opened.error);
    return 90;
  }
  auto front_end = std::move(opened.value);
  Video video;
  if (graphics && video.set_mode(graphics_mode) != 0) {
    return 91;
  }
  video.print("READY", false);
  report_line(report, key_text(front_end->wait_key(video, Mouse{})));
  report_line(report, "waits " + std::to_string(front_end->answer_waits()));
  return 0;
}

class SilentTerminal : public testing::TestWithParam<WaitCase> {};

TEST_P(SilentTerminal, WaitsOnlyBeforeTheFirstGraphicsScreen) {
  const WaitCase& c = GetParam();
  PtySession session(
      25, 80, [&c](int report) { return first_screen_then_waits(report, c.asking, c.graphics); });
  if (!c.graphics) {
    ASSERT_TRUE(session.wait_for_output("READY"));
  }
  session.type("x");
  ASSERT_TRUE(session.wait_for_report("waits"));
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 'x' 0 0\nwaits " + std::to_string(c.waits) + "\n");
  EXPECT_EQ(session.output().find(attributes_question) != std::string::npos, c.asked);
}

using Asking = TerminalFrontEnd::Asking;
INSTANTIATE_TEST_SUITE_P(
    Starts, SilentTerminal,
    testing::Values(WaitCase{"asked at start, a text screen", Asking::at_start, false, 0, true},
                    WaitCase{"asked at start, a graphics screen", Asking::at_start, true, 1, true},
                    WaitCase{"asked for graphics, a text screen", Asking::at_first_graphics_screen,
                             false, 0, false},
                    WaitCase{"asked for graphics, a graphics screen",
                             Asking::at_first_graphics_screen, true, 1, true}));

// The answers come only once the first graphics screen went out in blocks; the next graphics
// screen is a sixel image, and nothing of the answers reached the program as keys.
TEST(LateAnswer, TurnsTheNextGraphicsScreenIntoAnImage) {
  constexpr int cell_width_px = 8;
  constexpr int cell_height_px = 16;
  PtySession session(
      30, 100,
      [](int report) {
        auto opened = TerminalFrontEnd::open();
        if (!opened.ok()) {
          report_line(report, "open failed: " + opened.error);
          return 90;
        }
        auto front_end = std::move(opened.value);
        Video video;
        if (video.set_mode(graphics_mode) != 0) {
          return 91;
        }
        const Mouse mouse;
        for (int key = 0; key < 3; ++key) {
          video.set_pixel(10, 10 + key, 15);  // each screen another
          report_line(report, key_text(front_end->wait_key(video, mouse)));
        }
        return 0;
      },
      cell_width_px, cell_height_px);
  ASSERT_TRUE(session.wait_for_output(attributes_question));
  session.type("a");
  ASSERT_TRUE(session.wait_for_report("key 'a' 0 0\n"));
  EXPECT_EQ(session.output().find(sixel_start), std::string::npos);  // blocks, so far
  session.type("\x1b[6;16;8t\x1b[?62;4;22c");
  session.type("b");
  ASSERT_TRUE(session.wait_for_report("key 'b' 0 0\n"));
  EXPECT_TRUE(session.wait_for_output(sixel_start));
  session.type("c");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 'a' 0 0\nkey 'b' 0 0\nkey 'c' 0 0\n");
}

}  // namespace
}  // namespace pc::terminal
