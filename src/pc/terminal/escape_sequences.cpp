// Escape sequences of xterm, VT220, rxvt, the Linux console, tmux and screen.
#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/mouse.h"
#include "pc/terminal/input_scan.h"

namespace pc::terminal {
namespace {

// A sequence still without its final byte at this length is noise: it is dropped at once.
constexpr std::size_t sequence_length_max = 32;
// The same for a string (a graphics answer), which may carry a message.
constexpr std::size_t string_length_max = 512;
// Mouse coordinates beyond this are clamped; no screen is that large.
constexpr int coordinate_max = 9999;

struct NumberedKey {
  int number;
  KeyName name;
};

// CSI number ~ (and rxvt's ^ $ @ for the same keys with Ctrl or Shift held).
constexpr std::array<NumberedKey, 18> tilde_keys{{
    {1, KeyName::home},
    {2, KeyName::insert},
    {3, KeyName::del},
    {4, KeyName::end},
    {5, KeyName::page_up},
    {6, KeyName::page_down},
    {7, KeyName::home},
    {8, KeyName::end},
    {11, KeyName::f1},
    {12, KeyName::f2},
    {13, KeyName::f3},
    {14, KeyName::f4},
    {15, KeyName::f5},
    {17, KeyName::f6},
    {18, KeyName::f7},
    {19, KeyName::f8},
    {20, KeyName::f9},
    {21, KeyName::f10},
}};

// The final letter of CSI and SS3 sequences; parameters only say which modifiers were held.
std::optional<KeyName> letter_key(char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':  // rxvt with Shift (CSI) or Ctrl (SS3)
      return KeyName::up;
    case 'B':
    case 'b':
      return KeyName::down;
    case 'C':
    case 'c':
      return KeyName::right;
    case 'D':
    case 'd':
      return KeyName::left;
    case 'H':
      return KeyName::home;
    case 'F':
      return KeyName::end;
    case 'Z':
      return KeyName::back_tab;
    case 'P':
      return KeyName::f1;
    case 'Q':
      return KeyName::f2;
    case 'R':
      return KeyName::f3;
    case 'S':
      return KeyName::f4;
    default:
      return std::nullopt;
  }
}

constexpr unsigned char escape_byte = 0x1b;

bool is_printable(char byte) {
  return byte >= ' ' && byte <= '~';
}
bool is_parameter(char byte) {
  return byte >= 0x30 && byte <= 0x3f;
}
bool is_intermediate(char byte) {
  return byte >= 0x20 && byte <= 0x2f;
}
bool is_final(char byte) {
  return byte >= 0x40 && byte <= 0x7e;
}
bool is_tilde_final(char byte) {
  return byte == '~' || byte == '^' || byte == '$' || byte == '@';
}

// The parameters of a sequence as numbers: "1;5" gives 1 and 5; missing ones are 0.
std::array<int, 3> numbers_of(std::string_view parameters) {
  std::array<int, 3> numbers{};
  std::size_t index = 0;
  for (char byte : parameters) {
    if (byte == ';') {
      if (++index == numbers.size()) {
        break;
      }
    } else if (byte >= '0' && byte <= '9') {
      int& number = numbers.at(index);
      number = number > coordinate_max ? number : number * 10 + (byte - '0');
    }
  }
  return numbers;
}

// An arrow with Shift held: xterm's CSI 1;2A (the modifier parameter less one has bit 0 set),
// rxvt's CSI a. Other keys keep their name whatever was held.
KeyName with_shift(KeyName name, char introducer, std::string_view parameters, char final_byte) {
  constexpr std::array<std::pair<KeyName, KeyName>, 4> shifted = {{
      {KeyName::up, KeyName::shift_up},
      {KeyName::down, KeyName::shift_down},
      {KeyName::right, KeyName::shift_right},
      {KeyName::left, KeyName::shift_left},
  }};
  const std::array<int, 3> numbers = numbers_of(parameters);
  const bool xterm_shift = numbers[1] >= 2 && ((numbers[1] - 1) & 1) != 0;
  const bool rxvt_shift = introducer == '[' && final_byte >= 'a' && final_byte <= 'd';
  if (!xterm_shift && !rxvt_shift) {
    return name;
  }
  for (const auto& [plain, with] : shifted) {
    if (plain == name) {
      return with;
    }
  }
  return name;
}

// The button a report's low two bits name: left, middle, right; 3 is none (an X10 release).
std::uint8_t button_named(int button) {
  constexpr std::array<std::uint8_t, 4> named{left_button, middle_button, right_button, 0};
  return named.at(static_cast<std::size_t>(button & 3));
}

// A mouse report, with Shift, Meta or Ctrl (4, 8 and 16) or not: a press of the left or the
// right button is a click; one with the motion bit (32) a move of the pointer with the buttons
// held; a release lets go of its button (all of them in the older form, which does not say
// which); the wheel (64 up, 65 down) turned is Up or Down, so it scrolls a list; the middle
// button means nothing.
Scan mouse_report(std::size_t length, int button, int column, int row, bool released) {
  constexpr int modifiers = 4 | 8 | 16;
  constexpr int motion = 32;
  constexpr int wheel = 64;
  if (row < 1 || column < 1) {
    return Scan::drop(length);
  }
  if ((button & wheel) != 0) {
    const int turn = button & ~modifiers & ~wheel;
    if ((turn == 0 || turn == 1) && !released) {
      return Scan::key(length, Key::of(turn == 0 ? KeyName::up : KeyName::down));
    }
    return Scan::drop(length);
  }
  row = std::min(row, coordinate_max);
  column = std::min(column, coordinate_max);
  if ((button & motion) != 0) {
    return Scan::key(length, Key::move(row, column, button_named(button)));
  }
  const std::uint8_t named = button_named(button);
  if (released || (button & ~modifiers) == 3) {
    constexpr std::uint8_t every_button = left_button | middle_button | right_button;
    return Scan::key(length, Key::release(row, column, named == 0 ? every_button : named));
  }
  if ((button & ~modifiers & ~3) != 0 || named == middle_button) {
    return Scan::drop(length);
  }
  return Scan::key(length, Key::click(row, column, named));
}

// ESC [ < button ; column ; row M (press) or m (release).
Scan scan_sgr_mouse(std::string_view bytes) {
  for (std::size_t at = 3; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte == 'M' || byte == 'm') {
      const auto numbers = numbers_of(bytes.substr(3, at - 3));
      return mouse_report(at + 1, numbers[0], numbers[1], numbers[2], byte == 'm');
    }
    if (!is_parameter(byte)) {
      return Scan::drop(at);
    }
  }
  return bytes.size() >= sequence_length_max ? Scan::drop(bytes.size()) : Scan::cut_short();
}

