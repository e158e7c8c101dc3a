#pragma once

#include <string_view>

namespace text {

// The text without the characters of `drop` at both ends ("  a b " is "a b").
[[nodiscard]] std::string_view trim(std::string_view text, std::string_view drop = " ");
// The text without the characters of `drop` at its end ("a b  " is "a b").
[[nodiscard]] std::string_view trim_end(std::string_view text, std::string_view drop = " ");

}  // namespace text
