#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace cursortool {

// "16,24,32": the image sizes of a desktop cursor, smallest first, each once; nothing when one
// of them is no image size (a multiple of 8 from 16 to 256).
std::optional<std::vector<int>> image_sizes_of(std::string_view list);

// A theme's name as index.theme names it: letters, digits and "_-.+", or several separated by
// commas.
bool is_theme_list(std::string_view names);

}  // namespace cursortool
