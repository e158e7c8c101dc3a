#pragma once

#include <array>
#include <cstdint>

#include "pc/key.h"

namespace pc {

struct ModeInfo;

// The graphics pointer's shape as the mouse driver takes it: the hot spot (the pixel of the
// 16 x 16 grid that stands at the pointer's position; it may lie outside the grid), the screen
// mask ANDed with the screen and the cursor mask XORed over it. Bit 15 of a row word is the
// leftmost pixel, row 0 the top row.
struct PointerShape {
  int hot_spot_x = 0;
  int hot_spot_y = 0;
  std::array<std::uint16_t, 16> screen_mask{};
  std::array<std::uint16_t, 16> cursor_mask{};
  bool operator==(const PointerShape&) const = default;
};

// The arrow the pointer has until it is given another shape.
PointerShape arrow_pointer_shape();

// The text pointer: the character (low byte) and attribute (high byte) of the cell under it are
// ANDed and XORed with these, which keeps the character and inverts the colours.
inline constexpr std::uint16_t text_pointer_and_mask = 0x77FF;
inline constexpr std::uint16_t text_pointer_xor_mask = 0x7700;

// The mouse driver's coordinates in a mode: 640 x 200 in text modes and in the 320-pixel
// modes, the mode's own pixels otherwise.
struct VirtualScreen {
  int width = 640;
  int height = 200;
};
VirtualScreen virtual_screen(const ModeInfo& mode);

// The mouse as the PC's mouse driver keeps it: position in its virtual coordinates, buttons,
// whether the pointer is shown and its graphics shape. It draws nothing itself; front ends
// compose the pointer over the screen when they show it (pc/pointer_overlay.h).
class Mouse {
 public:
  int x() const { return x_; }  // virtual coordinates
  int y() const { return y_; }
  std::uint8_t buttons() const { return buttons_; }
  // How many times a button went down since the driver started, as its press counts tell: a
  // program sees whether the button held now is the one pressed earlier.
  std::uint32_t presses() const { return presses_; }
  bool shown() const { return shown_; }
  const PointerShape& shape() const { return shape_; }
  // Grows whenever anything that shows on the screen changes.
  std::uint64_t generation() const { return generation_; }

  void show(bool visible);
  void set_shape(const PointerShape& shape);
  void set_buttons(std::uint8_t buttons);
  void press(std::uint8_t button);
  void release(std::uint8_t buttons);
  // Virtual coordinates; negative ones become 0. What lies past the mode's virtual screen is
  // clamped to it when the pointer is placed on the screen, so a mode change loses nothing.
  void move_to(int x, int y);
  // The cell's top-left corner in text modes, its centre pixel in graphics modes (1-based).
  void move_to_cell(const ModeInfo& mode, int row, int column);
  // An exact screen pixel of a graphics mode (0-based); in text modes the cell that holds the
  // pixel, on a screen of the mode's cell size.
  void move_to_pixel(const ModeInfo& mode, int x_px, int y_px);

  // Where the pointer stands on the mode's screen: a pixel, 0-based.
  struct Pixel {
    int x = 0;
    int y = 0;
  };
  Pixel screen_pixel(const ModeInfo& mode) const;
  // The text cell under the pointer, 1-based.
  struct CellPosition {
    int row = 1;
    int column = 1;
  };
  CellPosition cell(const ModeInfo& mode) const;

 private:
  void place(const ModeInfo& mode, int x_px, int y_px);  // a screen pixel, clamped to it
  void touch() { ++generation_; }

  int x_ = 320;  // where the driver puts the pointer when it starts: the screen's centre
  int y_ = 100;
  std::uint8_t buttons_ = 0;
  std::uint32_t presses_ = 0;
  bool shown_ = false;
  PointerShape shape_ = arrow_pointer_shape();
  std::uint64_t generation_ = 0;
};

}  // namespace pc
