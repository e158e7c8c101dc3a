#pragma once

#include <optional>

namespace pc::window {

// Where the emulated screen sits in the window: each pixel as a block of scale x scale pixels,
// twice as tall where the mode's lines were shown twice and twice as wide where its columns
// were (the 320-pixel modes), centred, black around.
struct WindowLayout {
  int scale = 1;
  int line_repeat = 1;
  int left_px = 0;
  int top_px = 0;
  int width_px = 0;  // of the screen as shown
  int height_px = 0;
  int column_repeat = 1;
  bool operator==(const WindowLayout&) const = default;

  int block_width_px() const { return scale * column_repeat; }
  int block_height_px() const { return scale * line_repeat; }
};

struct ScreenPoint {
  int x_px = 0;
  int y_px = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The largest whole scale at which the screen fits in the room, at least 1.
int largest_scale(int room_width_px, int room_height_px, int shown_width_px, int shown_height_px);

WindowLayout layout_in(int window_width_px, int window_height_px, int screen_width_px,
                       int screen_height_px, int line_repeat, int column_repeat = 1);

// The screen pixel under a point of the window; none outside the screen.
std::optional<ScreenPoint> screen_point_at(const WindowLayout& layout, int window_x_px,
                                           int window_y_px);

}  // namespace pc::window
