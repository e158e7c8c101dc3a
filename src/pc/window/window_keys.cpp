#include "pc/window/window_keys.h"

#include <array>
#include <utility>

#include "pc/cp437.h"

namespace pc::window {
namespace {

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

constexpr std::array<std::pair<SDL_Keycode, KeyName>, 4> shifted_arrows{{
    {SDLK_UP, KeyName::shift_up},
    {SDLK_DOWN, KeyName::shift_down},
    {SDLK_RIGHT, KeyName::shift_right},
    {SDLK_LEFT, KeyName::shift_left},
}};

}  // namespace

WindowInput input_of_key(SDL_Keycode key, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool alt = (modifiers & KMOD_LALT) != 0;
  if (ctrl && key == SDLK_c) {
    return {WindowInputKind::interrupt, {}};
  }
  if (key == SDLK_F12) {
    return {WindowInputKind::screenshot, {}};
  }
  if (key == SDLK_TAB && shift) {
    return {WindowInputKind::key, Key::of(KeyName::back_tab)};
  }
  if (shift) {
    for (const auto& [code, name] : shifted_arrows) {
      if (code == key) {
        return {WindowInputKind::key, Key::of(name)};
      }
    }
  }
  for (const auto& [code, name] : named_keys) {
    if (code == key) {
      return {WindowInputKind::key, Key::of(name)};
    }
  }
  // Ctrl with a letter too (the letter's text event does not come).
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {WindowInputKind::key, Key::with_ctrl(static_cast<std::uint8_t>(key - 'a' + 'A'))};
  }
  // Alt with a letter is a key of its own, as on the terminal; its text event is not a key.
  // Only the left Alt: the right one is AltGr on many keyboards, which types characters.
  if (alt && !ctrl && key >= SDLK_a && key <= SDLK_z) {
    const auto letter = static_cast<std::uint8_t>(key);
    return {WindowInputKind::alt_key, Key::with_alt(shift ? letter - 'a' + 'A' : letter)};
  }
  return {};
}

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
