#pragma once

#include <cstdint>
#include <vector>

namespace pc {
class Mouse;
class Video;
}  // namespace pc

namespace pc::terminal {

// What one cell of the terminal shows: a Unicode character in PC colours (foreground 0 to 15,
// background 0 to 7).
struct Glyph {
  char32_t character = U' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Glyph&) const = default;
};

// The emulated screen as the terminal is to show it.
struct Frame {
  int rows = 0;
  int columns = 0;
  std::vector<Glyph> glyphs;  // row by row
  bool cursor_visible = false;
  int cursor_row = 1;  // 1-based, like the video adapter
  int cursor_column = 1;

  const Glyph& at(int row, int column) const {
    return glyphs.at(static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column - 1));
  }
  bool operator==(const Frame&) const = default;
};

// Text cells through the fixed code page 437 table; in the graphics modes a blank cell that
// holds lit pixels shows a quadrant block character in the pixels' colour. Rows above
// first_row are left blank (an image shows them).
Frame compose_frame(const Video& video, int first_row = 1);

// The mouse pointer over a frame of the screen (composed without it), as the terminal shows
// it: in text modes the cell under it with its colours inverted; in graphics modes the same
// for a character cell under its hot spot (text stays characters), and the blank cells under
// its 16 x 16 pixels with the pointer in their quadrant blocks. Nothing while it is hidden.
void show_pointer(Frame& frame, const Video& video, const Mouse& mouse);

// The PC text colour (0 to 15) that best shows a pixel colour of a screen mode with that many
// colours: white for any lit pixel of a two-colour mode.
std::uint8_t text_colour_of_pixel(int colours, int pixel_colour);

}  // namespace pc::terminal
