#include "pc/picture/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "pc/picture/font.h"
#include "pc/video.h"

namespace pc::picture {
namespace {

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

class Painter {
 public:
  Painter(Picture& picture, const std::array<Rgb, 256>& palette, const Font& font)
      : picture_(picture), palette_(palette), font_(font) {}

  void fill_pixels(const Video& video) {
    const int width = picture_.width_px;
    for (int y = 0; y < picture_.height_px; ++y) {
      Rgb* line = &picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
      for (int x = 0; x < width; ++x) {
        line[x] = palette_[static_cast<std::size_t>(video.pixel(x, y) & 0xff)];
      }
    }
  }

  // A whole cell: glyph in the foreground, the rest in the background.
  void draw_glyph(int row, int column, Cell cell) {
    const Rgb foreground = palette_[cell.attribute & 0x0fU];
    const Rgb background = palette_[(cell.attribute >> 4U) & 0x07U];
    for_each_pixel(row, column, [&](int x, int y, Rgb& target) {
      target = font_.ink(cell.code, x, y) ? foreground : background;
    });
  }

  // A blank cell in a graphics mode: its background where no pixel is lit.
  void draw_background(const Video& video, int row, int column, Cell cell) {
    const Rgb background = palette_[(cell.attribute >> 4U) & 0x07U];
    const int left = (column - 1) * font_.width_px;
    const int top = (row - 1) * font_.height_px;
    for_each_pixel(row, column, [&](int x, int y, Rgb& target) {
      if (video.pixel(left + x, top + y) == 0) {
        target = background;
      }
    });
  }

  void draw_cursor(int row, int column, Cell cell) {
    const Rgb foreground = palette_[cell.attribute & 0x0fU];
    const std::array<int, 2> lines = cursor_lines(font_.height_px);
    for_each_pixel(row, column, [&](int /*x*/, int y, Rgb& target) {
      if (y == lines[0] || y == lines[1]) {
        target = foreground;
      }
    });
  }

 private:
  template <typename Paint>
  void for_each_pixel(int row, int column, Paint paint) {
    const int left = (column - 1) * font_.width_px;
    const int top = (row - 1) * font_.height_px;
    const int bottom = std::min(top + font_.height_px, picture_.height_px);
    const int right = std::min(left + font_.width_px, picture_.width_px);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        paint(x - left, y - top,
              picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(
                                                                picture_.width_px) +
                              static_cast<std::size_t>(x)]);
      }
    }
  }

  Picture& picture_;
  const std::array<Rgb, 256>& palette_;
  const Font& font_;
};

}  // namespace

void render_picture(const Video& video, const PictureOptions& options, Picture& picture) {
  const ModeInfo& mode = video.mode();
  const CellSize cell = mode.graphics ? CellSize{mode.cell_width_px, mode.cell_height_px}
                                      : text_cell_of(video.adapter());
  picture.width_px = mode.graphics ? mode.width_px : video.columns() * cell.width_px;
  picture.height_px = mode.graphics ? mode.height_px : video.rows() * cell.height_px;
  constexpr int short_screen_lines = 200;
  picture.line_repeat = picture.height_px == short_screen_lines ? 2 : 1;
  picture.cell_width_px = cell.width_px;
  picture.cell_height_px = cell.height_px;
  picture.pixels.assign(
      static_cast<std::size_t>(picture.width_px) * static_cast<std::size_t>(picture.height_px), 0);

  const std::array<Rgb, 256> palette = palette_of(mode, video.adapter());
  Painter painter(picture, palette, font_of_cell(cell.width_px, cell.height_px));
  if (mode.graphics) {
    painter.fill_pixels(video);
  }
  for (int row = 1; row <= video.rows(); ++row) {
    for (int column = 1; column <= video.columns(); ++column) {
      const Cell at = video.cell(row, column);
      if (!mode.graphics || !is_blank(at.code)) {
        painter.draw_glyph(row, column, at);
      } else if ((at.attribute & 0x70U) != 0) {
        painter.draw_background(video, row, column, at);
      }
    }
  }
  if (!mode.graphics && video.cursor_visible() && options.text_cursor_lit) {
    const int row = video.cursor_row();
    const int column = video.cursor_column();
    painter.draw_cursor(row, column, video.cell(row, column));
  }
}

Picture render_picture(const Video& video, const PictureOptions& options) {
  Picture picture;
  render_picture(video, options, picture);
  return picture;
}

}  // namespace pc::picture
