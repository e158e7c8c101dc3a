// The window front end on every window system: what it shows is the PNG dump's exact pixels
// at the window's scale, keys and clicks reach the program as on the terminal, F12 and closing
// the window do what the host says.
#include "pc/window/window_front_end.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "host/screen_dump.h"
#include "mouse/utility.h"
#include "pc/machine.h"
#include "pc/picture/png_file.h"
#include "pc/picture/screen_picture.h"
#include "pc/picture/screenshots.h"
#include "pc/program_exit.h"
#include "pc/window/window_layout.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

using pc::picture::Picture;
using testing_support::TempFolder;

using WindowFrontEndTest = window_testing::WindowTest;

// Empty when the window shows the screen at the layout, each screen pixel one block of the
// layout's scale (twice as tall where lines repeat), black around; else the first difference.
std::string difference(const Picture& shown, const pc::window::WindowLayout& layout,
                       const Picture& screen) {
  for (int y = 0; y < shown.height_px; ++y) {
    for (int x = 0; x < shown.width_px; ++x) {
      const auto point = pc::window::screen_point_at(layout, x, y);
      const pc::picture::Rgb expected = point ? screen.at(point->x_px, point->y_px) : 0;
      if (shown.at(x, y) != expected) {
        return "window pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(shown.at(x, y)) + ", not " + std::to_string(expected);
      }
    }
  }
  return {};
}

// The window, with every frame it shows at a wait compared with the PNG dump of that moment;
// after each wait the test may push more events.
class CheckedWindow : public pc::FrontEnd {
 public:
  CheckedWindow(pc::WindowFrontEnd& window, const TempFolder& folder)
      : window_(window), folder_(folder) {}

  std::optional<pc::Key> poll_key() override { return window_.poll_key(); }
  pc::Key wait_key(const pc::Video& video, const pc::Mouse& mouse) override {
    pc::Key key = window_.wait_key(video, mouse);
    check_frame(video, mouse);
    if (after_wait) {
      after_wait(key, video);
    }
    return key;
  }
  void tone(int frequency_hz, int duration_ms) override { window_.tone(frequency_hz, duration_ms); }

  const pc::Machine* machine = nullptr;
  std::function<void(const pc::Key&, const pc::Video&)> after_wait;
  std::vector<std::string> differences;
  std::vector<int> modes_checked;

 private:
  // The dump has the text cursor lit; a frame shown in the cursor's dark phase is compared with
  // the picture in that phase instead.
  void check_frame(const pc::Video& video, const pc::Mouse& mouse) {
    const auto dump = folder_.path() / "dump.png";
    ASSERT_EQ(host::write_screen_dump(*machine, dump), "");
    const auto picture = pc::picture::read_png(dump);
    ASSERT_TRUE(picture.ok()) << picture.error;
    Picture screen = picture.value;
    if (!window_.text_cursor_lit()) {
      screen = pc::picture::compose_screen(video, mouse, {false});
    }
    const std::string found = difference(window_.window_pixels(), window_.layout(), screen);
    if (!found.empty()) {
      differences.push_back("mode " + std::to_string(video.mode().screen_mode) + ": " + found);
    }
    modes_checked.push_back(video.mode().screen_mode);
  }

  pc::WindowFrontEnd& window_;
  const TempFolder& folder_;
};

// The window point over a screen pixel.
std::pair<int, int> window_point(const pc::window::WindowLayout& layout, int x_px, int y_px) {
  return {layout.left_px + x_px * layout.block_width_px(),
          layout.top_px + y_px * layout.block_height_px()};
}

