#include "pc/window/window_front_end.h"

#include <SDL.h>

#include <csignal>
#include <utility>

#include "pc/program_exit.h"
#include "pc/video.h"
#include "pc/window/window_keys.h"
#include "pc/window/window_screen.h"

namespace pc {
namespace {

constexpr int interrupted_status = 130;  // as a shell reports a program ended by Ctrl-C
constexpr int hung_up_status = 128 + SIGHUP;

std::int64_t now_ms() {
  return static_cast<std::int64_t>(SDL_GetTicks64());
}

bool cursor_blinks(const Video& video) {
  return !video.mode().graphics && video.cursor_visible();
}

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const std::string& title, std::string& error) {
  std::unique_ptr<window::WindowScreen> screen = window::WindowScreen::open(title, error);
  if (!screen) {
    return nullptr;
  }
  std::unique_ptr<WindowFrontEnd> front_end(new WindowFrontEnd(std::move(screen)));
  front_end->title_ = title;
  return front_end;
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<window::WindowScreen> screen)
    : screen_(std::move(screen)) {}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::refresh(const Video& video, std::int64_t time_ms) {
  const bool lit = (time_ms / blink_half_period_ms) % 2 == 0 || !cursor_blinks(video);
  if (has_frame_ && generation_shown_ == video.generation() && lit == cursor_lit_shown_) {
    return;
  }
  // The emulated pointer is drawn over the screen here once the machine has one.
  picture::render_picture(video, picture::PictureOptions{lit}, picture_);
  screen_->show(picture_);
  generation_shown_ = video.generation();
  cursor_lit_shown_ = lit;
  has_frame_ = true;
}

std::optional<Key> WindowFrontEnd::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{hung_up_status};
    case SDL_KEYDOWN: {
      const window::WindowInput input =
          window::input_of_key(event.key.keysym.sym, event.key.keysym.mod);
      if (input.kind == window::WindowInputKind::interrupt) {
        throw ProgramExit{interrupted_status};
      }
      if (input.kind == window::WindowInputKind::screenshot) {
        screenshot();
      }
      if (input.kind == window::WindowInputKind::key) {
        return input.key;
      }
      return std::nullopt;
    }
    case SDL_TEXTINPUT:
      return window::key_of_text(event.text.text);
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT || !has_frame_) {
        return std::nullopt;
      }
      const auto point = window::screen_point_at(screen_->layout(), event.button.x, event.button.y);
      if (!point) {
        return std::nullopt;
      }
      return Key::click(point->y_px / picture_.cell_height_px + 1,
                        point->x_px / picture_.cell_width_px + 1);
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        screen_->follow_resize();
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Key> WindowFrontEnd::drain_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    if (auto key = handle(event)) {
      return key;
    }
  }
  return std::nullopt;
}

std::optional<Key> WindowFrontEnd::poll_key() {
  return drain_events();
}

Key WindowFrontEnd::wait_key(const Video& video) {
  for (;;) {
    refresh(video, now_ms());
    if (auto key = drain_events()) {
      return *key;
    }
    SDL_Event event;
    int got = 0;
    if (cursor_blinks(video)) {
      // Wakes when the cursor's phase turns, twice a second, and otherwise sleeps.
      const auto until_blink_ms = blink_half_period_ms - now_ms() % blink_half_period_ms;
      got = SDL_WaitEventTimeout(&event, static_cast<int>(until_blink_ms));
    } else {
      got = SDL_WaitEvent(&event);
    }
    if (got == 1) {
      if (auto key = handle(event)) {
        return *key;
      }
    }
  }
}

void WindowFrontEnd::tone(int /*frequency_hz*/, int /*duration_ms*/) {
  screen_->flash();
}

void WindowFrontEnd::screenshot() {
  const std::string message = take_screenshot();
  screen_->set_caption(message.empty() ? title_ : title_ + " - " + message);
}

picture::Picture WindowFrontEnd::window_pixels() {
  return screen_->read_back();
}

const window::WindowLayout& WindowFrontEnd::layout() const {
  return screen_->layout();
}

}  // namespace pc

namespace pc {

std::string WindowFrontEnd::caption() const {
  return screen_->caption();
}

}  // namespace pc
