#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace pc {

// The fixed Unicode character shown for each code page 437 byte (0 and 32 are a blank,
// 195 is U+251C, 250 is U+00B7).
char32_t cp437_to_unicode(std::uint8_t code);
std::string cp437_to_utf8(std::string_view cp437_text);
void append_utf8(std::string& out, char32_t code_point);
// Reading UTF-8 is a text helper (text/utf8.h); the code page's readers use it by this name.
using text::read_utf8;
// The code page 437 byte that shows a Unicode character (for typed input); none when the page
// has no such character. Printable ASCII maps to itself.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

}  // namespace pc
