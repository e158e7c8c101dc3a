#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"
#include "pc/headless/script_parser.h"
#include "pc/key.h"
#include "pc/window/window_keys.h"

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

// A move of the pointer with the buttons of SDL's mask (SDL_BUTTON_LMASK ...) held.
inline void push_motion(int x_px, int y_px, std::uint32_t held = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x_px;
  event.motion.y = y_px;
  event.motion.state = held;
  SDL_PushEvent(&event);
}

// A button (SDL_BUTTON_LEFT ...) going down, or up.
inline void push_button(int x_px, int y_px, std::uint8_t button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x_px;
  event.button.y = y_px;
  SDL_PushEvent(&event);
}

inline void push_click(int x_px, int y_px) {
  push_button(x_px, y_px, SDL_BUTTON_LEFT, true);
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
  keycodes.reserve(SDL_NUM_SCANCODES + 128);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    keycodes.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
  }
  for (SDL_Keycode ascii = 0; ascii < 128; ++ascii) {
    keycodes.push_back(ascii);
  }
  return keycodes;
}

// Presses the window system's key (plain or with Shift) that the window turns into this PC key.
inline void push_named_key(const pc::Key& key) {
  for (const std::uint16_t modifiers : {std::uint16_t{KMOD_NONE}, std::uint16_t{KMOD_LSHIFT}}) {
    for (const SDL_Keycode keycode : all_keycodes()) {
      if (pc::window::input_of_key(keycode, modifiers) ==
          pc::window::WindowInput{pc::window::WindowInputKind::key, key}) {
        push_key(keycode, modifiers);
        return;
      }
    }
  }
  ADD_FAILURE() << "no key of the window types " << pc::describe_key(key);
}

// A key script (the syntax of --keys) typed into the window: characters as text events, the
// named keys as the window system's keys for them.
inline void push_script(std::string_view script) {
  const pc::ParsedScript parsed = pc::parse_script(script);
  ASSERT_FALSE(parsed.error) << pc::describe_error(*parsed.error);
  for (const pc::ScriptStep& step : parsed.steps) {
    ASSERT_EQ(step.kind, pc::StepKind::key) << "the window takes keys only";
    if (step.key.name == pc::KeyName::character) {
      push_text(pc::cp437_to_utf8(std::string(1, static_cast<char>(step.key.code))));
    } else {
      push_named_key(step.key);
    }
  }
}

}  // namespace window_testing
