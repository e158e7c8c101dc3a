// The window across screen modes and pointer moves, on every window system: it takes each
// mode's size until the user sizes it and keeps the user's size from then on; the 320-pixel
// modes show each pixel doubled both ways; a burst of pointer moves is drawn as one frame of
// the pointer's areas, never as a whole frame, and leaves the window equal to the picture; a
// pointer in motion reaches the program far less often than it moves.
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pc/machine.h"
#include "pc/picture/screen_picture.h"
#include "pc/window/window_front_end.h"
#include "pc/window/window_layout.h"
#include "window_fixture.h"

namespace {

using pc::picture::Picture;

class WindowFrames : public window_testing::WindowTest {
 protected:
  // The window's frame of the moment: a key pushed and read, so the window has drawn.
  void frame(pc::Machine& machine) {
    inject->text("k");
    ASSERT_EQ(pc::run_program([&] { ASSERT_EQ(machine.keyboard.wait(), pc::Key::character('k')); }),
              0);
  }
};

// Where the window first differs from the picture at its layout, each pixel one whole block;
// none when it shows it.
std::optional<std::string> difference(pc::WindowFrontEnd& window, const Picture& picture) {
  const Picture shown = window.window_pixels();
  const pc::window::WindowLayout& layout = window.layout();
  for (int y = 0; y < shown.height_px; ++y) {
    for (int x = 0; x < shown.width_px; ++x) {
      const auto point = pc::window::screen_point_at(layout, x, y);
      const pc::picture::Rgb expected = point ? picture.at(point->x_px, point->y_px) : 0;
      if (shown.at(x, y) != expected) {
        return "window pixel " + std::to_string(x) + "," + std::to_string(y) + " shown " +
               std::to_string(shown.at(x, y)) + " expected " + std::to_string(expected) +
               " layout scale " + std::to_string(layout.scale) + " left " +
               std::to_string(layout.left_px) + " top " + std::to_string(layout.top_px) +
               " window " + std::to_string(shown.width_px) + "x" + std::to_string(shown.height_px) +
               (point ? " screen " + std::to_string(point->x_px) + "," + std::to_string(point->y_px)
                      : std::string(" outside"));
      }
    }
  }
  return std::nullopt;
}

bool shows(pc::WindowFrontEnd& window, const Picture& picture) {
  const std::optional<std::string> found = difference(window, picture);
  if (found) {
    ADD_FAILURE() << *found;
  }
  return !found;
}

TEST_P(WindowFrames, EachModeTakesItsSizeUntilTheUserSizesTheWindow) {
  pc::Machine machine(*window, pc::Adapter::vga);
  frame(machine);
  const pc::window::WindowLayout text = window->layout();
  const Picture shown_text = window->window_pixels();
  EXPECT_EQ(shown_text.width_px, 640 * text.scale);
  EXPECT_EQ(shown_text.height_px, 400 * text.scale);

  // Mode 13, 320 x 200: each pixel a square block, 640 x 400 at scale 1.
  ASSERT_EQ(machine.video.set_mode(13), 0);
  machine.video.set_pixel(0, 0, 15);
  frame(machine);
  const pc::window::WindowLayout narrow = window->layout();
  EXPECT_EQ(narrow.column_repeat, 2);
  EXPECT_EQ(narrow.line_repeat, 2);
  EXPECT_EQ(narrow.width_px, 640 * narrow.scale);
  EXPECT_EQ(narrow.height_px, 400 * narrow.scale);
  EXPECT_TRUE(shows(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                         {window->text_cursor_lit()})));

  // The user makes the window 1000 x 900: every mode from then on is laid out in it.
  inject->resize(1000, 900);
  frame(machine);
  for (const int screen_mode : {12, 0, 9, 1}) {
    ASSERT_EQ(machine.video.set_mode(screen_mode), 0);
    frame(machine);
    const Picture shown = window->window_pixels();
    EXPECT_EQ(shown.width_px, 1000) << "mode " << screen_mode;
    EXPECT_EQ(shown.height_px, 900) << "mode " << screen_mode;
    EXPECT_TRUE(shows(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                           {window->text_cursor_lit()})))
        << "mode " << screen_mode;
  }
  EXPECT_EQ(window->layout().scale, 1) << "640 x 400 in 1000 x 900";
}

