#include "text/escape_control.h"

#include <cstddef>
#include <optional>

#include "text/utf8.h"

namespace text {

std::string escape_control(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  const auto escape = [&shown](unsigned char byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    shown += "\\x";
    shown += digits[byte >> 4U];
    shown += digits[byte & 0xFU];
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const std::optional<char32_t> code_point = read_utf8(text, at);
    if (!code_point) {
      escape(static_cast<unsigned char>(text[at++]));  // no UTF-8: a terminal may take it as C1
    } else if (*code_point < U' ' || (*code_point >= U'\x7F' && *code_point < U'\xA0')) {
      for (std::size_t byte = start; byte < at; ++byte) {
        escape(static_cast<unsigned char>(text[byte]));
      }
    } else {
      shown.append(text.substr(start, at - start));
    }
  }
  return shown;
}

}  // namespace text
