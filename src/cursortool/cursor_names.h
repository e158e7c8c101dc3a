#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cursortool {

// One row of the table of cursor names: a pointer under the name X's cursor font gives it (or
// the one toolkits use where X has none) and the other names desktops and toolkits ask for it
// by: the freedesktop and CSS names, the old ones of other toolkits and the hash names of Qt's
// and KDE's built-in bitmaps. A theme links the names of a row to the one of them it holds.
struct CursorNames {
  std::string_view name;
  std::string_view others;  // separated by spaces
  bool mirrors = true;      // --left-handed mirrors it: not text, resizes, crosshairs, ...
};

std::span<const CursorNames> cursor_names();

// The row that holds the name, as its name or one of the others; nothing for a name no row has.
const CursorNames* names_row_of(std::string_view name);

// Every name of a row, its own first.
std::vector<std::string_view> names_of(const CursorNames& row);

// The table as the manual page lists it, and the lines between which it stands there.
std::string manual_cursor_names();
inline constexpr std::string_view manual_names_begin =
    ".\\\" The cursor names, made from their table:";
inline constexpr std::string_view manual_names_end = ".\\\" End of the cursor names.";

}  // namespace cursortool
