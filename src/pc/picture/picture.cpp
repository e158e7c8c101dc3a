#include "pc/picture/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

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

// Paints cells into the picture, one line of a cell at a time.
class Painter {
 public:
  Painter(Picture& picture, const std::array<Rgb, 256>& palette, const Font& font)
      : picture_(picture), palette_(palette), font_(font) {}

  void fill_pixels(std::span<const std::uint8_t> pixels) {
    const std::size_t count = std::min(pixels.size(), picture_.pixels.size());
    for (std::size_t at = 0; at < count; ++at) {
      picture_.pixels[at] = palette_[pixels[at]];
    }
  }

  // A whole cell: glyph in the foreground, the rest in the background.
  void draw_glyph(int row, int column, Cell cell) {
    const Rgb foreground = palette_[cell.attribute & 0x0fU];
    const Rgb background = palette_[(cell.attribute >> 4U) & 0x07U];
    const auto& glyph = font_.lines[cell.code];
    for_each_line(row, column, [&](int line, std::span<Rgb> pixels) {
      const unsigned bits = glyph[static_cast<std::size_t>(line)];
      for (std::size_t x = 0; x < pixels.size(); ++x) {
        pixels[x] = ((bits << x) & 0x8000U) != 0 ? foreground : background;
      }
    });
  }

  // A blank cell in a graphics mode: its background where no pixel is lit.
  void draw_background(std::span<const std::uint8_t> screen, int row, int column, Cell cell) {
    const Rgb background = palette_[(cell.attribute >> 4U) & 0x07U];
    for_each_line(row, column, [&](int /*line*/, std::span<Rgb> pixels) {
      const auto offset = static_cast<std::size_t>(pixels.data() - picture_.pixels.data());
      for (std::size_t x = 0; x < pixels.size(); ++x) {
        if (screen[offset + x] == 0) {
          pixels[x] = background;
        }
      }
    });
  }

  void draw_cursor(int row, int column, Cell cell) {
    const Rgb foreground = palette_[cell.attribute & 0x0fU];
    const std::array<int, 2> lines = cursor_lines(font_.height_px);
    for_each_line(row, column, [&](int line, std::span<Rgb> pixels) {
      if (line == lines[0] || line == lines[1]) {
        std::fill(pixels.begin(), pixels.end(), foreground);
      }
    });
  }

 private:
  // Each line of the cell that lies on the picture, clipped at its right and bottom edges.
  template <typename Paint>
  void for_each_line(int row, int column, Paint paint) {
    const int left = (column - 1) * font_.width_px;
    const int top = (row - 1) * font_.height_px;
    const int bottom = std::min(top + font_.height_px, picture_.height_px);
    const int right = std::min(left + font_.width_px, picture_.width_px);
    if (left >= right) {
      return;
    }
    for (int y = top; y < bottom; ++y) {
      const std::size_t start =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width_px) +
          static_cast<std::size_t>(left);
      paint(y - top,
            std::span<Rgb>(picture_.pixels).subspan(start, static_cast<std::size_t>(right - left)));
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
  // Every pixel is painted below: the mode's pixels, or the text cells that tile the screen.
  picture.pixels.resize(static_cast<std::size_t>(picture.width_px) *
                        static_cast<std::size_t>(picture.height_px));

  const std::array<Rgb, 256> palette = palette_of(mode, video.adapter());
  Painter painter(picture, palette, font_of_cell(cell.width_px, cell.height_px));
  if (mode.graphics) {
    painter.fill_pixels(video.pixel_data());
  }
  for (int row = 1; row <= video.rows(); ++row) {
    for (int column = 1; column <= video.columns(); ++column) {
      const Cell at = video.cell(row, column);
      if (!mode.graphics || !is_blank(at.code)) {
        painter.draw_glyph(row, column, at);
      } else if ((at.attribute & 0x70U) != 0) {
        painter.draw_background(video.pixel_data(), row, column, at);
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
