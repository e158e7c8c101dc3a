/*
 * Parses with std::from_chars and accepts the result only if it used up the whole text.
 */
#include "text/whole_number.h"

#include <charconv>

namespace text {

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // Trailing characters are no error to from_chars: "1x" gives 1 with stop at the x.
  if (text.empty() || failure != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace text
