/*
 * Reduces a pressed key and its modifiers to one WindowInput by tests in a fixed order, where the
 * first match decides: Ctrl-C, screenshot, named key, Ctrl letter, Alt letter. What matches none
 * of them comes back with the default kind, none.
 */
#include "pc/window/window_input.h"

namespace pc::window {
namespace {

std::optional<KeyName> shifted(KeyName name) {
  switch (name) {
    case KeyName::tab:
      return KeyName::back_tab;
    case KeyName::up:
      return KeyName::shift_up;
    case KeyName::down:
      return KeyName::shift_down;
    case KeyName::right:
      return KeyName::shift_right;
    case KeyName::left:
      return KeyName::shift_left;
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowInput input_of_pressed(const PressedKey& key, KeyModifiers modifiers,
                             WindowInputKind alt_letter_kind) {
  const bool letter = key.letter >= 'a' && key.letter <= 'z';
  // Tested before Alt is looked at, so Ctrl-Alt-C interrupts too, while other letters with both
  // held give none.
  if (modifiers.ctrl && key.letter == 'c') {
    return {WindowInputKind::interrupt, {}};
  }
  if (key.screenshot) {
    return {WindowInputKind::screenshot, {}};
  }
  if (key.name) {
    const std::optional<KeyName> with_shift = modifiers.shift ? shifted(*key.name) : std::nullopt;
    return {WindowInputKind::key, Key::of(with_shift.value_or(*key.name))};
  }
  // Meaningful only when letter is true: without a letter, 0 - 'a' wraps to 159. For 'd' it is 3,
  // so Alt-Shift-D gives 'A' + 3 = 'D'.
  const auto offset = static_cast<std::uint8_t>(key.letter - 'a');
  // Ctrl with a letter too (no text comes for it).
  if (modifiers.ctrl && !modifiers.alt && letter) {
    return {WindowInputKind::key, Key::with_ctrl(static_cast<std::uint8_t>('A' + offset))};
  }
  // Alt with a letter is a key of its own, as on the terminal.
  if (modifiers.alt && !modifiers.ctrl && letter) {
    const auto base = static_cast<std::uint8_t>(modifiers.shift ? 'A' : 'a');
    return {alt_letter_kind, Key::with_alt(static_cast<std::uint8_t>(base + offset))};
  }
  return {};
}

}  // namespace pc::window
