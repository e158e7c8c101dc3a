#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "pc/key.h"
#include "pc/key_script.h"

namespace window_testing {

// Every window test runs on SDL's offscreen video driver: no display needed.
inline void use_offscreen_video() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

inline void push_key(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

inline void push_text(std::string_view text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  text.copy(event.text.text, sizeof(event.text.text) - 1);
  SDL_PushEvent(&event);
}

inline void push_motion(int x_px, int y_px) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x_px;
  event.motion.y = y_px;
  SDL_PushEvent(&event);
}

inline void push_click(int x_px, int y_px) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = x_px;
  event.button.y = y_px;
  SDL_PushEvent(&event);
}

inline void push_wheel(int turn) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = turn;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

inline void push_close() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// Every key of the window system, as SDL's scan codes name them.
inline std::vector<SDL_Keycode> all_keycodes() {
  std::vector<SDL_Keycode> keycodes;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    keycodes.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
  }
  for (SDL_Keycode ascii = 0; ascii < 128; ++ascii) {
    keycodes.push_back(ascii);
  }
  return keycodes;
}

// A key script typed into the window: characters as text events, the named keys as the
// window system's keys for them.
inline void push_script(std::string_view script) {
  for (const pc::Key& key : pc::parse_key_script(script).keys) {
    switch (key.name) {
      case pc::KeyName::character: {
        const char text[2] = {static_cast<char>(key.code), '\0'};
        push_text(text);
        break;
      }
      case pc::KeyName::escape:
        push_key(SDLK_ESCAPE);
        break;
      case pc::KeyName::enter:
        push_key(SDLK_RETURN);
        break;
      case pc::KeyName::tab:
        push_key(SDLK_TAB);
        break;
      case pc::KeyName::back_tab:
        push_key(SDLK_TAB, KMOD_LSHIFT);
        break;
      case pc::KeyName::up:
        push_key(SDLK_UP);
        break;
      case pc::KeyName::down:
        push_key(SDLK_DOWN);
        break;
      case pc::KeyName::left:
        push_key(SDLK_LEFT);
        break;
      case pc::KeyName::right:
        push_key(SDLK_RIGHT);
        break;
      case pc::KeyName::f1:
        push_key(SDLK_F1);
        break;
      case pc::KeyName::f10:
        push_key(SDLK_F10);
        break;
      default:
        push_key(SDLK_UNKNOWN);
        break;
    }
  }
}

}  // namespace window_testing