TEST_P(WindowFrames, ABurstOfPointerMovesIsOneFrameOfThePointersAreas) {
  pc::Machine machine(*window, pc::Adapter::vga);
  ASSERT_EQ(machine.video.set_mode(12), 0);
  for (int x = 0; x < 640; ++x) {
    machine.video.set_pixel(x, 100, x % 16);
  }
  machine.video.put_text(7, 3, "Hot spot", 0x0F);
  machine.mouse.show(true);
  frame(machine);
  EXPECT_EQ(window->whole_frames(), 1) << "one whole frame at the start";
  const pc::window::WindowLayout layout = window->layout();
  for (int step = 0; step < 40; ++step) {
    inject->motion(layout.left_px + (100 + step) * layout.block_width_px(),
                   layout.top_px + (90 + step / 2) * layout.block_height_px());
  }
  inject->settle();
  frame(machine);
  EXPECT_EQ(window->whole_frames(), 1);
  // One move when the display hands the burst over at once (exactly so on the clock the test
  // sets, window_timing_test.cpp); a loaded X server may hand it over in a few pieces, and the
  // text cursor may blink in between.
  EXPECT_LT(window->area_frames(), 10) << "the burst is a few moves, not one frame a move";
  EXPECT_EQ(machine.mouse.screen_pixel(machine.video.mode()).x, 139);
  EXPECT_TRUE(shows(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                         {window->text_cursor_lit()})));

  machine.video.put_text(8, 3, "changed", 0x0E);
  frame(machine);
  EXPECT_EQ(window->whole_frames(), 2) << "the screen itself changed";
  EXPECT_TRUE(shows(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                         {window->text_cursor_lit()})));
}

// The host's pointer moving on for 300 ms, a move every 2 ms, then a key: on the real window
// systems the program takes far fewer moves than were sent, the last one included, and the key
// after them still comes. That it takes them once a refresh is timed on a clock the test sets
// (window_timing_test.cpp), not on this machine's.
TEST_P(WindowFrames, APointerInMotionReachesTheProgramOnceARefresh) {
  pc::Machine machine(*window, pc::Adapter::vga);
  ASSERT_EQ(machine.video.set_mode(12), 0);
  machine.mouse.show(true);
  frame(machine);
  const pc::window::WindowLayout layout = window->layout();
  const std::uint64_t generation_before = machine.mouse.generation();
  constexpr int moves = 150;
  const auto begin = std::chrono::steady_clock::now();
  std::thread host([&] {
    for (int step = 0; step < moves; ++step) {
      inject->motion(layout.left_px + (100 + step) * layout.block_width_px(),
                     layout.top_px + 90 * layout.block_height_px());
      std::this_thread::sleep_until(begin + std::chrono::milliseconds(2) * (step + 1));
    }
    inject->text("k");
  });
  const int status =
      pc::run_program([&] { ASSERT_EQ(machine.keyboard.wait(), pc::Key::character('k')); });
  host.join();
  ASSERT_EQ(status, 0);
  const std::uint64_t moves_taken = machine.mouse.generation() - generation_before;
  EXPECT_GE(moves_taken, 1U);
  // Once an event would be all 150; once a refresh is about one per 16 ms, 19 or so. However
  // late a loaded machine's refreshes come, fewer are taken, not more.
  EXPECT_LE(moves_taken, static_cast<std::uint64_t>(moves / 2));
  EXPECT_EQ(machine.mouse.screen_pixel(machine.video.mode()).x, 100 + moves - 1);
  // The last move's frame is drawn by a refresh still to come: the window is looked at again
  // until it shows it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    frame(machine);
  } while (difference(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                           {window->text_cursor_lit()})) &&
           std::chrono::steady_clock::now() < deadline);
  EXPECT_TRUE(shows(*window, pc::picture::compose_screen(machine.video, machine.mouse,
                                                         {window->text_cursor_lit()})));
}

INSTANTIATE_TEST_SUITE_P(EverySystem, WindowFrames,
                         testing::Values(window_testing::System::x11, window_testing::System::sdl),
                         window_testing::system_name);

}  // namespace
