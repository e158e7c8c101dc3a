#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/window/window_front_end.h"
#include "pc/window/window_system.h"

namespace testing_support {

// A window in memory, on a clock the test sets: time moves only when the test moves it, or
// when the front end sleeps or waits, and then straight to the next event due or to the end of
// the wait. Events are scheduled at their times; the window's pixels are the frames scaled as a
// real system scales them. A wait with nothing left to come fails the test and drops the
// connection, so that a test that runs out of events ends (as on a hang-up) instead of hanging.
class FakeWindowSystem final : public pc::window::Clock,
                               public pc::window::WindowEvents,
                               public pc::window::WindowPlacement,
                               public pc::window::WindowChrome,
                               public pc::window::DrawingSurface,
                               public pc::window::WindowTestHooks {
 public:
  // A frame the front end ended, at the time it ended.
  struct Frame {
    std::int64_t time_ms = 0;
    bool whole = false;
    std::vector<pc::picture::PixelArea> changed;
  };

  // The test's side.
  void set_time_ms(std::int64_t time_ms) { time_ms_ = time_ms; }
  void at(std::int64_t time_ms, const pc::window::WindowEvent& event);
  void text_at(std::int64_t time_ms, char letter);
  void key_at(std::int64_t time_ms, const pc::window::WindowInput& input);
  void motion_at(std::int64_t time_ms, int x_px, int y_px);
  // The user gives the window this size.
  void user_resize_at(std::int64_t time_ms, int width_px, int height_px);
  const std::vector<Frame>& frames() const { return frames_; }
  // Each caption the window was given, and when.
  const std::vector<std::pair<std::int64_t, std::string>>& captions() const { return captions_; }
  int flashes() const { return flashes_; }
  bool host_pointer_shown() const { return host_pointer_shown_; }

  // Clock
  std::int64_t now_ms() const override { return time_ms_; }
  void sleep_ms(int ms) override { time_ms_ += ms; }
  int refresh_interval_ms() const override { return refresh_interval_ms_; }

  // WindowEvents
  std::optional<pc::window::WindowEvent> next_event() override;
  std::optional<pc::window::WindowEvent> wait_event(int timeout_ms) override;
  void pump() override {}
  bool motion_queued() override;
  pc::window::PointerState pointer() override { return pointer_; }
  bool connection_lost() const override { return ran_out_; }

  // WindowPlacement
  void set_minimum_size(pc::window::PixelSize size) override { minimum_size_ = size; }
  pc::window::PixelSize size() override { return size_; }
  void resize(pc::window::PixelSize size) override { size_ = size; }
  std::optional<pc::window::WindowRect> usable_bounds() override {
    return pc::window::WindowRect{0, 0, 1920, 1080};
  }
  pc::window::WindowPoint position() override { return position_; }
  void move_to(pc::window::WindowPoint point) override { position_ = point; }
  void show() override { shown_ = true; }
  bool shown() const override { return shown_; }

  // WindowChrome
  void set_caption(const std::string& caption) override {
    caption_ = caption;
    captions_.emplace_back(time_ms_, caption);
  }
  void flash() override { ++flashes_; }
  void show_host_pointer(bool shown) override { host_pointer_shown_ = shown; }

  // DrawingSurface
  pc::window::FrameBuffer start_frame(pc::window::PixelSize screen) override;
  void end_frame(const pc::window::FrameEnd& frame) override;

  // WindowTestHooks
  pc::picture::Picture read_back() override { return window_; }
  std::string caption() const override { return caption_; }
  std::uint32_t window_id() const override { return 1; }

 private:
  struct Scheduled {
    std::int64_t time_ms = 0;
    pc::window::WindowEvent event;
  };
  std::optional<pc::window::WindowEvent> take_due();

  std::int64_t time_ms_ = 0;
  int refresh_interval_ms_ = 16;
  std::deque<Scheduled> events_;  // in the order of their times
  pc::window::PointerState pointer_{0, 0, 0, true};
  pc::window::PixelSize size_{640, 400};
  pc::window::PixelSize minimum_size_{};
  pc::window::WindowPoint position_{};
  bool shown_ = false;
  std::string caption_;
  std::vector<std::pair<std::int64_t, std::string>> captions_;
  bool ran_out_ = false;  // waited with nothing to come: gone, as a display that went away
  int flashes_ = 0;
  bool host_pointer_shown_ = true;
  std::vector<std::uint32_t> screen_;
  pc::window::PixelSize screen_size_{};
  pc::picture::Picture window_;
  std::vector<Frame> frames_;
};

// The window front end on a fake window, and the fake to drive it.
struct FakeWindow {
  FakeWindowSystem* system = nullptr;  // owned by the front end
  std::unique_ptr<pc::WindowFrontEnd> front_end;
};
FakeWindow open_fake_window(const std::string& title);

}  // namespace testing_support
