#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "event_injector.h"
#include "pc/window/window_front_end.h"
#include "support/x11_server.h"

namespace window_testing {

// The window systems every window test runs on.
enum class System : std::uint8_t { x11, sdl };

std::string system_name(const testing::TestParamInfo<System>& info);
// How Google Test names the parameter in a failure.
void PrintTo(System system, std::ostream* out);

// A window of the front end on the system of the test's parameter, and the user's side of it:
// on X11 an X server of the test's own, on SDL its offscreen driver. Skipped, saying why,
// where no X server can start.
class WindowTest : public testing::TestWithParam<System> {
 protected:
  void SetUp() override;

  std::unique_ptr<testing_support::X11Server> server;
  std::unique_ptr<pc::WindowFrontEnd> window;
  std::unique_ptr<EventInjector> inject;
};

}  // namespace window_testing
