/*
 * Walks a text from comma to comma and collects trimmed keys and values as views into the caller's
 * text, which must outlive them.
 */
#include "text/key_value_list.h"

#include <string>
#include <utility>

#include "text/trim.h"

namespace text {

Parsed<std::vector<KeyValue>> key_value_list(std::string_view text,
                                             std::string_view without_equals) {
  std::vector<KeyValue> list;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view part = trim(rest.substr(0, comma));
    const std::size_t equals = part.find('=');
    // An empty text still counts as one part, so it fails here, as does a comma at the end.
    if (equals == std::string_view::npos) {
      return Failure{std::string(without_equals) + "\"" + std::string(part) + "\""};
    }
    list.push_back({trim(part.substr(0, equals)), trim(part.substr(equals + 1))});
    if (comma == std::string_view::npos) {
      return list;
    }
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace text
