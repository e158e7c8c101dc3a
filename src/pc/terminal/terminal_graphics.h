#pragma once

#include <cstdint>

namespace pc::terminal {

// How the user asked graphics screens to be drawn (--graphics, QV_GRAPHICS): as the terminal
// can show them, as sixel or kitty images whatever it says, or with block characters.
enum class GraphicsChoice : std::uint8_t { automatic, sixel, kitty, blocks };

// How graphics screens are drawn on this terminal: block characters, or images.
enum class ImageProtocol : std::uint8_t { none, sixel, kitty };

// One character cell of the terminal in its own pixels; 0 x 0 when unknown.
struct CellSize {
  int width_px = 0;
  int height_px = 0;
  bool known() const { return width_px > 0 && height_px > 0; }
  bool operator==(const CellSize&) const = default;
};

// The cell sizes a terminal is believed: a report outside them (a cell of 1000 x 1000 pixels)
// is a fault of the terminal's or a hostile one, and graphics screens are drawn in blocks.
inline constexpr CellSize smallest_cell{4, 6};
inline constexpr CellSize largest_cell{64, 128};
inline bool usable_cell(CellSize cell) {
  return cell.width_px >= smallest_cell.width_px && cell.width_px <= largest_cell.width_px &&
         cell.height_px >= smallest_cell.height_px && cell.height_px <= largest_cell.height_px;
}

// The largest image sent, across and down: it bounds the memory and the time of one frame.
inline constexpr int image_side_max_px = 4096;

// How the terminal shows graphics screens: the protocol and the cell size that places images.
struct TerminalGraphics {
  ImageProtocol protocol = ImageProtocol::none;
  CellSize cell{};
  bool operator==(const TerminalGraphics&) const = default;
};

}  // namespace pc::terminal
