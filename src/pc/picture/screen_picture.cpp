#include "pc/picture/screen_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "pc/picture/font.h"
#include "pc/pointer_overlay.h"

namespace pc::picture {
namespace {

constexpr int short_screen_lines = 200;
constexpr int narrow_screen_width_px = 320;
constexpr int pointer_rows = 16;

bool is_blank(std::uint8_t code) {
  return code == 0 || code == ' ' || code == 255;
}

// The lines of the cursor within a cell: the two above the bottom line, the last two in an
// 8-line cell.
std::array<int, 2> cursor_lines(int cell_height_px) {
  if (cell_height_px <= 8) {
    return {cell_height_px - 2, cell_height_px - 1};
  }
  return {cell_height_px - 3, cell_height_px - 2};
}

CellSize cell_of(const Video& video) {
  const ModeInfo& mode = video.mode();
  return mode.graphics ? CellSize{mode.cell_width_px, mode.cell_height_px}
                       : text_cell_of(video.adapter());
}

// The colour number a text attribute's colour becomes in a graphics mode, as the BIOS keeps
// only the bits the mode has (a two-colour mode lights any colour but 0).
std::uint8_t mode_colour(const ModeInfo& mode, int colour) {
  if (!mode.graphics || mode.colours > 16) {
    return static_cast<std::uint8_t>(colour);
  }
  if (mode.colours == 2) {
    return colour != 0 ? 1 : 0;
  }
  return static_cast<std::uint8_t>(colour & (mode.colours - 1));
}

// Sizes the picture for the screen; true when it had another size.
bool size_picture(const Video& video, Picture& picture) {
  const ModeInfo& mode = video.mode();
  const CellSize cell = cell_of(video);
  Picture sized;
  sized.width_px = mode.graphics ? mode.width_px : video.columns() * cell.width_px;
  sized.height_px = mode.graphics ? mode.height_px : video.rows() * cell.height_px;
  sized.line_repeat = sized.height_px == short_screen_lines ? 2 : 1;
  sized.column_repeat = sized.width_px == narrow_screen_width_px ? 2 : 1;
  const bool same =
      picture.width_px == sized.width_px && picture.height_px == sized.height_px &&
      picture.line_repeat == sized.line_repeat && picture.column_repeat == sized.column_repeat &&
      picture.cell_width_px == cell.width_px && picture.cell_height_px == cell.height_px;
  picture.width_px = sized.width_px;
  picture.height_px = sized.height_px;
  picture.line_repeat = sized.line_repeat;
  picture.column_repeat = sized.column_repeat;
  picture.cell_width_px = cell.width_px;
  picture.cell_height_px = cell.height_px;
  picture.pixels.resize(static_cast<std::size_t>(picture.width_px) *
                        static_cast<std::size_t>(picture.height_px));
  return !same;
}

// Composes the screen one row of pixels at a time: colour numbers first, the palette last.
class RowComposer {
 public:
  RowComposer(const Video& video, const Mouse& mouse, const PictureOptions& options)
      : video_(video),
        mode_(video.mode()),
        cell_(cell_of(video)),
        font_(font_of_cell(cell_.width_px, cell_.height_px)),
        palette_(palette_of(video.mode(), video.adapter())),
        pointer_shown_(mouse.shown()),
        pointer_cell_(mouse.cell(video.mode())),
        pointer_origin_(pointer_grid_origin(video.mode(), mouse)),
        pointer_width_px_(pointer_width_px(video.mode())),
        shape_(mouse.shape()),
        cursor_shown_(video.cursor_visible() && options.text_cursor_lit),
        cursor_lines_(cursor_lines(cell_.height_px)) {}

  void compose(int y, int left, int right, Rgb* out) {
    const int row = y / cell_.height_px + 1;
    if (row != cells_row_) {
      load_cells(row);
    }
    const int line = y % cell_.height_px;
    if (mode_.graphics) {
      const auto start = static_cast<std::size_t>(y) * static_cast<std::size_t>(mode_.width_px);
      std::copy_n(video_.pixel_data().begin() +
                      static_cast<std::ptrdiff_t>(start + static_cast<std::size_t>(left)),
                  right - left, colours_.begin() + left);
    }
    draw_cells(line, left, right);
    if (row == video_.cursor_row() && cursor_shown_ &&
        (line == cursor_lines_[0] || line == cursor_lines_[1])) {
      draw_cursor_line(left, right);
    }
    if (mode_.graphics && pointer_shown_) {
      draw_pointer_line(y, left, right);
    }
    for (int x = left; x < right; ++x) {
      out[x] = palette_[colours_[static_cast<std::size_t>(x)]];
    }
  }

 private:
  // The row's cells, the one under a text pointer with its colours inverted.
  void load_cells(int row) {
    cells_row_ = row;
    for (int column = 1; column <= video_.columns(); ++column) {
      cells_[static_cast<std::size_t>(column - 1)] = video_.cell(row, column);
    }
    if (!mode_.graphics && pointer_shown_ && pointer_cell_.row == row) {
      Cell& cell = cells_[static_cast<std::size_t>(pointer_cell_.column - 1)];
      const auto word = static_cast<std::uint16_t>(
          ((cell.code | (cell.attribute << 8U)) & text_pointer_and_mask) ^ text_pointer_xor_mask);
      cell = Cell{static_cast<std::uint8_t>(word & 0xFFU), static_cast<std::uint8_t>(word >> 8U)};
    }
  }

