#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "pc/front_end.h"
#include "pc/mouse.h"
#include "pc/picture/picture.h"

namespace pc {

namespace window {
class WindowScreen;
class WindowSystem;
struct WindowEvent;
struct WindowLayout;
}  // namespace window

// The front end in a window of its own (on X11, or SDL where there is no X display): the emulated
// screen at its exact pixels, scaled by the largest whole number that fits, the 200-line modes'
// lines and the 320-pixel modes' columns shown twice as on their monitor, the mouse pointer drawn
// over it. Keys map to the same PC keys as on the terminal; the host's pointer moves the emulated
// one to the exact pixel under it (to the cell in text modes), also right after a change of screen
// mode, a click is a click there, and the host's pointer is hidden over the screen while the
// emulated one is shown. It sleeps until an event comes (or the text cursor blinks); moves of the
// pointer are taken and drawn at most once a display refresh, and only where the pointer was
// and is; any other key finds the pointer drawn where it went. Closing the window ends the program
// as a hang-up does (status 129), and so does the loss of its X connection; Ctrl-C as an interrupt
// (130). The signals that end the program are looked at at least ten times a second while it waits.
class WindowFrontEnd : public FrontEnd {
 public:
  static constexpr int blink_half_period_ms = 500;
  // How long the caption says what became of a screenshot.
  static constexpr int caption_message_ms = 4000;

  // The front end in the window that system opened (titled title); null without one.
  static std::unique_ptr<WindowFrontEnd> open(window::WindowSystem system,
                                              const std::string& title);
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
  std::uint32_t window_id() const;
  // The blinking text cursor's phase in the frame shown.
  bool text_cursor_lit() const { return cursor_lit_shown_; }
  // How many frames were drawn whole, and how many of only the pointer's and cursor's areas.
  int whole_frames() const { return whole_frames_; }
  int area_frames() const { return area_frames_; }

 private:
  explicit WindowFrontEnd(std::unique_ptr<window::WindowScreen> screen);
  std::optional<Key> handle(const window::WindowEvent& event);
  std::optional<Key> queued_key();
  void end_if_ended() const;
  std::int64_t now_ms() const;
  Key after_key(Key key, std::int64_t time_ms, const Video& video, const Mouse& mouse);
  std::optional<Key> pointer_key(KeyName name, int window_x_px, int window_y_px,
                                 std::uint8_t buttons);
  // Brings the window up to date; a pointer move that comes before the next display refresh
  // waits for it where it may: then the milliseconds to wait.
  std::optional<std::int64_t> refresh(const Video& video, const Mouse& mouse, std::int64_t time_ms,
                                      bool may_wait);
  void show_whole(const Video& video, const Mouse& mouse, bool lit);
  void show_areas(const Video& video, const Mouse& mouse, bool lit, bool blinked);
  void follow_host_pointer_after_mode_change(const Video& video, Mouse& mouse, bool lit);
  int wait_timeout_ms(const Video& video, std::optional<std::int64_t> frame_due_ms,
                      std::int64_t time_ms) const;
  void follow_host_pointer(int window_x_px, int window_y_px);
  void screenshot();
  void restore_caption(std::int64_t time_ms);

  std::unique_ptr<window::WindowScreen> screen_;
  std::string title_;
  picture::Picture picture_;
  std::deque<Key> pending_keys_;  // made by the front end itself, handed out first
  std::optional<std::uint64_t> generation_shown_;
  std::optional<std::uint64_t> mouse_generation_shown_;
  Mouse mouse_shown_;  // the pointer as the frame shown has it
  int mode_shown_ = -1;
  int columns_shown_ = 0;
  std::int64_t last_pointer_frame_ms_ = -1'000'000;
  std::int64_t motion_quiet_until_ms_ = 0;
  std::optional<std::int64_t> caption_until_ms_;
  bool host_pointer_hidden_ = false;
  bool graphics_shown_ = false;
  bool text_is_alt_key_ = false;  // the next text event is the letter of an Alt key
  bool cursor_lit_shown_ = true;
  bool has_frame_ = false;
  int whole_frames_ = 0;
  int area_frames_ = 0;
};

}  // namespace pc
