#pragma once

#include <cstdint>
#include <string>

#include "pc/picture/picture.h"

namespace pc::window {

// What tests ask of a window and the front end never does.
class WindowTestHooks {
 public:
  virtual ~WindowTestHooks() = default;

  // What the window shows, pixel for pixel.
  virtual picture::Picture read_back() = 0;
  virtual std::string caption() const = 0;
  // The system's own name of the window, for a test's events to find it.
  virtual std::uint32_t window_id() const = 0;
};

}  // namespace pc::window