  void draw_cells(int line, int left, int right) {
    const int first = left / cell_.width_px;
    const int last = std::min((right - 1) / cell_.width_px, video_.columns() - 1);
    for (int column = first; column <= last; ++column) {
      const Cell cell = cells_[static_cast<std::size_t>(column)];
      const std::uint8_t foreground = mode_colour(mode_, cell.attribute & 0x0FU);
      const std::uint8_t background = mode_colour(mode_, (cell.attribute >> 4U) & 0x07U);
      const int cell_left = column * cell_.width_px;
      const int from = std::max(cell_left, left);
      const int to = std::min(cell_left + cell_.width_px, right);
      if (!mode_.graphics || !is_blank(cell.code)) {
        const unsigned bits = font_.lines[cell.code][static_cast<std::size_t>(line)];
        for (int x = from; x < to; ++x) {
          const bool ink = ((bits << static_cast<unsigned>(x - cell_left)) & 0x8000U) != 0;
          colours_[static_cast<std::size_t>(x)] = ink ? foreground : background;
        }
      } else if (background != 0) {
        for (int x = from; x < to; ++x) {
          std::uint8_t& colour = colours_[static_cast<std::size_t>(x)];
          colour = colour == 0 ? background : colour;
        }
      }
    }
  }

  void draw_cursor_line(int left, int right) {
    const int column = video_.cursor_column();
    const Cell cell = cells_[static_cast<std::size_t>(column - 1)];
    const std::uint8_t foreground = mode_colour(mode_, cell.attribute & 0x0FU);
    const int from = std::max((column - 1) * cell_.width_px, left);
    const int to = std::min(column * cell_.width_px, right);
    for (int x = from; x < to; ++x) {
      colours_[static_cast<std::size_t>(x)] = foreground;
    }
  }

  void draw_pointer_line(int y, int left, int right) {
    const int pointer_row = y - pointer_origin_.y;
    if (pointer_row < 0 || pointer_row >= pointer_rows) {
      return;
    }
    const auto index = static_cast<std::size_t>(pointer_row);
    const std::uint16_t screen_row = shape_.screen_mask.at(index);
    const std::uint16_t cursor_row = shape_.cursor_mask.at(index);
    const int from = std::max(pointer_origin_.x, left);
    const int to = std::min(pointer_origin_.x + pointer_width_px_, right);
    for (int x = from; x < to; ++x) {
      std::uint8_t& colour = colours_[static_cast<std::size_t>(x)];
      colour = static_cast<std::uint8_t>(
          pointer_pixel(mode_, colour, screen_row, cursor_row, x - pointer_origin_.x));
    }
  }

  const Video& video_;
  const ModeInfo& mode_;
  CellSize cell_;
  const Font& font_;
  std::array<Rgb, 256> palette_;
  bool pointer_shown_;
  Mouse::CellPosition pointer_cell_;
  Mouse::Pixel pointer_origin_;
  int pointer_width_px_;
  PointerShape shape_;
  bool cursor_shown_;
  std::array<int, 2> cursor_lines_;
  int cells_row_ = 0;
  std::array<Cell, text_columns_max> cells_{};
  std::array<std::uint8_t, screen_width_max_px> colours_{};  // of the row being composed
};

PixelArea clipped(PixelArea area, int width_px, int height_px) {
  const int left = std::max(area.left_px, 0);
  const int top = std::max(area.top_px, 0);
  const int right = std::min(area.left_px + area.width_px, width_px);
  const int bottom = std::min(area.top_px + area.height_px, height_px);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void compose_rows(const Video& video, const Mouse& mouse, const PictureOptions& options,
                  PixelArea area, Picture& picture) {
  area = clipped(area, picture.width_px, picture.height_px);
  if (area.empty()) {
    return;
  }
  RowComposer composer(video, mouse, options);
  for (int y = area.top_px; y < area.top_px + area.height_px; ++y) {
    Rgb* row = picture.row(y);
    composer.compose(y, area.left_px, area.left_px + area.width_px, row);
  }
}

}  // namespace

void compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options,
                    Picture& picture) {
  size_picture(video, picture);
  compose_rows(video, mouse, options, PixelArea{0, 0, picture.width_px, picture.height_px},
               picture);
}

Picture compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options) {
  Picture picture;
  compose_screen(video, mouse, options, picture);
  return picture;
}

void compose_screen_area(const Video& video, const Mouse& mouse, const PictureOptions& options,
                         PixelArea area, Picture& picture) {
  if (size_picture(video, picture)) {
    compose_screen(video, mouse, options, picture);
    return;
  }
  compose_rows(video, mouse, options, area, picture);
}

PixelArea pointer_area(const Video& video, const Mouse& mouse) {
  if (!mouse.shown()) {
    return {};
  }
  const ModeInfo& mode = video.mode();
  if (mode.graphics) {
    const Mouse::Pixel origin = pointer_grid_origin(mode, mouse);
    return clipped(PixelArea{origin.x, origin.y, pointer_width_px(mode), pointer_rows},
                   mode.width_px, mode.height_px);
  }
  const CellSize cell = cell_of(video);
  const Mouse::CellPosition at = mouse.cell(mode);
  return {(at.column - 1) * cell.width_px, (at.row - 1) * cell.height_px, cell.width_px,
          cell.height_px};
}

PixelArea text_cursor_area(const Video& video) {
  if (!video.cursor_visible()) {
    return {};
  }
  const CellSize cell = cell_of(video);
  return {(video.cursor_column() - 1) * cell.width_px, (video.cursor_row() - 1) * cell.height_px,
          cell.width_px, cell.height_px};
}

}  // namespace pc::picture
