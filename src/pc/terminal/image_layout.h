#pragma once

#include <optional>

#include "pc/key.h"
#include "pc/picture/picture.h"
#include "pc/terminal/terminal_graphics.h"

namespace pc::terminal {

// How many terminal pixels show one picture pixel, across and down.
struct PixelRepeat {
  int across = 1;
  int down = 1;
  bool operator==(const PixelRepeat&) const = default;
};

// Where a graphics screen shows as an image: the picture of every text row but the last, at
// the largest whole scale (with the mode's monitor aspect) that fits the screen's area of the
// terminal (80 columns, or the screen's when it has more, by its rows, centred as the text
// screen is), from the area's top left cell; the last row, the message line, as text on the
// area's last row, centred, where the image never reaches (a terminal scrolls when an image
// touches its bottom). The image never passes image_side_max_px either way: on large cells
// its scale is held below that; it does not fit where even scale 1 would pass it, nor on cells
// outside the usable range.
struct ImageLayout {
  bool fits = false;
  CellSize cell{};
  int top = 0;  // 0-based terminal row and column of the image's first cell
  int left = 0;
  int area_columns = 0;  // of the screen's area, from left
  int message_row = 0;   // 0-based terminal row and column of the message line
  int message_left = 0;
  int screen_rows = 0;       // of the text screen; the message line is the last
  int screen_columns = 0;    // the message line's width
  int picture_width_px = 0;  // the part of the picture shown
  int picture_height_px = 0;
  int picture_cell_width_px = 8;  // the text cell of the picture, for cells under a pixel
  int picture_cell_height_px = 8;
  int scale = 1;
  PixelRepeat repeat{};  // scale x the mode's monitor aspect
  int width_px = 0;      // the image on the terminal
  int height_px = 0;
  int rows = 0;  // terminal cells it covers, the last ones in part
  int columns = 0;
  bool operator==(const ImageLayout&) const = default;
};

ImageLayout lay_out_image(int terminal_rows, int terminal_columns, CellSize cell, int screen_rows,
                          int screen_columns, const picture::Picture& picture);

// A click or pointer move at a 1-based terminal cell as one on the screen: at the picture
// pixel under the cell's centre over the image, at the cell on the message line; empty
// elsewhere.
std::optional<Key> key_on_image(const ImageLayout& layout, const Key& terminal_key);

}  // namespace pc::terminal
