// Characters typed in UTF-8, taken into code page 437.
#include "pc/cp437.h"
#include "pc/terminal/input_scan.h"

namespace pc::terminal {
namespace {

struct LeadByte {
  std::size_t length = 0;  // 0 for a byte that cannot start a character
  char32_t bits = 0;
  char32_t smallest = 0;  // anything below was written too long
};

LeadByte lead_byte(unsigned char byte) {
  if (byte >= 0xc2 && byte <= 0xdf) {
    return LeadByte{2, byte & 0x1fU, 0x80};
  }
  if (byte >= 0xe0 && byte <= 0xef) {
    return LeadByte{3, byte & 0x0fU, 0x800};
  }
  if (byte >= 0xf0 && byte <= 0xf4) {
    return LeadByte{4, byte & 0x07U, 0x10000};
  }
  return LeadByte{};
}

bool is_continuation(unsigned char byte) {
  return (byte & 0xc0U) == 0x80;
}

}  // namespace

Scan scan_meta(unsigned char byte) {
  const auto below = static_cast<unsigned char>(byte & 0x7fU);
  const bool letter = (below >= 'a' && below <= 'z') || (below >= 'A' && below <= 'Z');
  return letter ? Scan::key(1, Key::with_alt(below)) : Scan::drop(1);
}

Scan scan_utf8(std::string_view bytes) {
  const auto first = static_cast<unsigned char>(bytes.front());
  const LeadByte lead = lead_byte(first);
  if (lead.length == 0) {
    return scan_meta(first);
  }
  char32_t code_point = lead.bits;
  for (std::size_t at = 1; at < lead.length; ++at) {
    if (at == bytes.size()) {
      return Scan::cut_short();
    }
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!is_continuation(byte)) {
      // The byte that broke it starts something new; a lead byte alone had the meta bit.
      return at == 1 ? scan_meta(first) : Scan::drop(at);
    }
    code_point = (code_point << 6U) | (byte & 0x3fU);
  }
  const bool valid = code_point >= lead.smallest && code_point <= 0x10ffff &&
                     (code_point < 0xd800 || code_point > 0xdfff);
  if (!valid) {
    return Scan::drop(lead.length);
  }
  // Only the upper half: the lower half of the table is ASCII and control codes, which come
  // as plain bytes.
  const auto code = unicode_to_cp437(code_point);
  if (!code || *code < 0x80) {
    return Scan::drop(lead.length);
  }
  return Scan::key(lead.length, Key::character(*code));
}

}  // namespace pc::terminal
