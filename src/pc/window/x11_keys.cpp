/*
 * Turns X keysyms into the program's keys in two independent ways. One takes the keysym without
 * Shift plus the modifiers and describes the pressed key by name, letter or screenshot mark,
 * leaving the final choice to input_of_pressed. The other takes the keysym the layout gives and
 * finds its character by way of Unicode and code page 437.
 */
#include "pc/window/x11_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

#include "pc/cp437.h"

namespace pc::window {
namespace {

// The count must match the list: with fewer entries, the rest would be zero pairs that match
// keysym 0.
constexpr std::array<std::pair<unsigned long, KeyName>, 36> named_keys{{
    {XK_Escape, KeyName::escape},
    {XK_Return, KeyName::enter},
    {XK_KP_Enter, KeyName::enter},
    {XK_Tab, KeyName::tab},
    {XK_BackSpace, KeyName::backspace},
    {XK_Up, KeyName::up},
    {XK_Down, KeyName::down},
    {XK_Right, KeyName::right},
    {XK_Left, KeyName::left},
    {XK_F1, KeyName::f1},
    {XK_F2, KeyName::f2},
    {XK_F3, KeyName::f3},
    {XK_F4, KeyName::f4},
    {XK_F5, KeyName::f5},
    {XK_F6, KeyName::f6},
    {XK_F7, KeyName::f7},
    {XK_F8, KeyName::f8},
    {XK_F9, KeyName::f9},
    {XK_F10, KeyName::f10},
    {XK_Prior, KeyName::page_up},
    {XK_Next, KeyName::page_down},
    {XK_Home, KeyName::home},
    {XK_End, KeyName::end},
    {XK_Insert, KeyName::insert},
    {XK_Delete, KeyName::del},
    // The keypad without Num Lock.
    {XK_KP_Up, KeyName::up},
    {XK_KP_Down, KeyName::down},
    {XK_KP_Right, KeyName::right},
    {XK_KP_Left, KeyName::left},
    {XK_KP_Prior, KeyName::page_up},
    {XK_KP_Next, KeyName::page_down},
    {XK_KP_Home, KeyName::home},
    {XK_KP_End, KeyName::end},
    {XK_KP_Insert, KeyName::insert},
    {XK_KP_Delete, KeyName::del},
    {XK_ISO_Left_Tab, KeyName::back_tab},
}};

// Keysyms of Unicode characters carry the code point under this bit.
constexpr unsigned long unicode_keysym_bit = 0x01000000UL;

}  // namespace

WindowInput input_of_keysym(unsigned long keysym, KeyModifiers modifiers) {
  PressedKey pressed;
  // A keysym not in the table leaves the name at its default.
  for (const auto& [code, name] : named_keys) {
    if (code == keysym) {
      pressed.name = name;
    }
  }
  // Lower case is enough, since the keysym comes without Shift.
  if (keysym >= XK_a && keysym <= XK_z) {
    pressed.letter = static_cast<char>('a' + (keysym - XK_a));
  }
  pressed.screenshot = keysym == XK_F12;
  // X sends no text for an Alt key: it is a key.
  return input_of_pressed(pressed, modifiers, WindowInputKind::key);
}

std::optional<Key> key_of_keysym(unsigned long keysym) {
  char32_t code_point = 0;
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
    code_point = static_cast<char32_t>(keysym);  // Latin-1 keysyms are their code points
  } else if ((keysym & 0xFF000000UL) == unicode_keysym_bit) {
    // The low 24 bits are the code point: 0x01002592 gives 0x2592.
    code_point = static_cast<char32_t>(keysym & 0x00FFFFFFUL);
  } else if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    code_point = static_cast<char32_t>('0' + (keysym - XK_KP_0));
  } else {
    return std::nullopt;
  }
  const auto code = unicode_to_cp437(code_point);
  // Codes below 0x20 are not taken as typed characters, even when the conversion finds one.
  if (!code || *code < 0x20) {
    return std::nullopt;
  }
  return Key::character(*code);
}

}  // namespace pc::window