TEST_P(WindowFrontEndTest, TheEditorAndItsPointerAreThePngDumpInEveryFrame) {
  TempFolder folder;
  CheckedWindow checked(*window, folder);
  pc::Machine machine(checked, pc::Adapter::vga);
  checked.machine = &machine;
  ASSERT_EQ(machine.dos.map_drive('C', folder.path()), 0);
  machine.dos.set_current_drive('C');
  display::DisplayManager manager(machine, display::Settings{QV_TEST_FORMS_DIR});
  host::EmbeddedChannel channel(manager);
  qvmouse::Utility utility(machine, channel);

  // The main form, the mode field set to display mode 5 (screen mode 7), the editor with one
  // cell set; then the host's pointer goes over the preview, Up moves the grid's cursor, and
  // the window is closed.
  constexpr int preview_x_px = 263 + 5;
  constexpr int preview_y_px = 127 + 3;
  std::optional<pc::Mouse::Pixel> pointer_at;
  bool pointer_drawn = false;
  std::optional<bool> host_pointer_hidden;
  checked.after_wait = [&](const pc::Key& key, const pc::Video& video) {
    if (key == pc::Key::character(' ')) {
      const auto [x, y] = window_point(window->layout(), preview_x_px, preview_y_px);
      inject->motion(x, y);
    } else if (key.name == pc::KeyName::mouse_move) {
      inject->key(SDLK_UP);
    } else if (key == pc::Key::of(pc::KeyName::up)) {
      pointer_at = machine.mouse.screen_pixel(video.mode());
      pointer_drawn =
          pc::picture::compose_screen(video, machine.mouse) != pc::picture::render_picture(video);
      host_pointer_hidden = inject->host_pointer_hidden();
      inject->close();
    }
  };
  // The window comes up with a first look at the screen; the user types once it is there.
  inject->text("k");
  ASSERT_EQ(window->wait_key(machine.video, machine.mouse), pc::Key::character('k'));
  inject->wait_shown();
  inject->script(R"(TAB TAB "5" F10 SPACE)");
  const int status = pc::run_program([&] { utility.run(""); });

  EXPECT_EQ(status, 129) << "closing the window ends the program as a hang-up does";
  EXPECT_TRUE(checked.differences.empty()) << checked.differences.front();
  EXPECT_NE(std::find(checked.modes_checked.begin(), checked.modes_checked.end(), 7),
            checked.modes_checked.end())
      << "the editor was shown in screen mode 7";
  ASSERT_TRUE(pointer_at) << "the pointer's move reached the machine";
  EXPECT_EQ(pointer_at->x, preview_x_px);
  EXPECT_EQ(pointer_at->y, preview_y_px);
  EXPECT_TRUE(pointer_drawn) << "the frames compared held the pointer";
  EXPECT_NE(host_pointer_hidden, false) << "over the screen while the emulated pointer is shown";
}

}  // namespace

