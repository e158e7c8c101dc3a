#include "window_fixture.h"

#include <utility>

#include "pc/window/sdl_window_system.h"
#include "pc/window/x11_window_system.h"
#include "window_session.h"

namespace window_testing {

std::string system_name(const testing::TestParamInfo<System>& info) {
  return info.param == System::x11 ? "X11" : "Sdl";
}

void PrintTo(System system, std::ostream* out) {
  *out << (system == System::x11 ? "X11" : "SDL");
}

void WindowTest::SetUp() {
  if (GetParam() == System::x11) {
    server = std::make_unique<testing_support::X11Server>();
    if (!server->running()) {
      GTEST_SKIP() << "no X server for the X11 window: " << server->error();
    }
    ASSERT_TRUE(add_x11_latin1_keys()) << "cannot open the test's own X display";
    text::Parsed<pc::window::WindowSystem> system = pc::window::open_x11_window("qvmouse");
    ASSERT_TRUE(system.ok()) << system.error;
    window = pc::WindowFrontEnd::open(std::move(system.value), "qvmouse");
    ASSERT_TRUE(window);
    inject = x11_event_injector(window->window_id());
  } else {
    use_offscreen_video();
    text::Parsed<pc::window::WindowSystem> system = pc::window::open_sdl_window("qvmouse");
    ASSERT_TRUE(system.ok()) << system.error;
    window = pc::WindowFrontEnd::open(std::move(system.value), "qvmouse");
    ASSERT_TRUE(window);
    inject = sdl_event_injector(window->window_id());
  }
  ASSERT_TRUE(inject) << "cannot open the display to send the window events";
}

}  // namespace window_testing
