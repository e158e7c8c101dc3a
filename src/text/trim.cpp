/*
 * Narrows a view by searching for the nearest character to keep at each end; nothing is copied.
 */
#include "text/trim.h"

namespace text {

std::string_view trim(std::string_view text, std::string_view drop) {
  const std::size_t first = text.find_first_not_of(drop);
  // Without this test substr would throw on npos.
  if (first == std::string_view::npos) {
    return {};
  }
  return trim_end(text.substr(first), drop);
}

std::string_view trim_end(std::string_view text, std::string_view drop) {
  const std::size_t last = text.find_last_not_of(drop);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace text