// ESC [ M followed by three bytes, each 32 more than its value: the older mouse report, sent
// by terminals that do not know the SGR form.
Scan scan_x10_mouse(std::string_view bytes) {
  constexpr std::size_t length = 6;
  if (bytes.size() < length) {
    return Scan::cut_short();
  }
  const auto value = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]) - 32; };
  return mouse_report(length, value(3), value(4), value(5), false);
}

// ESC [ [ A..E: F1 to F5 on the Linux console.
Scan scan_linux_function_key(std::string_view bytes) {
  if (bytes.size() < 4) {
    return Scan::cut_short();
  }
  const char letter = bytes[3];
  if (letter < 'A' || letter > 'E') {
    return Scan::drop(is_final(letter) ? 4 : 3);
  }
  constexpr std::array<KeyName, 5> keys{KeyName::f1, KeyName::f2, KeyName::f3, KeyName::f4,
                                        KeyName::f5};
  return Scan::key(4, Key::of(keys.at(static_cast<std::size_t>(letter - 'A'))));
}

Scan finish_sequence(std::size_t length, char introducer, std::string_view parameters,
                     char final_byte) {
  if (introducer == '[' && is_tilde_final(final_byte)) {
    const int number = numbers_of(parameters)[0];
    constexpr int f12_number = 24;
    if (number == f12_number) {
      return Scan{false, length, TerminalInput::screenshot()};
    }
    for (const auto& tilde : tilde_keys) {
      if (tilde.number == number) {
        return Scan::key(length, Key::of(tilde.name));
      }
    }
    return Scan::drop(length);
  }
  if (introducer == 'O' && final_byte == 'M') {  // Enter on the keypad
    return Scan::key(length, Key::of(KeyName::enter));
  }
  if (const auto name = letter_key(final_byte)) {
    return Scan::key(length, Key::of(with_shift(*name, introducer, parameters, final_byte)));
  }
  return Scan::drop(length);
}

