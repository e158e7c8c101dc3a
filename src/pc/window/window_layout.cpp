/*
 * Fits the emulated screen into the window at a whole-number scale and maps window points back to
 * screen pixels. Both directions use the same block size and corner from WindowLayout, so a click
 * lands on the pixel drawn there.
 */
#include "pc/window/window_layout.h"

#include <algorithm>

namespace pc::window {

int largest_scale(int room_width_px, int room_height_px, int shown_width_px, int shown_height_px) {
  if (shown_width_px <= 0 || shown_height_px <= 0) {
    return 1;
  }
  // Integer division rounds down and the tighter direction wins: 640x400 in 1920x1080 gives min(3,
  // 2) = 2.
  return std::max(1, std::min(room_width_px / shown_width_px, room_height_px / shown_height_px));
}

WindowLayout layout_in(int window_width_px, int window_height_px, int screen_width_px,
                       int screen_height_px, int line_repeat, int column_repeat) {
  WindowLayout layout;
  layout.line_repeat = std::max(1, line_repeat);
  layout.column_repeat = std::max(1, column_repeat);
  // The repeats count before the scale is chosen: 320x200 with both at 2 is fitted as 640x400.
  layout.scale =
      largest_scale(window_width_px, window_height_px, screen_width_px * layout.column_repeat,
                    screen_height_px * layout.line_repeat);
  layout.width_px = screen_width_px * layout.block_width_px();
  layout.height_px = screen_height_px * layout.block_height_px();
  // A window smaller than the screen shows its top left corner.
  layout.left_px = std::max(0, (window_width_px - layout.width_px) / 2);
  layout.top_px = std::max(0, (window_height_px - layout.height_px) / 2);
  return layout;
}

std::optional<ScreenPoint> screen_point_at(const WindowLayout& layout, int window_x_px,
                                           int window_y_px) {
  const int x = window_x_px - layout.left_px;
  const int y = window_y_px - layout.top_px;
  // Checked before dividing, since -1 / 4 is 0 and the border would otherwise count as the first
  // pixel.
  if (x < 0 || y < 0 || x >= layout.width_px || y >= layout.height_px) {
    return std::nullopt;
  }
  return ScreenPoint{x / layout.block_width_px(), y / layout.block_height_px()};
}

}  // namespace pc::window
