#pragma once

#include <string_view>
#include <vector>

#include "text/parsed.h"

namespace text {

struct KeyValue {
  std::string_view key;
  std::string_view value;
  bool operator==(const KeyValue&) const = default;
};

// "ESC=A, RET = V": the parts between commas, in order, each cut at its first "=", with the
// blanks around parts, keys and values dropped. A part without "=" fails the list; the message
// is `without_equals` followed by that part in double quotes. Keys are not compared: what a
// repeated key means is the caller's rule.
Parsed<std::vector<KeyValue>> key_value_list(std::string_view text,
                                             std::string_view without_equals);

}  // namespace text
