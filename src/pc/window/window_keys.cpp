/*
 * Translates SDL's key presses and text into PC keys. A press is looked up here and then handed to
 * input_of_pressed, which weighs the modifiers; typed characters take the other path, from UTF-8
 * through Unicode to a code page 437 byte.
 */
#include "pc/window/window_keys.h"

#include <array>
#include <utility>

#include "pc/cp437.h"

namespace pc::window {
namespace {

// The size must equal the number of rows: a larger one adds zeroed pairs, and their code 0 would
// match SDLK_UNKNOWN.
constexpr std::array<std::pair<SDL_Keycode, KeyName>, 25> named_keys{{
    {SDLK_ESCAPE, KeyName::escape},
    {SDLK_RETURN, KeyName::enter},
    {SDLK_KP_ENTER, KeyName::enter},
    {SDLK_TAB, KeyName::tab},
    {SDLK_BACKSPACE, KeyName::backspace},
    {SDLK_UP, KeyName::up},
    {SDLK_DOWN, KeyName::down},
    {SDLK_RIGHT, KeyName::right},
    {SDLK_LEFT, KeyName::left},
    {SDLK_F1, KeyName::f1},
    {SDLK_F2, KeyName::f2},
    {SDLK_F3, KeyName::f3},
    {SDLK_F4, KeyName::f4},
    {SDLK_F5, KeyName::f5},
    {SDLK_F6, KeyName::f6},
    {SDLK_F7, KeyName::f7},
    {SDLK_F8, KeyName::f8},
    {SDLK_F9, KeyName::f9},
    {SDLK_F10, KeyName::f10},
    {SDLK_PAGEUP, KeyName::page_up},
    {SDLK_PAGEDOWN, KeyName::page_down},
    {SDLK_HOME, KeyName::home},
    {SDLK_END, KeyName::end},
    {SDLK_INSERT, KeyName::insert},
    {SDLK_DELETE, KeyName::del},
}};

}  // namespace

WindowInput input_of_key(SDL_Keycode key, std::uint16_t modifiers) {
  PressedKey pressed;
  for (const auto& [code, name] : named_keys) {
    if (code == key) {
      pressed.name = name;
    }
  }
  // SDL's letter keycodes are the lowercase ASCII values, with Shift held too, so the cast yields
  // 'a' to 'z' directly; other keys keep letter 0.
  if (key >= SDLK_a && key <= SDLK_z) {
    pressed.letter = static_cast<char>(key);
  }
  pressed.screenshot = key == SDLK_F12;
  // The letter's text event follows an Alt key, and is not a key.
  return input_of_pressed(pressed,
                          KeyModifiers{.shift = (modifiers & KMOD_SHIFT) != 0,
                                       .ctrl = (modifiers & KMOD_CTRL) != 0,
                                       .alt = (modifiers & KMOD_LALT) != 0},
                          WindowInputKind::alt_key);
}

// Only the first code point is read, and the rest of the text is dropped. Text that does not
// decode, or a character without a code page 437 equivalent, gives no key.
std::optional<Key> key_of_text(std::string_view utf8) {
  std::size_t at = 0;
  const std::optional<char32_t> code_point = read_utf8(utf8, at);
  if (!code_point) {
    return std::nullopt;
  }
  const auto code = unicode_to_cp437(*code_point);
  if (!code) {
    return std::nullopt;
  }
  return Key::character(*code);
}

}  // namespace pc::window
