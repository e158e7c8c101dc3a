// The window front end's timing, on a window in memory whose clock the test sets: the text
// cursor blinks every half second, the caption's message about a screenshot lasts its four
// seconds, a burst of pointer moves is one move, a key finds a move held back for the refresh
// drawn, and a pointer in motion reaches the program once a display refresh. Each is woken for
// on time, not found at the next look.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/machine.h"
#include "pc/picture/screen_picture.h"
#include "pc/program_exit.h"
#include "pc/window/window_front_end.h"
#include "pc/window/window_layout.h"
#include "support/fake_window_system.h"

namespace {

using testing_support::FakeWindowSystem;

// The clock starts off the front end's own rounds (its looks at the end signals every 100 ms),
// so a wake-up that came only with the next look would come late.
constexpr std::int64_t start_ms = 30;

class WindowTiming : public testing::Test {
 protected:
  WindowTiming() : window(testing_support::open_fake_window("qvmouse")), fake(*window.system) {
    fake.set_time_ms(start_ms);
  }

  // The keys the program reads until it has read count of them.
  std::vector<pc::Key> read_keys(pc::Machine& machine, int count) {
    std::vector<pc::Key> keys;
    EXPECT_EQ(pc::run_program([&] {
                for (int read = 0; read < count; ++read) {
                  keys.push_back(machine.keyboard.wait_following_mouse());
                }
              }),
              0);
    return keys;
  }

  testing_support::FakeWindow window;
  FakeWindowSystem& fake;
};

std::vector<std::int64_t> frame_times(const FakeWindowSystem& fake) {
  std::vector<std::int64_t> times;
  for (const FakeWindowSystem::Frame& frame : fake.frames()) {
    times.push_back(frame.time_ms);
  }
  return times;
}

TEST_F(WindowTiming, TheTextCursorBlinksEveryHalfSecondWithoutAKey) {
  pc::Machine machine(*window.front_end, pc::Adapter::vga);
  machine.video.print("READY", false);
  fake.text_at(start_ms + 100, 'a');
  fake.text_at(1600, 'b');
  EXPECT_EQ(read_keys(machine, 2),
            (std::vector<pc::Key>{pc::Key::character('a'), pc::Key::character('b')}));

  // The first frame whole, then only the cursor's cell at each turn of its phase.
  EXPECT_EQ(frame_times(fake), (std::vector<std::int64_t>{start_ms, 500, 1000, 1500}));
  ASSERT_EQ(fake.frames().size(), 4U);
  EXPECT_TRUE(fake.frames()[0].whole);
  const pc::picture::PixelArea cursor_cell = pc::picture::text_cursor_area(machine.video);
  for (std::size_t turn = 1; turn < fake.frames().size(); ++turn) {
    EXPECT_FALSE(fake.frames()[turn].whole) << "turn " << turn;
    EXPECT_EQ(fake.frames()[turn].changed, std::vector<pc::picture::PixelArea>{cursor_cell})
        << "turn " << turn;
  }
  EXPECT_FALSE(window.front_end->text_cursor_lit()) << "dark from 1500 ms";
  EXPECT_EQ(window.front_end->window_pixels(), [&] {
    // The dark phase, as the window scales it: compared through the layout.
    pc::picture::Picture expected = window.front_end->window_pixels();
    const pc::picture::Picture screen =
        pc::picture::compose_screen(machine.video, machine.mouse, {false});
    for (int y = 0; y < expected.height_px; ++y) {
      for (int x = 0; x < expected.width_px; ++x) {
        const auto point = pc::window::screen_point_at(window.front_end->layout(), x, y);
        expected.pixels[static_cast<std::size_t>(y * expected.width_px + x)] =
            point ? screen.at(point->x_px, point->y_px) : 0;
      }
    }
    return expected;
  }());
}

TEST_F(WindowTiming, TheCaptionNamesTheScreenshotForFourSeconds) {
  pc::Machine machine(*window.front_end, pc::Adapter::vga);
  window.front_end->set_screenshot_taker([] { return std::string("saved QVSHOT01.PNG"); });
  constexpr std::int64_t shot_ms = 137;
  fake.key_at(shot_ms, pc::window::WindowInput{pc::window::WindowInputKind::screenshot, {}});
  fake.text_at(shot_ms + pc::WindowFrontEnd::caption_message_ms - 1, 'a');
  fake.text_at(6000, 'b');

  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('a')});
  EXPECT_EQ(window.front_end->caption(), "qvmouse - saved QVSHOT01.PNG") << "a moment before";
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('b')});
  EXPECT_EQ(fake.captions(), (std::vector<std::pair<std::int64_t, std::string>>{
                                 {0, "qvmouse"},
                                 {shot_ms, "qvmouse - saved QVSHOT01.PNG"},
                                 {shot_ms + pc::WindowFrontEnd::caption_message_ms, "qvmouse"},
                             }));
}

