#include "cursortool/desktop_options.h"

#include <algorithm>

#include "cursor/image_sizes.h"
#include "text/whole_number.h"

namespace cursortool {

std::optional<std::vector<int>> image_sizes_of(std::string_view list) {
  std::vector<int> sizes;
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t comma = std::min(list.find(',', from), list.size());
    std::optional<int> size = text::whole_number(list.substr(from, comma - from));
    if (!size || !cursor::is_image_size(*size)) {
      return std::nullopt;
    }
    sizes.push_back(*size);
    from = comma + 1;
  }
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

bool is_theme_list(std::string_view names) {
  constexpr std::string_view allowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.+";
  for (std::size_t from = 0; from <= names.size();) {
    std::size_t comma = std::min(names.find(',', from), names.size());
    std::string_view name = names.substr(from, comma - from);
    if (name.empty() || name.size() > 255 || name.find_first_not_of(allowed) != name.npos ||
        name.front() == '.' || name.front() == '-') {
      return false;
    }
    from = comma + 1;
  }
  return true;
}

}  // namespace cursortool
