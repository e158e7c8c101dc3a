#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "pc/key.h"

namespace window_testing {

// The user's side of a window under test: keys, text, the pointer, the window manager's close
// and resize, sent to the window as its own window system would deliver them. Keys, buttons
// and modifiers are named as SDL names them (SDLK_..., KMOD_..., SDL_BUTTON_...), for every
// system alike.
class EventInjector {
 public:
  virtual ~EventInjector() = default;

  // A key pressed with modifiers held (KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT).
  virtual void key(SDL_Keycode keycode, std::uint16_t modifiers = KMOD_NONE) = 0;
  // Characters typed (UTF-8), each as the keyboard's layout types it.
  virtual void text(std::string_view utf8) = 0;
  // A move of the pointer with the buttons of SDL's mask (SDL_BUTTON_LMASK ...) held.
  virtual void motion(int x_px, int y_px, std::uint32_t held = 0) = 0;
  // A button (SDL_BUTTON_LEFT ...) going down, or up.
  virtual void button(int x_px, int y_px, std::uint8_t button, bool down) = 0;
  // The wheel turned up (positive) or down.
  virtual void wheel(int turn) = 0;
  // The window manager's close button.
  virtual void close() = 0;
  // The user sizes the window.
  virtual void resize(int width_px, int height_px) = 0;
  // Whether the window hides the host's pointer over it; none where the system cannot tell
  // without events of its own.
  virtual std::optional<bool> host_pointer_hidden() = 0;
  // Returns once the window is on the screen, as a user waits for it before typing: what is
  // sent from then on comes after its first expose.
  virtual void wait_shown() = 0;
  // Returns once all that was sent is with the window's system: its next look takes it all.
  virtual void settle() = 0;

  void click(int x_px, int y_px) { button(x_px, y_px, SDL_BUTTON_LEFT, true); }
  // Presses the key (plain or with Shift) that the window turns into this PC key.
  void named_key(const pc::Key& key);
  // A key script (the syntax of --keys) typed into the window: characters as text, the named
  // keys as the keys for them.
  void script(std::string_view script);
};

// Events pushed into SDL's queue, as SDL's drivers put them there.
std::unique_ptr<EventInjector> sdl_event_injector(std::uint32_t window_id);
// Events sent to the X window (XSendEvent) through a connection of the injector's own to
// DISPLAY; null when it cannot be opened.
std::unique_ptr<EventInjector> x11_event_injector(std::uint32_t window_id);

// Xlib reads a client's keyboard layout once: before a window connects to DISPLAY, the Latin-1
// characters its layout lacks get free key codes, as a layout with them would have, so that
// text() can type them. False when the display cannot be opened.
bool add_x11_latin1_keys();

}  // namespace window_testing