// A burst of 40 moves handed over at once is one move of the mouse, drawn as one frame of the
// pointer's old and new areas, never a whole one.
TEST_F(WindowTiming, ABurstOfPointerMovesIsOneFrameOfThePointersAreas) {
  pc::Machine machine(*window.front_end, pc::Adapter::vga);
  ASSERT_EQ(machine.video.set_mode(12), 0);
  machine.mouse.show(true);
  fake.text_at(start_ms, 'a');
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('a')});
  ASSERT_EQ(window.front_end->whole_frames(), 1);
  const pc::window::WindowLayout layout = window.front_end->layout();
  constexpr std::int64_t burst_ms = 200;
  for (int step = 0; step < 40; ++step) {
    fake.motion_at(burst_ms, layout.left_px + (100 + step) * layout.block_width_px(),
                   layout.top_px + (90 + step / 2) * layout.block_height_px());
  }
  fake.text_at(burst_ms, 'k');
  const std::uint64_t generation_before = machine.mouse.generation();
  const int area_frames_before = window.front_end->area_frames();
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('k')});
  fake.text_at(burst_ms + 100, 'z');  // the next wait draws no frame more
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('z')});

  EXPECT_EQ(machine.mouse.generation() - generation_before, 1U) << "one move";
  EXPECT_EQ(machine.mouse.screen_pixel(machine.video.mode()).x, 139);
  EXPECT_EQ(window.front_end->whole_frames(), 1);
  EXPECT_EQ(window.front_end->area_frames(), area_frames_before + 1);
  ASSERT_FALSE(fake.frames().empty());
  EXPECT_EQ(fake.frames().back().changed.size(), 2U) << "the pointer's old and new areas";
}

// A move just after the cursor's blink is held back for the refresh; a key right after it goes
// to the program only once the pointer is drawn where it went, since the program may not wait
// again for a long while.
TEST_F(WindowTiming, AKeyAfterAMoveHeldBackForTheRefreshFindsThePointerDrawn) {
  pc::Machine machine(*window.front_end, pc::Adapter::vga);
  ASSERT_EQ(machine.video.set_mode(12), 0);
  machine.mouse.show(true);
  fake.text_at(start_ms, 'a');
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('a')});
  const pc::window::WindowLayout layout = window.front_end->layout();
  constexpr std::int64_t move_ms = pc::WindowFrontEnd::blink_half_period_ms + 1;
  fake.motion_at(move_ms, layout.left_px + 100 * layout.block_width_px(),
                 layout.top_px + 90 * layout.block_height_px());
  fake.text_at(move_ms, 'k');
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('k')});

  ASSERT_EQ(machine.mouse.screen_pixel(machine.video.mode()).x, 100);
  ASSERT_FALSE(fake.frames().empty());
  const FakeWindowSystem::Frame& last = fake.frames().back();
  EXPECT_EQ(last.time_ms, move_ms);
  ASSERT_EQ(last.changed.size(), 2U) << "the pointer's old and new areas";
  EXPECT_EQ(last.changed[1], pc::picture::pointer_area(machine.video, machine.mouse));
}

// The host's pointer moving on for 300 ms, a move every 2 ms, then a key: the program takes
// the moves once a refresh (every 16 ms here), the last one included, and draws the pointer no
// more often; the key after them still comes.
TEST_F(WindowTiming, APointerInMotionReachesTheProgramOnceARefresh) {
  pc::Machine machine(*window.front_end, pc::Adapter::vga);
  ASSERT_EQ(machine.video.set_mode(12), 0);
  machine.video.show_cursor(false);
  machine.mouse.show(true);
  fake.text_at(start_ms, 'a');
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('a')});
  const pc::window::WindowLayout layout = window.front_end->layout();
  constexpr int moves = 150;
  constexpr std::int64_t begin_ms = 1000;
  for (int step = 0; step < moves; ++step) {
    fake.motion_at(begin_ms + std::int64_t{2} * step,
                   layout.left_px + (100 + step) * layout.block_width_px(),
                   layout.top_px + 90 * layout.block_height_px());
  }
  fake.text_at(begin_ms + std::int64_t{2} * moves, 'k');
  const std::uint64_t generation_before = machine.mouse.generation();
  const std::size_t frames_before = fake.frames().size();
  ASSERT_EQ(read_keys(machine, 1), std::vector<pc::Key>{pc::Key::character('k')});

  // 300 ms at one a refresh of 16 ms: 19 moves, and one for the first.
  const std::uint64_t moves_taken = machine.mouse.generation() - generation_before;
  EXPECT_GE(moves_taken, 18U);
  EXPECT_LE(moves_taken, 20U);
  EXPECT_EQ(machine.mouse.screen_pixel(machine.video.mode()).x, 100 + moves - 1)
      << "the last move is taken";
  ASSERT_GT(fake.frames().size(), frames_before + 10);
  for (std::size_t frame = frames_before + 1; frame < fake.frames().size(); ++frame) {
    EXPECT_GE(fake.frames()[frame].time_ms - fake.frames()[frame - 1].time_ms,
              fake.refresh_interval_ms())
        << "pointer frames " << frame - 1 << " and " << frame;
  }
}

}  // namespace
