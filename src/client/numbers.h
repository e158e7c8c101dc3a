#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// Reads a number the way both programs do everywhere: "&H" hexadecimal, "&O" or "&" octal,
// otherwise a decimal with optional sign, fraction and "E"/"D" exponent; blanks, tabs, line
// feeds and carriage returns inside the number are skipped; text without digits reads as 0.
[[nodiscard]] double read_number(std::string_view text);

// Rounds to the nearest integer, a half to the even neighbour; nothing outside -32768..32767.
[[nodiscard]] std::optional<std::int16_t> round_to_int16(double value);

// A number as a program writes it into a command: a blank before 0 or more, a minus before a
// negative value, then the digits (" 3", "-1").
std::string number_text(long value);

// Byte-by-byte unsigned comparison from the left; a prefix sorts first.
int compare_text(std::string_view a, std::string_view b);

}  // namespace client
