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
    {.display_mode = 1,
     .screen_mode = 0,
     .form_suffix = ",1,20",
     .sets_origins = false,
     .clears_screen = true},
    {.display_mode = 2, .screen_mode = 3, .form_suffix = ",1,20", .origin_x = 468, .origin_y = 230},
    {.display_mode = 3, .screen_mode = 1, .form_suffix = "", .origin_x = 534, .origin_y = 127},
    {.display_mode = 4, .screen_mode = 2, .form_suffix = ",1,20", .origin_x = 415, .origin_y = 127},
    {.display_mode = 5, .screen_mode = 7, .form_suffix = "", .origin_x = 263, .origin_y = 127},
    {.display_mode = 6, .screen_mode = 8, .form_suffix = ",1,20", .origin_x = 415, .origin_y = 127},
    {.display_mode = 7, .screen_mode = 9, .form_suffix = ",1,20", .origin_x = 415, .origin_y = 230},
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
