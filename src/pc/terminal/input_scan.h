#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "pc/terminal/key_decoder.h"

namespace pc::terminal {

// What one look at the front of the input found: a complete piece (input, or nothing when the
// bytes are to be dropped) of `length` bytes, or the start of a piece cut short.
struct Scan {
  bool incomplete = false;
  std::size_t length = 0;
  std::optional<TerminalInput> input;

  static Scan cut_short() { return Scan{true, 0, std::nullopt}; }
  static Scan drop(std::size_t length) { return Scan{false, length, std::nullopt}; }
  static Scan key(std::size_t length, Key key) {
    return Scan{false, length, TerminalInput::of(key)};
  }
};

// Bytes starting with ESC: CSI and SS3 key sequences, mouse reports, Alt with a key, or a
// plain Escape. escape_ended_read: the ESC was the last byte of its read.
Scan scan_escape(std::string_view bytes, bool escape_ended_read);
// A piece still cut short when the escape delay has passed: what the user typed, or noise.
Scan settle_cut_short(std::string_view bytes, bool escape_ended_read);
// A byte with the meta bit as Alt with the letter below it; dropped when it is no letter.
Scan scan_meta(unsigned char byte);
// Bytes starting with a UTF-8 lead byte: one character, kept when code page 437 has it.
Scan scan_utf8(std::string_view bytes);

}  // namespace pc::terminal
