#include "display/cp437_text.h"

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

struct LeadByte {
  std::size_t length = 0;    // 0: no sequence starts with this byte
  std::uint8_t low = 0x80;   // the range of the byte after it, which rules out overlong forms,
  std::uint8_t high = 0xBF;  // surrogates and code points past U+10FFFF
  char32_t bits = 0;
};

LeadByte lead_of(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    return {2, 0x80, 0xBF, byte & 0x1Fu};
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    return {3, byte == 0xE0 ? std::uint8_t{0xA0} : std::uint8_t{0x80},
            byte == 0xED ? std::uint8_t{0x9F} : std::uint8_t{0xBF}, byte & 0x0Fu};
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    return {4, byte == 0xF0 ? std::uint8_t{0x90} : std::uint8_t{0x80},
            byte == 0xF4 ? std::uint8_t{0x8F} : std::uint8_t{0xBF}, byte & 0x07u};
  }
  return {};
}

// Length and code point of the UTF-8 sequence at `at` (an ASCII byte is one of length 1), or 0
// when the bytes there are no valid sequence.
std::size_t decode(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto first = static_cast<std::uint8_t>(text[at]);
  if (first < 0x80) {
    code_point = first;
    return 1;
  }
  const LeadByte lead = lead_of(first);
  if (lead.length == 0 || at + lead.length > text.size()) {
    return 0;
  }
  code_point = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    const std::uint8_t low = i == 1 ? lead.low : std::uint8_t{0x80};
    const std::uint8_t high = i == 1 ? lead.high : std::uint8_t{0xBF};
    if (next < low || next > high) {
      return 0;
    }
    code_point = (code_point << 6u) | (next & 0x3Fu);
  }
  return lead.length;
}

}  // namespace

LibraryEncoding encoding_of(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode(text, at, code_point);
    if (length == 0) {
      return LibraryEncoding::code_page_437;
    }
    at += length;
  }
  return LibraryEncoding::utf8;
}

std::optional<std::string> library_text_to_cp437(std::string_view text, LibraryEncoding encoding) {
  if (encoding == LibraryEncoding::code_page_437) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode(text, at, code_point);
    if (length == 0) {
      return std::nullopt;  // not what the file's encoding promised
    }
    at += length;
    if (length == 1) {
      out.push_back(static_cast<char>(code_point));
      continue;
    }
    const auto found = unicode_to_cp437().find(code_point);
    if (found == unicode_to_cp437().end()) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(found->second));
  }
  return out;
}

}  // namespace display
