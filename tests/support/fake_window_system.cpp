#include "support/fake_window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "pc/window/screen_scaling.h"

namespace testing_support {
namespace {

using pc::window::WindowEvent;

// Scaled pixels straight into the window's picture.
class PictureTarget final : public pc::window::ScaledTarget {
 public:
  explicit PictureTarget(pc::picture::Picture& window) : window_(window) {}
  pc::window::Canvas canvas(const pc::window::WindowRect& rect) override {
    return {window_.pixels.data() + static_cast<std::ptrdiff_t>(rect.y) * window_.width_px + rect.x,
            window_.width_px};
  }
  void commit(const pc::window::WindowRect& /*rect*/) override {}

 private:
  pc::picture::Picture& window_;
};

WindowEvent event_of(WindowEvent::Kind kind) {
  WindowEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

void FakeWindowSystem::at(std::int64_t time_ms, const WindowEvent& event) {
  const auto later = std::upper_bound(
      events_.begin(), events_.end(), time_ms,
      [](std::int64_t time, const Scheduled& scheduled) { return time < scheduled.time_ms; });
  events_.insert(later, Scheduled{time_ms, event});
}

void FakeWindowSystem::text_at(std::int64_t time_ms, char letter) {
  WindowEvent event = event_of(WindowEvent::Kind::text);
  event.text_key = pc::Key::character(static_cast<unsigned char>(letter));
  at(time_ms, event);
}

void FakeWindowSystem::key_at(std::int64_t time_ms, const pc::window::WindowInput& input) {
  WindowEvent event = event_of(WindowEvent::Kind::key);
  event.input = input;
  at(time_ms, event);
}

void FakeWindowSystem::motion_at(std::int64_t time_ms, int x_px, int y_px) {
  WindowEvent event = event_of(WindowEvent::Kind::motion);
  event.x_px = x_px;
  event.y_px = y_px;
  at(time_ms, event);
}

void FakeWindowSystem::user_resize_at(std::int64_t time_ms, int width_px, int height_px) {
  WindowEvent event = event_of(WindowEvent::Kind::resized);
  event.width_px = width_px;
  event.height_px = height_px;
  at(time_ms, event);
}

// The first event due by now, and what it does to the window as the display would.
std::optional<WindowEvent> FakeWindowSystem::take_due() {
  if (events_.empty() || events_.front().time_ms > time_ms_) {
    return std::nullopt;
  }
  const WindowEvent event = events_.front().event;
  events_.pop_front();
  if (event.kind == WindowEvent::Kind::motion) {
    pointer_.x_px = event.x_px;
    pointer_.y_px = event.y_px;
  }
  if (event.kind == WindowEvent::Kind::resized) {
    size_ = pc::window::PixelSize{event.width_px, event.height_px};
  }
  return event;
}

std::optional<WindowEvent> FakeWindowSystem::next_event() {
  return take_due();
}

std::optional<WindowEvent> FakeWindowSystem::wait_event(int timeout_ms) {
  if (events_.empty()) {
    ADD_FAILURE() << "the window waits at " << time_ms_ << " ms with no event to come";
    ran_out_ = true;
    return std::nullopt;
  }
  const std::int64_t end_ms = time_ms_ + std::max(timeout_ms, 0);
  time_ms_ = std::max(time_ms_, std::min(end_ms, events_.front().time_ms));
  return take_due();
}

bool FakeWindowSystem::motion_queued() {
  return std::any_of(events_.begin(), events_.end(), [this](const Scheduled& scheduled) {
    return scheduled.time_ms <= time_ms_ && scheduled.event.kind == WindowEvent::Kind::motion;
  });
}

pc::window::FrameBuffer FakeWindowSystem::start_frame(pc::window::PixelSize screen) {
  if (screen != screen_size_) {
    screen_.assign(
        static_cast<std::size_t>(screen.width_px) * static_cast<std::size_t>(screen.height_px), 0);
    screen_size_ = screen;
  }
  return {screen_.data(), screen.width_px, screen.height_px, screen.width_px};
}

void FakeWindowSystem::end_frame(const pc::window::FrameEnd& frame) {
  if (window_.width_px != frame.window.width_px || window_.height_px != frame.window.height_px) {
    window_.width_px = frame.window.width_px;
    window_.height_px = frame.window.height_px;
    window_.pixels.assign(
        static_cast<std::size_t>(window_.width_px) * static_cast<std::size_t>(window_.height_px),
        0);
  }
  const pc::window::FrameBuffer screen{screen_.data(), screen_size_.width_px,
                                       screen_size_.height_px, screen_size_.width_px};
  PictureTarget target(window_);
  std::vector<pc::picture::PixelArea> areas(frame.changed.begin(), frame.changed.end());
  if (frame.whole) {
    std::fill(window_.pixels.begin(), window_.pixels.end(), 0);
    areas = {pc::picture::PixelArea{0, 0, screen_size_.width_px, screen_size_.height_px}};
  }
  for (const pc::picture::PixelArea& area : areas) {
    static_cast<void>(
        pc::window::scale_area(screen, area, frame.layout, frame.window, 1 << 30, target));
  }
  frames_.push_back(Frame{time_ms_, frame.whole, {frame.changed.begin(), frame.changed.end()}});
}

FakeWindow open_fake_window(const std::string& title) {
  auto system = std::make_unique<FakeWindowSystem>();
  FakeWindowSystem* fake = system.get();
  fake->set_caption(title);
  return FakeWindow{
      fake, pc::WindowFrontEnd::open(pc::window::WindowSystem::of(std::move(system)), title)};
}

}  // namespace testing_support
