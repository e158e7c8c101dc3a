/*
 * Keeps the pointer's position in the mouse driver's virtual coordinates and converts it to and
 * from the pixels and text cells of a screen mode. A cell or pixel move is clamped to the screen
 * and scaled to virtual units before it is stored; reading goes the other way, from the stored
 * position to a pixel and from there to a cell. The mode is passed in by the caller and not kept.
 * The generation advances when position, shape or visibility really changes, but not for buttons.
 */
#include "pc/mouse.h"

#include <algorithm>

#include "pc/video.h"

namespace pc {
namespace {

constexpr int narrow_graphics_width_px = 320;

// The screen in the pixels the pointer is drawn on: a graphics mode's own, or in text modes
// one pixel per dot of the mode's character cell.
struct ScreenSize {
  int width_px = 0;
  int height_px = 0;
};

ScreenSize screen_size(const ModeInfo& mode) {
  if (mode.graphics) {
    return {mode.width_px, mode.height_px};
  }
  return {mode.text_columns * mode.cell_width_px, mode.text_rows * mode.cell_height_px};
}

// A 16 x 16 arrow leaning left, its tip at (1, 1), with a one-pixel outline on every side.
constexpr std::array<std::uint16_t, 16> arrow_rows = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

}  // namespace

PointerShape arrow_pointer_shape() {
  PointerShape shape;
  shape.hot_spot_x = 1;
  shape.hot_spot_y = 1;
  shape.cursor_mask = arrow_rows;
  for (std::size_t row = 0; row < arrow_rows.size(); ++row) {
    std::uint16_t outline = arrow_rows.at(row);
    // Widens the row by a pixel to each side; the rows above and below are added next. Row 1 is
    // 0x4000 and becomes 0xE000, so its screen mask is 0x1FFF: the zero bits blacken the arrow and
    // its outline before the cursor mask is XORed in.
    outline |= static_cast<std::uint16_t>((outline << 1U) | (outline >> 1U));
    if (row > 0) {
      outline |= arrow_rows.at(row - 1);
    }
    if (row + 1 < arrow_rows.size()) {
      outline |= arrow_rows.at(row + 1);
    }
    shape.screen_mask.at(row) = static_cast<std::uint16_t>(~outline);
  }
  return shape;
}

VirtualScreen virtual_screen(const ModeInfo& mode) {
  if (!mode.graphics || mode.width_px == narrow_graphics_width_px) {
    return {640, 200};
  }
  return {mode.width_px, mode.height_px};
}

void Mouse::show(bool visible) {
  if (visible != shown_) {
    shown_ = visible;
    touch();
  }
}

void Mouse::set_shape(const PointerShape& shape) {
  if (shape != shape_) {
    shape_ = shape;
    touch();
  }
}

void Mouse::set_buttons(std::uint8_t buttons) {
  buttons_ = buttons;
}

// Each call counts as a press, even if the button is already down; set_buttons replaces the state
// without counting.
void Mouse::press(std::uint8_t button) {
  buttons_ |= button;
  ++presses_;
}

void Mouse::release(std::uint8_t buttons) {
  buttons_ &= static_cast<std::uint8_t>(~buttons);
}

void Mouse::move_to(int x, int y) {
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (x != x_ || y != y_) {
    x_ = x;
    y_ = y;
    touch();
  }
}

void Mouse::move_to_cell(const ModeInfo& mode, int row, int column) {
  row = std::clamp(row, 1, mode.text_rows);
  column = std::clamp(column, 1, mode.text_columns);
  int x_px = (column - 1) * mode.cell_width_px;
  int y_px = (row - 1) * mode.cell_height_px;
  if (mode.graphics) {
    const ScreenSize screen = screen_size(mode);
    // With 8 x 8 cells, row 1 and column 1 give pixel (4, 4).
    x_px = std::min(x_px + mode.cell_width_px / 2, screen.width_px - 1);
    y_px = std::min(y_px + mode.cell_height_px / 2, screen.height_px - 1);
  }
  place(mode, x_px, y_px);
}

void Mouse::move_to_pixel(const ModeInfo& mode, int x_px, int y_px) {
  if (!mode.graphics) {
    // The driver moves the text pointer a whole cell at a time.
    move_to_cell(mode, y_px / mode.cell_height_px + 1, x_px / mode.cell_width_px + 1);
    return;
  }
  place(mode, x_px, y_px);
}

void Mouse::place(const ModeInfo& mode, int x_px, int y_px) {
  const ScreenSize screen = screen_size(mode);
  const VirtualScreen virtual_size = virtual_screen(mode);
  x_px = std::clamp(x_px, 0, screen.width_px - 1);
  y_px = std::clamp(y_px, 0, screen.height_px - 1);
  // In a 320 x 200 graphics mode pixel x 100 is stored as 100 * 640 / 320 = 200, and screen_pixel
  // turns it back into 100. Multiplying before dividing keeps the integer division from losing the
  // fraction early.
  move_to(x_px * virtual_size.width / screen.width_px,
          y_px * virtual_size.height / screen.height_px);
}

Mouse::Pixel Mouse::screen_pixel(const ModeInfo& mode) const {
  const ScreenSize screen = screen_size(mode);
  const VirtualScreen virtual_size = virtual_screen(mode);
  // Only the copy is clamped: a stored x of 700 reads as 639 on a 640-wide virtual screen and
  // stays 700 for a wider one.
  const int x = std::clamp(x_, 0, virtual_size.width - 1);
  const int y = std::clamp(y_, 0, virtual_size.height - 1);
  return {x * screen.width_px / virtual_size.width, y * screen.height_px / virtual_size.height};
}

Mouse::CellPosition Mouse::cell(const ModeInfo& mode) const {
  const Pixel pixel = screen_pixel(mode);
  // The limits matter when a graphics screen has pixels beyond its last whole cell; those count as
  // the last row or column.
  return {std::min(pixel.y / mode.cell_height_px + 1, mode.text_rows),
          std::min(pixel.x / mode.cell_width_px + 1, mode.text_columns)};
}

}  // namespace pc
