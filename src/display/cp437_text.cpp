#include "display/cp437_text.h"

#include <array>
#include <cstdint>
#include <map>

#include "pc/cp437.h"

namespace display {

namespace {

const std::map<char32_t, std::uint8_t>& unicode_to_cp437() {
  static const std::map<char32_t, std::uint8_t> table = [] {
    std::map<char32_t, std::uint8_t> built;
    for (int code = 255; code >= 1; --code) {
      built[pc::cp437_to_unicode(static_cast<std::uint8_t>(code))] =
          static_cast<std::uint8_t>(code);
    }
    built[U' '] = ' ';
    return built;
  }();
  return table;
}

// Length and code point of the UTF-8 sequence at `at`, or 0 when there is none.
std::size_t decode(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
  } else {
    return 0;
  }
  if (at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) {
      return 0;
    }
    code_point = (code_point << 6u) | (next & 0x3Fu);
  }
  return length;
}

}  // namespace

std::optional<std::string> library_text_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto byte = static_cast<std::uint8_t>(utf8[at]);
    char32_t code_point = 0;
    const std::size_t length = byte < 0x80 ? 0 : decode(utf8, at, code_point);
    if (length == 0) {
      out.push_back(static_cast<char>(byte));
      ++at;
      continue;
    }
    const auto found = unicode_to_cp437().find(code_point);
    if (found == unicode_to_cp437().end()) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(found->second));
    at += length;
  }
  return out;
}

}  // namespace display
