#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "pc/key.h"
#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/window/window_input.h"
#include "pc/window/window_layout.h"

namespace pc::window {

struct WindowRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const WindowRect&) const = default;
};

// What the window system reports, in the terms of the PC: keys already mapped, buttons as the
// mouse driver's.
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
    exposed,  // part of the window must be drawn again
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

// A place to draw scaled pixels into (0x00RRGGBB, rows pitch_px apart) for one rectangle of the
// window; commit sends it.
struct Canvas {
  std::uint32_t* pixels = nullptr;
  int pitch_px = 0;
};

// One window on the display, as the front end needs it: its events, its size and place, and
// rectangles of pixels put into it. One for each video system (X11 itself, SDL).
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The next event already taken from the display, without asking it for more.
  virtual bool next_event(WindowEvent& event) = 0;
  // Waits at most timeout_ms for an event; false when none came.
  virtual bool wait_event(WindowEvent& event, int timeout_ms) = 0;
  // Takes what the display has sent into the queue.
  virtual void pump() = 0;
  // Another move of the pointer waits in the queue.
  virtual bool motion_queued() = 0;
  virtual PointerState pointer() = 0;
  // The display dropped the connection: every call is a no-op from then on.
  virtual bool connection_lost() const = 0;
  virtual std::int64_t now_ms() const = 0;
  virtual void sleep_ms(int ms) = 0;

  virtual void set_minimum_size(int width_px, int height_px) = 0;
  // The size the window has (or was last asked for, before the display has answered).
  virtual void size(int& width_px, int& height_px) = 0;
  virtual void resize(int width_px, int height_px) = 0;
  // The part of the display that windows may take; none when not known.
  virtual std::optional<WindowRect> usable_bounds() = 0;
  virtual void position(int& x_px, int& y_px) = 0;
  virtual void move_to(int x_px, int y_px) = 0;
  // Puts the window on the display; the first frame comes with the expose that follows when
  // the system keeps no pixels of its own (keeps_pixels).
  virtual void show() = 0;
  virtual bool shown() const = 0;
  virtual bool keeps_pixels() const = 0;

  // A system that scales on the display's side takes the picture at its own size (put_source)
  // and draws rectangles of the window from it at the layout's scale (draw_scaled); the others
  // are given scaled pixels through canvases.
  virtual bool scales_itself() const { return false; }
  virtual void put_source(const picture::Picture& /*picture*/, const picture::PixelArea& /*area*/) {
  }
  virtual void draw_scaled(const WindowRect& /*rect*/, const WindowLayout& /*layout*/) {}

  // The most pixels one canvas may take; a larger area is drawn in bands.
  virtual int canvas_capacity_px() const = 0;
  virtual Canvas canvas(const WindowRect& rect) = 0;
  virtual void commit(const WindowRect& rect) = 0;
  virtual void fill_black(const WindowRect& rect) = 0;
  // What was committed goes to the display: these rectangles, or all that the system keeps.
  virtual void send(std::span<const WindowRect> rects) = 0;
  virtual void send_all() = 0;

  virtual int refresh_interval_ms() const = 0;
  virtual void set_caption(const std::string& caption) = 0;
  virtual std::string caption() const = 0;
  virtual void flash() = 0;
  virtual void show_host_pointer(bool shown) = 0;
  virtual std::uint32_t window_id() const = 0;
  // What the window shows, pixel for pixel. For tests.
  virtual picture::Picture read_back() = 0;
};

// The window system of the module that holds it: X11 in window.so, SDL in window_sdl.so.
std::unique_ptr<WindowSystem> open_module_window_system(const std::string& title,
                                                        std::string& error);

}  // namespace pc::window
