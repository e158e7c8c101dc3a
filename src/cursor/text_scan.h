#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/shape.h"

namespace cursor {

// Small helpers for the text formats (XBM, C, assembler, cursor text).

std::string_view as_text(std::span<const std::uint8_t> bytes);

// True when no byte is a control character other than white space: the file may be one of the
// text formats. Bytes of 80h and above are text too (UTF-8 or a code page, in names and
// comments).
bool looks_like_text(std::span<const std::uint8_t> bytes);

// Text in UTF-8, as looks_like_text: a file that is surely no record. A record's masks hold
// bytes such as FFh that UTF-8 never has.
bool looks_like_utf8_text(std::span<const std::uint8_t> bytes);

// The text with its comments replaced by blanks: /* ... */ and // ... for C, ; ... for
// assembler. An unclosed /* runs to the end.
std::string without_c_comments(std::string_view text);
std::string without_semicolon_comments(std::string_view text);

// The pieces of a text between blanks, commas, braces, brackets, parentheses and `=`.
std::vector<std::string_view> tokens_of(std::string_view text);

// A number as C or an assembler writes it: decimal with an optional sign, 0x hexadecimal, or
// hexadecimal ending in h. Nothing else: no trailing letters, no number past 32 bits.
std::optional<std::int64_t> number_of(std::string_view token);

// The lines of a text, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text);

// A token shortened for a message, with control characters shown as '?'.
std::string quoted(std::string_view token);

// "column 3, row 5 (x 2, y 4)": the hot spot as the editor counts cells, and as stored.
std::string hot_spot_text(const HotSpot& hot_spot);

}  // namespace cursor
