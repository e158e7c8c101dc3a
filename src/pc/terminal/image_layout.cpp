#include "pc/terminal/image_layout.h"

#include <algorithm>

#include "pc/video.h"

namespace pc::terminal {
namespace {

int cells_for(int pixels, int cell_px) {
  return (pixels + cell_px - 1) / cell_px;
}

}  // namespace

ImageLayout lay_out_image(int terminal_rows, int terminal_columns, CellSize cell, int screen_rows,
                          int screen_columns, const picture::Picture& picture) {
  ImageLayout layout;
  const int rows = std::min(terminal_rows, screen_rows);
  const int columns = std::max(screen_columns, text_columns_max);
  if (!usable_cell(cell) || rows < 2 || terminal_columns < columns || screen_columns < 1) {
    return layout;
  }
  layout.cell = cell;
  layout.top = (terminal_rows - rows) / 2;
  layout.left = (terminal_columns - columns) / 2;
  layout.message_row = layout.top + rows - 1;
  layout.message_left = layout.left + (columns - screen_columns) / 2;
  layout.area_columns = columns;
  layout.screen_rows = screen_rows;
  layout.screen_columns = screen_columns;
  layout.picture_width_px = picture.width_px;
  layout.picture_height_px =
      std::min(picture.height_px, (screen_rows - 1) * picture.cell_height_px);
  layout.picture_cell_width_px = picture.cell_width_px;
  layout.picture_cell_height_px = picture.cell_height_px;
  if (layout.picture_width_px < 1 || layout.picture_height_px < 1) {
    return layout;
  }
  const PixelRepeat aspect{std::max(1, picture.column_repeat), std::max(1, picture.line_repeat)};
  const int room_width_px = columns * cell.width_px;
  const int room_height_px = (rows - 1) * cell.height_px;
  const int scale_width_px = layout.picture_width_px * aspect.across;
  const int scale_height_px = layout.picture_height_px * aspect.down;
  layout.scale =
      std::min({room_width_px / scale_width_px, room_height_px / scale_height_px,
                image_side_max_px / scale_width_px, image_side_max_px / scale_height_px});
  layout.fits = layout.scale >= 1;
  layout.scale = std::max(layout.scale, 1);
  layout.repeat = {aspect.across * layout.scale, aspect.down * layout.scale};
  layout.width_px = layout.picture_width_px * layout.repeat.across;
  layout.height_px = layout.picture_height_px * layout.repeat.down;
  layout.rows = cells_for(layout.height_px, cell.height_px);
  layout.columns = cells_for(layout.width_px, cell.width_px);
  return layout;
}

std::optional<Key> key_on_image(const ImageLayout& layout, const Key& terminal_key) {
  if (!layout.fits) {
    return std::nullopt;
  }
  Key on_screen = terminal_key;
  const int message_column = terminal_key.column - 1 - layout.message_left;
  if (terminal_key.row - 1 == layout.message_row) {
    if (message_column < 0 || message_column >= layout.screen_columns) {
      return std::nullopt;
    }
    on_screen.row = layout.screen_rows;
    on_screen.column = message_column + 1;
    return on_screen;
  }
  const int row = terminal_key.row - 1 - layout.top;  // 0-based, from the image's top left
  const int column = terminal_key.column - 1 - layout.left;
  if (row < 0 || column < 0) {
    return std::nullopt;
  }
  const int x_px =
      (column * layout.cell.width_px + layout.cell.width_px / 2) / layout.repeat.across;
  const int y_px = (row * layout.cell.height_px + layout.cell.height_px / 2) / layout.repeat.down;
  if (x_px >= layout.picture_width_px || y_px >= layout.picture_height_px) {
    return std::nullopt;
  }
  on_screen.x_px = x_px;
  on_screen.y_px = y_px;
  on_screen.row = y_px / layout.picture_cell_height_px + 1;
  on_screen.column = x_px / layout.picture_cell_width_px + 1;
  return on_screen;
}

}  // namespace pc::terminal
