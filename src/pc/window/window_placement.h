#pragma once

#include <optional>
#include <string>

namespace pc::window {

struct WindowRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const WindowRect&) const = default;
};

struct PixelSize {
  int width_px = 0;
  int height_px = 0;
  bool operator==(const PixelSize&) const = default;
};

struct WindowPoint {
  int x_px = 0;
  int y_px = 0;
  bool operator==(const WindowPoint&) const = default;
};

// The window's size and place on the display.
class WindowPlacement {
 public:
  virtual ~WindowPlacement() = default;

  virtual void set_minimum_size(PixelSize size) = 0;
  // The size the window has (or was last asked for, before the display has answered).
  virtual PixelSize size() = 0;
  virtual void resize(PixelSize size) = 0;
  // The part of the display that windows may take; none when not known.
  virtual std::optional<WindowRect> usable_bounds() = 0;
  virtual WindowPoint position() = 0;
  virtual void move_to(WindowPoint point) = 0;
  // Puts the window on the display; its first frame is shown once the display has it there.
  virtual void show() = 0;
  virtual bool shown() const = 0;
};

// What the window shows besides the screen: its caption, the bell as a flash, the host's
// pointer over it.
class WindowChrome {
 public:
  virtual ~WindowChrome() = default;

  virtual void set_caption(const std::string& caption) = 0;
  virtual void flash() = 0;
  virtual void show_host_pointer(bool shown) = 0;
};

}  // namespace pc::window