namespace {

// Reads keys until Escape into keys, on a machine whose front end is the window.
void keys_until_escape(pc::Machine& machine, std::vector<pc::Key>& keys) {
  for (;;) {
    const pc::Key key = machine.keyboard.wait();
    if (key.name == pc::KeyName::escape) {
      return;
    }
    keys.push_back(key);
  }
}

TEST_P(WindowFrontEndTest, KeysClicksAndTheWheelReachTheProgramButF12DoesNot) {
  TempFolder folder;
  pc::Machine machine(*window, pc::Adapter::vga);
  machine.video.print("READY", false);
  pc::picture::ScreenshotFolder shots(folder.path(), pc::picture::write_png);
  window->set_screenshot_taker(
      [&] { return shots.save(pc::picture::render_picture(machine.video)); });
  inject->text("a");
  ASSERT_EQ(machine.keyboard.wait(), pc::Key::character('a'));  // the first frame is up

  const pc::window::WindowLayout layout = window->layout();
  const auto window_x = [&](int screen_x) {
    return layout.left_px + screen_x * layout.block_width_px();
  };
  const auto window_y = [&](int screen_y) {
    return layout.top_px + screen_y * layout.block_height_px();
  };
  inject->key(SDLK_F12);
  inject->click(window_x(4 * 8 + 7), window_y(2 * 16));  // row 3, column 5
  inject->click(window_x(639), window_y(399));           // row 25, column 80
  inject->click(layout.left_px - 1, window_y(0));        // beside the screen
  inject->key(SDLK_TAB, KMOD_LSHIFT);
  inject->key(SDLK_F10);
  inject->text("\xc3\xa9");
  inject->key(SDLK_x, KMOD_LALT);
  inject->wheel(1);
  inject->wheel(-1);
  inject->key(SDLK_ESCAPE);
  std::vector<pc::Key> keys;
  EXPECT_EQ(pc::run_program([&] { keys_until_escape(machine, keys); }), 0);

  EXPECT_EQ(keys,
            (std::vector<pc::Key>{pc::Key::click(3, 5), pc::Key::click(25, 80),
                                  pc::Key::of(pc::KeyName::back_tab), pc::Key::of(pc::KeyName::f10),
                                  pc::Key::character(130), pc::Key::with_alt('x'),
                                  pc::Key::of(pc::KeyName::up), pc::Key::of(pc::KeyName::down)}));
  EXPECT_NE(window->caption().find("QVSHOT01.PNG"), std::string::npos) << window->caption();
  const auto shot = pc::picture::read_png(folder.path() / "QVSHOT01.PNG");
  ASSERT_TRUE(shot.ok()) << shot.error;
  EXPECT_TRUE(shot.value.pixels == pc::picture::render_picture(machine.video).pixels);
}

// A drag: the press, each move with the button held (none merged with the next) and the
// release, even beside the screen, reach a reader who follows the mouse.
TEST_P(WindowFrontEndTest, DragsOfEitherButtonReachAReaderFollowingTheMouse) {
  pc::Machine machine(*window, pc::Adapter::vga);
  inject->text("a");
  ASSERT_EQ(machine.keyboard.wait(), pc::Key::character('a'));  // the first frame is up
  const pc::window::WindowLayout layout = window->layout();
  const auto x = [&](int column) { return layout.left_px + ((column - 1) * 8 + 3) * layout.scale; };
  const auto y = [&](int row) {
    return layout.top_px + ((row - 1) * 16 + 5) * layout.scale * layout.line_repeat;
  };
  inject->button(x(5), y(3), SDL_BUTTON_RIGHT, true);
  inject->motion(x(6), y(4), SDL_BUTTON_RMASK);
  inject->motion(x(7), y(4), SDL_BUTTON_RMASK);
  inject->button(layout.left_px - 1, y(4), SDL_BUTTON_RIGHT, false);
  inject->button(x(2), y(2), SDL_BUTTON_MIDDLE, true);  // means nothing
  inject->button(x(8), y(9), SDL_BUTTON_LEFT, true);
  inject->button(x(8), y(9), SDL_BUTTON_LEFT, false);
  inject->key(SDLK_d, KMOD_LCTRL);
  inject->key(SDLK_ESCAPE);
  std::vector<pc::Key> keys;
  EXPECT_EQ(pc::run_program([&] {
              for (pc::Key key = machine.keyboard.wait_following_mouse();
                   key.name != pc::KeyName::escape; key = machine.keyboard.wait_following_mouse()) {
                keys.push_back(key);
              }
            }),
            0);
  EXPECT_EQ(keys, (std::vector<pc::Key>{
                      pc::Key::click(3, 5, pc::right_button), pc::Key::move(4, 6, pc::right_button),
                      pc::Key::move(4, 7, pc::right_button),
                      pc::Key::release(0, 0, pc::right_button), pc::Key::click(9, 8),
                      pc::Key::release(9, 8, pc::left_button), pc::Key::with_ctrl('D')}));
  EXPECT_EQ(machine.mouse.buttons(), 0);
  EXPECT_EQ(machine.mouse.presses(), 2U);
}

TEST_P(WindowFrontEndTest, CtrlCEndsTheProgramAsAnInterrupt) {
  pc::Machine machine(*window, pc::Adapter::cga);
  inject->text("x");
  inject->key(SDLK_c, KMOD_LCTRL);
  inject->text("y");
  std::vector<pc::Key> keys;
  EXPECT_EQ(pc::run_program([&] { keys_until_escape(machine, keys); }), 130);
  EXPECT_EQ(keys, std::vector<pc::Key>{pc::Key::character('x')});
}

// A signal noted while events still wait in the queue ends the next wait ahead of all of them,
// whatever they are: a backlog never holds the end back.
TEST_P(WindowFrontEndTest, ANotedEndSignalEndsTheWaitAheadOfTheQueuedEvents) {
  const std::vector<std::pair<const char*, std::function<void()>>> backlogs = {
      {"typed keys", [this] { inject->text("a"); }},
      {"moves of a drag", [this] { inject->motion(20, 20, SDL_BUTTON_LMASK); }},
  };
  pc::Video video(pc::Adapter::vga);
  pc::Mouse mouse;
  for (const auto& [name, push_one] : backlogs) {
    for (int count = 0; count < 100; ++count) {
      push_one();
    }
    inject->settle();
    pc::forget_abrupt_end();
    ASSERT_EQ(pc::note_end_signal(SIGTERM), pc::EndSignalAction::wake);
    const int status = pc::run_program([&] { static_cast<void>(window->wait_key(video, mouse)); });
    pc::forget_abrupt_end();
    EXPECT_EQ(status, 143) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EverySystem, WindowFrontEndTest,
                         testing::Values(window_testing::System::x11, window_testing::System::sdl),
                         window_testing::system_name);

}  // namespace
