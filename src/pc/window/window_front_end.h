#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pc/front_end.h"
#include "pc/picture/picture.h"

union SDL_Event;

namespace pc {

namespace window {
class WindowScreen;
struct WindowLayout;
}  // namespace window

// The front end in a window of its own (SDL2): the emulated screen at its exact pixels, scaled
// by the largest whole number that fits, the 200-line modes' lines shown twice as on their
// monitor, the mouse pointer drawn over it. Keys map to the same PC keys as on the terminal;
// the host's pointer moves the emulated one to the exact pixel under it (to the cell in text
// modes), a click is a click there, and the host's pointer is hidden over the screen while the
// emulated one is shown. It sleeps until an event comes (or the text cursor blinks); closing
// the window ends the program as a hang-up does (status 129), and so does the loss of its X
// connection; Ctrl-C as an interrupt (130). The signals that end the program are looked at
// at least ten times a second while it waits.
class WindowFrontEnd : public FrontEnd {
 public:
  static constexpr int blink_half_period_ms = 500;

  // Fails (null, with a message) when no window can be opened, as without a display.
  static std::unique_ptr<WindowFrontEnd> open(const std::string& title, std::string& error);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  std::optional<Key> poll_key() override;
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override;

  // What the window shows now, all of it, read back from its surface; and where the screen
  // sits in it. For tests.
  picture::Picture window_pixels();
  const window::WindowLayout& layout() const;
  std::string caption() const;
  // The blinking text cursor's phase in the frame shown (lit in graphics modes, which have none).
  bool text_cursor_lit() const { return cursor_lit_shown_; }

 private:
  explicit WindowFrontEnd(std::unique_ptr<window::WindowScreen> screen);
  std::optional<Key> handle(const SDL_Event& event);
  std::optional<Key> pointer_key(KeyName name, int window_x_px, int window_y_px,
                                 std::uint32_t sdl_buttons);
  void refresh(const Video& video, const Mouse& mouse, std::int64_t now_ms);
  void follow_host_pointer(int window_x_px, int window_y_px);
  void screenshot();

  std::unique_ptr<window::WindowScreen> screen_;
  std::string title_;
  picture::Picture picture_;
  std::optional<std::uint64_t> generation_shown_;
  std::optional<std::uint64_t> mouse_generation_shown_;
  bool pointer_shown_ = false;  // the emulated pointer, in the frame shown
  bool host_pointer_hidden_ = false;
  bool graphics_shown_ = false;
  bool text_is_alt_key_ = false;  // the next text event is the letter of an Alt key
  bool cursor_lit_shown_ = true;
  bool has_frame_ = false;
};

}  // namespace pc
