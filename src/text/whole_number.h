#pragma once

#include <optional>
#include <string_view>

namespace text {

// A text that is one whole number and nothing else: decimal digits after an optional minus
// sign, within the range of int ("12", "-3"; not "", " 1", "+1", "1x" or "99999999999").
[[nodiscard]] std::optional<int> whole_number(std::string_view text);

}  // namespace text
