#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace text {

// The UTF-8 character of text that starts at `at`, which then moves past it; none, with `at`
// unchanged, for a malformed or overlong sequence or a surrogate.
[[nodiscard]] std::optional<char32_t> read_utf8(std::string_view text, std::size_t& at);

}  // namespace text
