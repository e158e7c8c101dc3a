#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/numbers.h"
#include "text/trim.h"

namespace qvmouse {

// The row number that a row field's name carries from its second character on, trailing
// blanks removed ("L12" and "P12 " give 12, a name without a number 0); none when the number
// does not fit in 16 bits.
inline std::optional<std::int16_t> row_of_field(std::string_view name) {
  const std::string_view trimmed = text::trim_end(name);
  const std::string_view number = trimmed.substr(trimmed.empty() ? 0 : 1);
  return client::round_to_int16(client::read_number(number));
}

}  // namespace qvmouse
