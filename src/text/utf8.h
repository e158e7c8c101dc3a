#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The UTF-8 character of text that starts at `at`, which then moves past it; none, with `at`
// unchanged, for a malformed or overlong sequence or a surrogate.
[[nodiscard]] std::optional<char32_t> read_utf8(std::string_view text, std::size_t& at);

// The text with control characters (C0, DEL, C1) and bytes that are no UTF-8 written as \xNN,
// so that none of them reaches a terminal: a file name, a user's words or a file's text shown
// in a message can neither move the cursor nor retitle the window. Other characters stand.
[[nodiscard]] std::string escaped_controls(std::string_view text);

}  // namespace text
