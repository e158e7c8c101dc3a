#include "pc/window/window_front_end.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"
#include "pc/program_exit.h"
#include "pc/video.h"
#include "pc/window/window_keys.h"
#include "pc/window/window_layout.h"
#include "pc/window/window_screen.h"
#include "pc/window/window_system.h"

namespace pc {
namespace {

// The longest sleep between two looks at the signals that end the program and at the X
// connection.
constexpr int end_look_interval_ms = 100;

bool cursor_blinks(const Video& video) {
  return video.cursor_visible();
}

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(window::WindowSystem system,
                                                     const std::string& title) {
  if (!system) {
    return nullptr;
  }
  std::unique_ptr<WindowFrontEnd> front_end(
      new WindowFrontEnd(std::make_unique<window::WindowScreen>(std::move(system))));
  front_end->title_ = title;
  return front_end;
}

// A signal noted, or the display gone, ends the program as a hang-up or interrupt does.
void WindowFrontEnd::end_if_ended() const {
  end_if_signalled();
  if (screen_->system().events().connection_lost()) {
    end_abruptly(hung_up_status);
  }
}

std::int64_t WindowFrontEnd::now_ms() const {
  return screen_->system().clock().now_ms();
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<window::WindowScreen> screen)
    : screen_(std::move(screen)) {}

WindowFrontEnd::~WindowFrontEnd() = default;

std::optional<std::int64_t> WindowFrontEnd::refresh(const Video& video, const Mouse& mouse,
                                                    std::int64_t time_ms, bool may_wait) {
  const bool lit = (time_ms / blink_half_period_ms) % 2 == 0 || !cursor_blinks(video);
  const bool video_changed = !has_frame_ || generation_shown_ != video.generation();
  const bool mouse_changed = mouse_generation_shown_ != mouse.generation();
  const bool blinked = lit != cursor_lit_shown_;
  if (!video_changed && !mouse_changed && !blinked) {
    return std::nullopt;
  }
  if (video_changed) {
    show_whole(video, mouse, lit);
  } else {
    // The pointer alone moved: drawn at most once a display refresh.
    const std::int64_t due_ms =
        last_pointer_frame_ms_ + screen_->system().clock().refresh_interval_ms();
    if (may_wait && !blinked && time_ms < due_ms) {
      return due_ms - time_ms;
    }
    show_areas(video, mouse, lit, blinked);
    last_pointer_frame_ms_ = time_ms;
  }
  generation_shown_ = video.generation();
  mouse_generation_shown_ = mouse.generation();
  cursor_lit_shown_ = lit;
  has_frame_ = true;
  const window::PointerState pointer = screen_->system().events().pointer();
  follow_host_pointer(pointer.x_px, pointer.y_px);
  return std::nullopt;
}

void WindowFrontEnd::show_whole(const Video& video, const Mouse& mouse, bool lit) {
  const bool new_mode =
      !has_frame_ || video.mode().screen_mode != mode_shown_ || video.columns() != columns_shown_;
  Mouse shown = mouse;
  picture::compose_screen(video, shown, picture::PictureOptions{lit}, picture_);
  screen_->upload(picture_);
  if (new_mode) {
    follow_host_pointer_after_mode_change(video, shown, lit);
  }
  screen_->present();
  mouse_shown_ = shown;
  mode_shown_ = video.mode().screen_mode;
  columns_shown_ = video.columns();
  graphics_shown_ = video.mode().graphics;
  ++whole_frames_;
}

// The pointer's old and new places, and the cursor's cell when it blinked, composed again and
// sent; nothing else is compared or copied.
void WindowFrontEnd::show_areas(const Video& video, const Mouse& mouse, bool lit, bool blinked) {
  const picture::PictureOptions options{lit};
  const std::array<picture::PixelArea, 3> areas = {
      picture::pointer_area(video, mouse_shown_), picture::pointer_area(video, mouse),
      blinked ? picture::text_cursor_area(video) : picture::PixelArea{}};
  for (const picture::PixelArea& area : areas) {
    picture::compose_screen_area(video, mouse, options, area, picture_);
  }
  screen_->upload_areas(picture_, areas);
  screen_->present();
  mouse_shown_ = mouse;
  ++area_frames_;
}

// After a change of screen mode the emulated pointer stands where the host's pointer is, not
// where the driver's coordinates put it in the new mode: the frame shows it there, and the
// machine's mouse follows through a move of its own.
void WindowFrontEnd::follow_host_pointer_after_mode_change(const Video& video, Mouse& mouse,
                                                           bool lit) {
  graphics_shown_ = video.mode().graphics;
  const window::PointerState pointer = screen_->system().events().pointer();
  if (!pointer.in_window) {
    return;
  }
  has_frame_ = true;  // the picture_ of the new mode is there to map the point
  const std::optional<Key> move =
      pointer_key(KeyName::mouse_move, pointer.x_px, pointer.y_px, pointer.buttons);
  if (!move) {
    return;
  }
  const picture::PixelArea old_area = picture::pointer_area(video, mouse);
  if (graphics_shown_) {
    mouse.move_to_pixel(video.mode(), move->x_px, move->y_px);
  } else {
    mouse.move_to_cell(video.mode(), move->row, move->column);
  }
  const std::array<picture::PixelArea, 2> areas = {old_area, picture::pointer_area(video, mouse)};
  for (const picture::PixelArea& area : areas) {
    picture::compose_screen_area(video, mouse, picture::PictureOptions{lit}, area, picture_);
  }
  screen_->upload_areas(picture_, areas);
  pending_keys_.push_back(*move);
}

// The host's pointer is hidden over the screen while the emulated one stands for it.
void WindowFrontEnd::follow_host_pointer(int window_x_px, int window_y_px) {
  const bool hide =
      mouse_shown_.shown() && window::screen_point_at(screen_->layout(), window_x_px, window_y_px);
  if (hide != host_pointer_hidden_) {
    screen_->system().chrome().show_host_pointer(!hide);
    host_pointer_hidden_ = hide;
  }
}

// A move or click of the host's pointer as a key for the machine's mouse: the exact pixel in
// graphics modes, the cell in text modes; nothing beside the screen.
std::optional<Key> WindowFrontEnd::pointer_key(KeyName name, int window_x_px, int window_y_px,
                                               std::uint8_t buttons) {
  follow_host_pointer(window_x_px, window_y_px);
  const auto point = window::screen_point_at(screen_->layout(), window_x_px, window_y_px);
  if (!point || !has_frame_) {
    return std::nullopt;
  }
  Key key = Key::move(point->y_px / picture_.cell_height_px + 1,
                      point->x_px / picture_.cell_width_px + 1, buttons);
  key.name = name;
  if (graphics_shown_) {
    key.x_px = point->x_px;
    key.y_px = point->y_px;
  }
  return key;
}

std::optional<Key> WindowFrontEnd::handle(const window::WindowEvent& event) {
  using Kind = window::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::close:
      // The close button: the keyboard ends the program, or asks it first while the program
      // holds work it would lose (pc/program_exit.h).
      return Key::of(KeyName::close);
    case Kind::key: {
      const window::WindowInput& input = event.input;
      if (input.kind == window::WindowInputKind::interrupt) {
        end_abruptly(interrupted_status);
      }
      if (input.kind == window::WindowInputKind::screenshot) {
        screenshot();
      }
      text_is_alt_key_ = input.kind == window::WindowInputKind::alt_key;
      if (input.kind == window::WindowInputKind::key || text_is_alt_key_) {
        return input.key;
      }
      return std::nullopt;
    }
    case Kind::text:
      if (std::exchange(text_is_alt_key_, false)) {
        return std::nullopt;  // the letter of an Alt key, already handed over
      }
      return event.text_key;
    case Kind::wheel:
      // Turned, it is Up or Down, as on the terminal, so it scrolls a list.
      return Key::of(event.wheel_up ? KeyName::up : KeyName::down);
    case Kind::press:
      if (event.buttons != left_button && event.buttons != right_button) {
        return std::nullopt;
      }
      return pointer_key(KeyName::mouse_click, event.x_px, event.y_px, event.buttons);
    case Kind::release: {
      // Let go anywhere, even beside the screen, the button ends what its press began.
      std::optional<Key> release =
          pointer_key(KeyName::mouse_release, event.x_px, event.y_px, event.buttons);
      return release ? release : Key::release(0, 0, event.buttons);
    }
    case Kind::motion:
      // Without a button held only the last of a burst of moves counts: the pointer goes
      // straight there. With one held each is a place the drag passed.
      if (event.buttons == 0 && screen_->system().events().motion_queued()) {
        return std::nullopt;
      }
      return pointer_key(KeyName::mouse_move, event.x_px, event.y_px, event.buttons);
    case Kind::resized:
      screen_->follow_resize(event.width_px, event.height_px);
      return std::nullopt;
    case Kind::none:
      break;
  }
  return std::nullopt;
}

std::optional<Key> WindowFrontEnd::poll_key() {
  end_if_ended();
  if (pending_keys_.empty()) {
    screen_->system().events().pump();
  }
  return queued_key();
}

// The keys of the events already taken from the display, without asking it for more. The
// signals that end the program are looked at between events, so no backlog holds an end back.
std::optional<Key> WindowFrontEnd::queued_key() {
  end_if_ended();
  if (!pending_keys_.empty()) {
    const Key key = pending_keys_.front();
    pending_keys_.pop_front();
    return key;
  }
  while (const std::optional<window::WindowEvent> event = screen_->system().events().next_event()) {
    if (auto key = handle(*event)) {
      return key;
    }
    end_if_ended();
  }
  end_if_ended();
  return std::nullopt;
}

// After a move of the pointer the display is not asked for events again before its next
// refresh: the moves in between come at once and count as one, so a pointer in motion wakes
// the program once a frame rather than once an event.
// Any other key goes to the program with the window showing all the program has set: a pointer
// frame held back for the refresh is drawn first, since the program may not wait again for a
// long while and the pointer would stand where it was until then.
Key WindowFrontEnd::after_key(Key key, std::int64_t time_ms, const Video& video,
                              const Mouse& mouse) {
  if (key.name == KeyName::mouse_move) {
    motion_quiet_until_ms_ = time_ms + screen_->system().clock().refresh_interval_ms();
  } else {
    refresh(video, mouse, time_ms, false);
  }
  return key;
}

// Until the cursor's phase turns, the caption's message is over or a pointer frame is due,
// whichever comes first; -1 to sleep until an event.
int WindowFrontEnd::wait_timeout_ms(const Video& video, std::optional<std::int64_t> frame_due_ms,
                                    std::int64_t time_ms) const {
  std::optional<std::int64_t> timeout = frame_due_ms;
  const auto sooner = [&](std::int64_t ms) { timeout = timeout ? std::min(*timeout, ms) : ms; };
  if (cursor_blinks(video)) {
    sooner(blink_half_period_ms - time_ms % blink_half_period_ms);
  }
  if (caption_until_ms_) {
    sooner(std::max<std::int64_t>(*caption_until_ms_ - time_ms, 0));
  }
  return timeout ? static_cast<int>(std::max<std::int64_t>(*timeout, 1)) : -1;
}

Key WindowFrontEnd::wait_key(const Video& video, const Mouse& mouse) {
  for (;;) {
    const std::int64_t time_ms = now_ms();
    restore_caption(time_ms);
    const std::optional<std::int64_t> frame_due_ms = refresh(video, mouse, time_ms, true);
    if (auto key = queued_key()) {
      return after_key(*key, time_ms, video, mouse);
    }
    if (time_ms < motion_quiet_until_ms_) {
      screen_->system().clock().sleep_ms(static_cast<int>(motion_quiet_until_ms_ - time_ms));
      screen_->system().events().pump();
      continue;
    }
    // Looks at the signals that end the program at least ten times a second.
    const int timeout_ms = wait_timeout_ms(video, frame_due_ms, time_ms);
    const std::optional<window::WindowEvent> event = screen_->system().events().wait_event(
        timeout_ms < 0 ? end_look_interval_ms : std::min(timeout_ms, end_look_interval_ms));
    end_if_ended();
    if (event) {
      if (auto key = handle(*event)) {
        return after_key(*key, now_ms(), video, mouse);
      }
    }
  }
}

void WindowFrontEnd::tone(int /*frequency_hz*/, int /*duration_ms*/) {
  screen_->system().chrome().flash();
}

void WindowFrontEnd::screenshot() {
  const std::string message = take_screenshot();
  screen_->system().chrome().set_caption(message.empty() ? title_ : title_ + " - " + message);
  caption_until_ms_ = now_ms() + caption_message_ms;
}

void WindowFrontEnd::restore_caption(std::int64_t time_ms) {
  if (caption_until_ms_ && time_ms >= *caption_until_ms_) {
    screen_->system().chrome().set_caption(title_);
    caption_until_ms_.reset();
  }
}

picture::Picture WindowFrontEnd::window_pixels() {
  return screen_->system().test_hooks().read_back();
}

const window::WindowLayout& WindowFrontEnd::layout() const {
  return screen_->layout();
}

std::string WindowFrontEnd::caption() const {
  return screen_->system().test_hooks().caption();
}

std::uint32_t WindowFrontEnd::window_id() const {
  return screen_->system().test_hooks().window_id();
}

}  // namespace pc
