/*
 * Judges whether a library text is UTF-8 and converts texts to code page 437 bytes. The encoding
 * is meant to come from the whole file, since one malformed sequence anywhere switches the answer
 * to code page 437. The conversion looks characters up in a reverse table built on the first use.
 */
#include "display/cp437_text.h"

#include <cstdint>
#include <map>

#include "pc/cp437.h"

namespace display {

namespace {

const std::map<char32_t, std::uint8_t>& unicode_to_cp437() {
  static const std::map<char32_t, std::uint8_t> table = [] {
    std::map<char32_t, std::uint8_t> built;
    // Counts down so that the lowest code wins when several share a character. Code 0 is left out.
    for (int code = 255; code >= 1; --code) {
      built[pc::cp437_to_unicode(static_cast<std::uint8_t>(code))] =
          static_cast<std::uint8_t>(code);
    }
    built[U' '] = ' ';
    return built;
  }();
  return table;
}

}  // namespace

LibraryEncoding encoding_of(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (!pc::read_utf8(text, at)) {
      return LibraryEncoding::code_page_437;
    }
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
    const std::optional<char32_t> code_point = pc::read_utf8(text, at);
    if (!code_point) {
      return std::nullopt;  // not what the file's encoding promised
    }
    // ASCII skips the table, so control characters pass unchanged.
    if (*code_point < 0x80) {
      out.push_back(static_cast<char>(*code_point));
      continue;
    }
    const auto found = unicode_to_cp437().find(*code_point);
    if (found == unicode_to_cp437().end()) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(found->second));
  }
  return out;
}

}  // namespace display
