#include "pc/terminal/key_decoder.h"

#include "pc/terminal/input_scan.h"

namespace pc::terminal {
namespace {

constexpr char escape_byte = '\x1b';
constexpr char ctrl_c_byte = '\x03';

// A byte below 128 other than ESC.
Scan scan_ascii(char byte) {
  switch (byte) {
    case ctrl_c_byte:
      return Scan{false, 1, TerminalInput::interrupt()};
    case '\r':
    case '\n':
      return Scan::key(1, Key::of(KeyName::enter));
    case '\t':
      return Scan::key(1, Key::of(KeyName::tab));
    case '\b':
    case '\x7f':
      return Scan::key(1, Key::of(KeyName::backspace));
    default:
      break;
  }
  if (byte >= ' ' && byte <= '~') {
    return Scan::key(1, Key::character(static_cast<std::uint8_t>(byte)));
  }
  return Scan::drop(1);  // other control keys mean nothing to the PC programs
}

Scan scan_front(std::string_view bytes) {
  const char first = bytes.front();
  if (first == escape_byte) {
    return scan_escape(bytes);
  }
  if (static_cast<unsigned char>(first) >= 0x80) {
    return scan_utf8(bytes);
  }
  return scan_ascii(first);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) {
    return;
  }
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
}

std::optional<TerminalInput> KeyDecoder::next(std::int64_t now_ms) {
  while (!pending_.empty()) {
    Scan scan = scan_front(pending_);
    if (scan.incomplete) {
      if (now_ms - last_byte_ms_ < escape_delay_ms) {
        return std::nullopt;
      }
      // Nothing more came: ESC alone (or ESC and one more byte) was typed by the user; a
      // longer piece cut short is noise.
      const bool typed_escape = pending_.front() == escape_byte && pending_.size() <= 2;
      scan = typed_escape ? Scan::key(1, Key::of(KeyName::escape)) : Scan::drop(pending_.size());
    }
    pending_.erase(0, scan.length);
    if (scan.input) {
      return scan.input;
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> KeyDecoder::wait_ms(std::int64_t now_ms) const {
  if (pending_.empty()) {
    return std::nullopt;
  }
  return std::max<std::int64_t>(0, last_byte_ms_ + escape_delay_ms - now_ms);
}

}  // namespace pc::terminal
