#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>

#include "event_injector.h"

namespace window_testing {
namespace {

class SdlEventInjector final : public EventInjector {
 public:
  explicit SdlEventInjector(std::uint32_t window_id) : window_id_(window_id) {}

  // With Alt a letter also comes as text, as SDL's drivers send it.
  void key(SDL_Keycode keycode, std::uint16_t modifiers) override {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    if ((modifiers & KMOD_ALT) != 0 && keycode >= 'a' && keycode <= 'z') {
      const char letter = static_cast<char>(keycode);
      text(std::string_view(&letter, 1));
    }
  }

  void text(std::string_view utf8) override {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    utf8.copy(event.text.text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
  }

  void motion(int x_px, int y_px, std::uint32_t held) override {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x_px;
    event.motion.y = y_px;
    event.motion.state = held;
    SDL_PushEvent(&event);
  }

  void button(int x_px, int y_px, std::uint8_t button, bool down) override {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x_px;
    event.button.y = y_px;
    SDL_PushEvent(&event);
  }

  void wheel(int turn) override {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = turn;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
  }

  void close() override {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }

  void resize(int width_px, int height_px) override {
    SDL_SetWindowSize(SDL_GetWindowFromID(window_id_), width_px, height_px);
  }

  std::optional<bool> host_pointer_hidden() override {
    return SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
  }

  // The offscreen window is there from the start.
  void wait_shown() override {}

  // A pushed event is in SDL's queue at once.
  void settle() override {}

 private:
  std::uint32_t window_id_;
};

}  // namespace

std::unique_ptr<EventInjector> sdl_event_injector(std::uint32_t window_id) {
  return std::make_unique<SdlEventInjector>(window_id);
}

}  // namespace window_testing
