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

// How the terminal shows graphics screens: the protocol and the cell size that places images.
struct TerminalGraphics {
  ImageProtocol protocol = ImageProtocol::none;
  CellSize cell{};
  bool operator==(const TerminalGraphics&) const = default;
};

}  // namespace pc::terminal
