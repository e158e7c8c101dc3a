#pragma once

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace window_testing {

// The window tests on SDL run on its offscreen video driver: no display needed.
inline void use_offscreen_video() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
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

}  // namespace window_testing
