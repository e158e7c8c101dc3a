#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qvmouse {

// One display mode of the utility: the screen mode it switches to, the suffix of the editor's
// forms and where the preview of the cursor shape is drawn.
struct ModeRow {
  std::int16_t display_mode = 0;
  std::int16_t screen_mode = 0;
  std::string_view form_suffix;
  bool sets_origins = true;    // the text mode has no preview and keeps the last origins
  bool clears_screen = false;  // the text mode clears the screen before the switch
  std::int16_t origin_x = 0;
  std::int16_t origin_y = 0;
};

inline constexpr std::array<ModeRow, 7> mode_table{{
    {1, 0, ",1,20", false, true, 0, 0},
    {2, 3, ",1,20", true, false, 468, 230},
    {3, 1, "", true, false, 534, 127},
    {4, 2, ",1,20", true, false, 415, 127},
    {5, 7, "", true, false, 263, 127},
    {6, 8, ",1,20", true, false, 415, 127},
    {7, 9, ",1,20", true, false, 415, 230},
}};

// The row of a display mode; none for a number outside the table.
inline const ModeRow* find_mode_row(std::int16_t display_mode) {
  for (const ModeRow& row : mode_table) {
    if (row.display_mode == display_mode) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace qvmouse
