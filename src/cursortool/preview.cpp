#include "cursortool/preview.h"

#include "cursor/desktop_image.h"
#include "cursor/pixel_index.h"
#include "cursor/rgb_png.h"
#include "cursortool/preview_font.h"

namespace cursortool {
namespace {

// An RGB picture being drawn; points outside it are not drawn.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Canvas(int canvas_width, int canvas_height)
      : width(canvas_width),
        height(canvas_height),
        rgb(static_cast<std::size_t>(canvas_width) * static_cast<std::size_t>(canvas_height) * 3,
            255) {}

  void put(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
      return;
    }
    std::size_t at = cursor::pixel_index(x, y, width) * 3;
    rgb[at] = red;
    rgb[at + 1] = green;
    rgb[at + 2] = blue;
  }
  void fill(int x, int y, int fill_width, int fill_height, std::uint8_t grey) {
    for (int row = y; row < y + fill_height; ++row) {
      for (int column = x; column < x + fill_width; ++column) {
        put(column, row, grey, grey, grey);
      }
    }
  }
};

// The name in black from (x, y), as much of it as the sheet is wide.
void draw_name(Canvas& canvas, const std::string& name, int x, int y) {
  for (char character : name) {
    if (x + glyph_width > canvas.width) {
      return;
    }
    std::array<std::uint8_t, glyph_height> rows = glyph_of(character);
    for (int row = 0; row < glyph_height; ++row) {
      for (int column = 0; column < glyph_width; ++column) {
        if (((rows.at(static_cast<std::size_t>(row)) >> (glyph_width - 1 - column)) & 1U) != 0) {
          canvas.put(x + column, y + row, 0, 0, 0);
        }
      }
    }
    x += glyph_width + 1;
  }
}

// The cursor's image over what the canvas holds there: its transparent pixels show it.
void draw_cursor(Canvas& canvas, const cursor::DesktopImage& image, PreviewPlace place) {
  for (int y = 0; y < image.size; ++y) {
    for (int x = 0; x < image.size; ++x) {
      std::uint32_t argb = image.at(x, y);
      if ((argb >> 24U) >= 128) {
        canvas.put(place.x + x, place.y + y, static_cast<std::uint8_t>(argb >> 16U),
                   static_cast<std::uint8_t>(argb >> 8U), static_cast<std::uint8_t>(argb));
      }
    }
  }
}

}  // namespace

PreviewPlace preview_place(std::size_t row, std::size_t background, std::size_t size) {
  int x = static_cast<int>(background) * preview_panel_width + preview_margin +
          (size == 0 ? 0 : preview_sizes[0] + preview_margin);
  int y = static_cast<int>(row) * preview_row_height + preview_name_height + preview_margin;
  return {x, y};
}

text::Parsed<cursor::Bytes> preview_sheet(std::span<const PreviewCursor> cursors,
                                          cursor::InvertedAs inverted) {
  Canvas canvas(preview_width, static_cast<int>(cursors.size()) * preview_row_height);
  for (std::size_t row = 0; row < cursors.size(); ++row) {
    int top = static_cast<int>(row) * preview_row_height;
    draw_name(canvas, cursors[row].name, preview_margin, top + 2);
    for (std::size_t background = 0; background < preview_backgrounds.size(); ++background) {
      canvas.fill(static_cast<int>(background) * preview_panel_width, top + preview_name_height,
                  preview_panel_width, preview_panel_height, preview_backgrounds.at(background));
      for (std::size_t size = 0; size < preview_sizes.size(); ++size) {
        draw_cursor(canvas,
                    cursor::desktop_image(cursors[row].shape, preview_sizes.at(size), inverted),
                    preview_place(row, background, size));
      }
    }
  }
  return cursor::encode_rgb_png(canvas.width, canvas.height, canvas.rgb);
}

}  // namespace cursortool