// ESC [ or ESC O, parameters, intermediates, a final byte. A byte that cannot belong to the
// sequence ends it there; the sequence is dropped and that byte is read on its own.
Scan scan_sequence(std::string_view bytes) {
  const char introducer = bytes[1];
  std::size_t at = 2;
  while (at < bytes.size() && is_parameter(bytes[at])) {
    ++at;
  }
  const std::string_view parameters = bytes.substr(2, at - 2);
  // rxvt ends Shift-modified keys with '$', which is otherwise an intermediate byte.
  if (at < bytes.size() && bytes[at] == '$' && !parameters.empty()) {
    return finish_sequence(at + 1, introducer, parameters, '$');
  }
  while (at < bytes.size() && is_intermediate(bytes[at])) {
    ++at;
  }
  if (at == bytes.size()) {
    return at >= sequence_length_max ? Scan::drop(at) : Scan::cut_short();
  }
  if (!is_final(bytes[at])) {
    return Scan::drop(at);
  }
  // A private marker first (?, >, =) is a terminal's answer (device attributes that came
  // after the start-up's wait), never a key.
  if (!parameters.empty() &&
      (parameters[0] == '?' || parameters[0] == '>' || parameters[0] == '=')) {
    return Scan::drop(at + 1);
  }
  return finish_sequence(at + 1, introducer, parameters, bytes[at]);
}

// ESC _ ... ESC \ (or BEL): an application string, such as kitty's answer to its graphics
// query when it came after the start-up's wait. Dropped whole.
Scan scan_application_string(std::string_view bytes) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    if (bytes[at] == '\x07') {
      return Scan::drop(at + 1);
    }
    if (bytes[at] == '\x1b' && at + 1 < bytes.size()) {
      return Scan::drop(bytes[at + 1] == '\\' ? at + 2 : at);
    }
  }
  return bytes.size() >= string_length_max ? Scan::drop(bytes.size()) : Scan::cut_short();
}

}  // namespace

Scan scan_escape(std::string_view bytes, bool escape_ended_read) {
  if (bytes.size() < 2) {
    return Scan::cut_short();
  }
  const char second = bytes[1];
  if (second == '_') {
    return scan_application_string(bytes);
  }
  if (second != '[' && second != 'O') {
    // Alt with a key comes as ESC and the key in one write; ESC ending a read was typed on its
    // own, and so was ESC before a control byte. The byte after it is read on its own.
    if (!escape_ended_read && is_printable(second)) {
      return Scan::key(2, Key::with_alt(static_cast<std::uint8_t>(second)));
    }
    return Scan::key(1, Key::of(KeyName::escape));
  }
  if (second == '[' && bytes.size() >= 3) {
    switch (bytes[2]) {
      case '<':
        return scan_sgr_mouse(bytes);
      case 'M':
        return scan_x10_mouse(bytes);
      case '[':
        return scan_linux_function_key(bytes);
      default:
        break;
    }
  }
  return scan_sequence(bytes);
}

Scan settle_cut_short(std::string_view bytes, bool escape_ended_read) {
  const auto first = static_cast<unsigned char>(bytes.front());
  if (first >= 0x80 && bytes.size() == 1) {
    return scan_meta(first);
  }
  if (first != escape_byte || bytes.size() > 2) {
    return Scan::drop(bytes.size());  // a longer piece cut short is noise
  }
  // ESC alone, or ESC with '[' or 'O' and nothing after them.
  if (bytes.size() == 2 && !escape_ended_read) {
    return Scan::key(2, Key::with_alt(static_cast<std::uint8_t>(bytes[1])));
  }
  return Scan::key(1, Key::of(KeyName::escape));
}

}  // namespace pc::terminal
