#include "pc/window/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "pc/mouse.h"
#include "pc/pointer_overlay.h"
#include "pc/program_exit.h"
#include "pc/video.h"
#include "pc/window/window_connection.h"
#include "pc/window/window_keys.h"
#include "pc/window/window_screen.h"

namespace pc {
namespace {

// The longest sleep between two looks at the signals that end the program and at the X
// connection.
constexpr int end_look_interval_ms = 100;

std::int64_t now_ms() {
  return static_cast<std::int64_t>(SDL_GetTicks64());
}

// SDL's button mask as the mouse driver's buttons.
std::uint8_t buttons_of(std::uint32_t sdl_buttons) {
  std::uint8_t buttons = 0;
  buttons |= (sdl_buttons & SDL_BUTTON_LMASK) != 0 ? left_button : 0;
  buttons |= (sdl_buttons & SDL_BUTTON_RMASK) != 0 ? right_button : 0;
  buttons |= (sdl_buttons & SDL_BUTTON_MMASK) != 0 ? middle_button : 0;
  return buttons;
}

bool cursor_blinks(const Video& video) {
  return !video.mode().graphics && video.cursor_visible();
}

// A signal noted, or the display gone, ends the program as a hang-up or interrupt does.
void end_if_ended() {
  end_if_signalled();
  if (window::connection_lost()) {
    end_abruptly(hung_up_status);
  }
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

void WindowFrontEnd::refresh(const Video& video, const Mouse& mouse, std::int64_t time_ms) {
  const bool lit = (time_ms / blink_half_period_ms) % 2 == 0 || !cursor_blinks(video);
  if (has_frame_ && generation_shown_ == video.generation() &&
      mouse_generation_shown_ == mouse.generation() && lit == cursor_lit_shown_) {
    return;
  }
  picture::render_picture(with_pointer(video, mouse), picture::PictureOptions{lit}, picture_);
  screen_->show(picture_);
  generation_shown_ = video.generation();
  mouse_generation_shown_ = mouse.generation();
  cursor_lit_shown_ = lit;
  pointer_shown_ = mouse.shown();
  has_frame_ = true;
  int x_px = 0;
  int y_px = 0;
  SDL_GetMouseState(&x_px, &y_px);
  follow_host_pointer(x_px, y_px);
}

// The host's pointer is hidden over the screen while the emulated one stands for it.
void WindowFrontEnd::follow_host_pointer(int window_x_px, int window_y_px) {
  const bool hide =
      pointer_shown_ && window::screen_point_at(screen_->layout(), window_x_px, window_y_px);
  if (hide != host_pointer_hidden_) {
    screen_->show_host_pointer(!hide);
    host_pointer_hidden_ = hide;
  }
}

// A move or click of the host's pointer as a key for the machine's mouse: the exact pixel in
// graphics modes, the cell in text modes; nothing beside the screen.
std::optional<Key> WindowFrontEnd::pointer_key(KeyName name, int window_x_px, int window_y_px,
                                               std::uint32_t sdl_buttons) {
  follow_host_pointer(window_x_px, window_y_px);
  const auto point = window::screen_point_at(screen_->layout(), window_x_px, window_y_px);
  if (!point || !has_frame_) {
    return std::nullopt;
  }
  Key key = Key::move(point->y_px / picture_.cell_height_px + 1,
                      point->x_px / picture_.cell_width_px + 1, buttons_of(sdl_buttons));
  key.name = name;
  if (graphics_shown_) {
    key.x_px = point->x_px;
    key.y_px = point->y_px;
  }
  return key;
}

std::optional<Key> WindowFrontEnd::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The close button: the keyboard ends the program, or asks it first while the program
      // holds work it would lose (pc/program_exit.h).
      return Key::of(KeyName::close);
    case SDL_KEYDOWN: {
      const window::WindowInput input =
          window::input_of_key(event.key.keysym.sym, event.key.keysym.mod);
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
    case SDL_TEXTINPUT:
      if (std::exchange(text_is_alt_key_, false)) {
        return std::nullopt;  // the letter of an Alt key, already handed over
      }
      return window::key_of_text(event.text.text);
    case SDL_MOUSEWHEEL:
      // Turned, it is Up or Down, as on the terminal, so it scrolls a list.
      if (event.wheel.y == 0) {
        return std::nullopt;
      }
      return Key::of((event.wheel.y > 0) != (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                         ? KeyName::up
                         : KeyName::down);
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
        return std::nullopt;
      }
      return pointer_key(KeyName::mouse_click, event.button.x, event.button.y,
                         SDL_BUTTON(event.button.button));
    case SDL_MOUSEBUTTONUP: {
      // Let go anywhere, even beside the screen, the button ends what its press began.
      const std::uint32_t button = SDL_BUTTON(event.button.button);
      std::optional<Key> release =
          pointer_key(KeyName::mouse_release, event.button.x, event.button.y, button);
      return release ? release : Key::release(0, 0, buttons_of(button));
    }
    case SDL_MOUSEMOTION: {
      // Without a button held only the last of a burst of moves counts: the pointer goes
      // straight there. With one held each is a place the drag passed.
      SDL_Event later;
      if (event.motion.state == 0 &&
          SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
        return std::nullopt;
      }
      return pointer_key(KeyName::mouse_move, event.motion.x, event.motion.y, event.motion.state);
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

std::optional<Key> WindowFrontEnd::poll_key() {
  end_if_ended();
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    if (auto key = handle(event)) {
      return key;
    }
  }
  end_if_ended();
  return std::nullopt;
}

Key WindowFrontEnd::wait_key(const Video& video, const Mouse& mouse) {
  graphics_shown_ = video.mode().graphics;
  for (;;) {
    refresh(video, mouse, now_ms());
    if (auto key = poll_key()) {
      return *key;
    }
    SDL_Event event;
    int wait_ms = end_look_interval_ms;
    if (cursor_blinks(video)) {
      // Wakes when the cursor's phase turns, twice a second, and otherwise sleeps.
      const auto until_blink_ms = blink_half_period_ms - now_ms() % blink_half_period_ms;
      wait_ms = std::min(wait_ms, static_cast<int>(until_blink_ms));
    }
    const int got = SDL_WaitEventTimeout(&event, wait_ms);
    end_if_ended();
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

std::string WindowFrontEnd::caption() const {
  return screen_->caption();
}

}  // namespace pc
