#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// Small text helpers of the command interpreter and the library loader. Texts are code page
// 437 bytes; only the ASCII letters have a case.
inline char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upper_text(std::string_view text);
std::vector<std::string_view> split(std::string_view text, char separator);
// A whole integer with optional blanks around it and an optional sign ("5", " 5", "-1").
[[nodiscard]] std::optional<int> parse_integer(std::string_view text);
// The leading integer of a text, the way a number field is read back ("12abc" is 12, "" is 0).
[[nodiscard]] int leading_integer(std::string_view text);
bool same_name(std::string_view a, std::string_view b);

// The command in a request: the bytes in front of the byte of value 1 (the whole request when
// it has none).
std::string command_of(std::span<const std::uint8_t> request);

}  // namespace display
