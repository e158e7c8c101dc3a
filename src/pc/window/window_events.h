#pragma once

#include <cstdint>
#include <optional>

#include "pc/key.h"
#include "pc/window/window_input.h"

namespace pc::window {

// What the window system reports, in the terms of the PC: keys already mapped, buttons as the
// mouse driver's. A window uncovered is drawn again by the system itself, from the frame it
// holds (drawing_surface.h), so no event asks for it.
struct WindowEvent {
  enum class Kind : std::uint8_t {
    none,
    close,    // the window's close button
    key,      // input says which
    text,     // a character typed, in text_key (none when code page 437 lacks it)
    wheel,    // turned up (wheel_up) or down
    press,    // a button went down at x, y: buttons is that button
    release,  // a button went up at x, y: buttons is that button
    motion,   // the pointer moved to x, y with buttons held
    resized,  // the window is now width x height
  };
  Kind kind = Kind::none;
  WindowInput input{};
  std::optional<Key> text_key;
  bool wheel_up = false;
  int x_px = 0;
  int y_px = 0;
  std::uint8_t buttons = 0;
  int width_px = 0;
  int height_px = 0;
};

struct PointerState {
  int x_px = 0;
  int y_px = 0;
  std::uint8_t buttons = 0;
  bool in_window = false;  // the window has the pointer's focus
};

// The window's events and the pointer over it.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  // The next event already taken from the display, without asking it for more.
  virtual std::optional<WindowEvent> next_event() = 0;
  // Waits at most timeout_ms for an event; none when none came.
  virtual std::optional<WindowEvent> wait_event(int timeout_ms) = 0;
  // Takes what the display has sent into the queue.
  virtual void pump() = 0;
  // Another move of the pointer waits in the queue.
  virtual bool motion_queued() = 0;
  virtual PointerState pointer() = 0;
  // The display dropped the connection: every call is a no-op from then on.
  virtual bool connection_lost() const = 0;
};

}  // namespace pc::window
