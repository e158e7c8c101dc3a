#include "pc/window/screen_scaling.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pc::window {
namespace {

// One line of pixels, each repeated block_width times.
void scale_line(const std::uint32_t* source, int width_px, int block_width, std::uint32_t* target) {
  switch (block_width) {
    case 1:
      std::memcpy(target, source, static_cast<std::size_t>(width_px) * sizeof(std::uint32_t));
      return;
    case 2:
      for (std::ptrdiff_t x = 0; x < width_px; ++x) {
        target[2 * x] = source[x];
        target[2 * x + 1] = source[x];
      }
      return;
    default:
      for (int x = 0; x < width_px; ++x) {
        std::fill_n(target + static_cast<std::ptrdiff_t>(x) * block_width, block_width, source[x]);
      }
  }
}

// One line of the screen into one row of the canvas, where only part of its blocks is drawn.
void scale_line_clipped(const std::uint32_t* source, int width_px, int block_width, int from_x,
                        const WindowRect& drawn, std::uint32_t* target) {
  const int right = drawn.x + drawn.w;
  int x = from_x;
  for (int column = 0; column < width_px && x < right; ++column) {
    for (int repeat = 0; repeat < block_width; ++repeat, ++x) {
      if (x >= drawn.x && x < right) {
        target[x - drawn.x] = source[column];
      }
    }
  }
}

// Whole blocks by hand: each line of the band scaled once into the canvas, then copied for the
// line's other rows.
void scale_band(const FrameBuffer& screen, const picture::PixelArea& area,
                const WindowLayout& layout, const WindowRect& to, const WindowRect& drawn,
                ScaledTarget& target) {
  const int block_width = layout.block_width_px();
  const int block_height = layout.block_height_px();
  const Canvas canvas = target.canvas(drawn);
  if (canvas.pixels == nullptr) {
    return;
  }
  const auto row_of = [&](int y) {
    return canvas.pixels + static_cast<std::ptrdiff_t>(y - drawn.y) * canvas.pitch_px;
  };
  for (int line = 0; line < area.height_px; ++line) {
    const int first_row = to.y + line * block_height;
    if (first_row + block_height <= drawn.y) {
      continue;
    }
    if (first_row >= drawn.y + drawn.h) {
      break;
    }
    const std::uint32_t* source = screen.row(area.top_px + line) + area.left_px;
    const int row = std::max(first_row, drawn.y);
    std::uint32_t* line_target = row_of(row);
    if (to.x >= drawn.x && to.x + to.w <= drawn.x + drawn.w) {
      scale_line(source, area.width_px, block_width, line_target + (to.x - drawn.x));
    } else {
      scale_line_clipped(source, area.width_px, block_width, to.x, drawn, line_target);
    }
    const int end_row = std::min(first_row + block_height, drawn.y + drawn.h);
    for (int copy = row + 1; copy < end_row; ++copy) {
      std::memcpy(row_of(copy), line_target,
                  static_cast<std::size_t>(drawn.w) * sizeof(std::uint32_t));
    }
  }
  target.commit(drawn);
}

WindowRect unclipped_rect_of(const picture::PixelArea& area, const WindowLayout& layout) {
  const int block_width = layout.block_width_px();
  const int block_height = layout.block_height_px();
  return WindowRect{layout.left_px + area.left_px * block_width,
                    layout.top_px + area.top_px * block_height, area.width_px * block_width,
                    area.height_px * block_height};
}

}  // namespace

WindowRect intersection(const WindowRect& a, const WindowRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

WindowRect window_rect_of(const picture::PixelArea& area, const WindowLayout& layout,
                          PixelSize window) {
  return intersection(unclipped_rect_of(area, layout),
                      WindowRect{0, 0, window.width_px, window.height_px});
}

std::array<WindowRect, 4> margins_of(const WindowLayout& layout, PixelSize window) {
  const int right = layout.left_px + layout.width_px;
  const int bottom = layout.top_px + layout.height_px;
  return {{
      {0, 0, window.width_px, layout.top_px},
      {0, bottom, window.width_px, window.height_px - bottom},
      {0, layout.top_px, layout.left_px, layout.height_px},
      {right, layout.top_px, window.width_px - right, layout.height_px},
  }};
}

WindowRect scale_area(const FrameBuffer& screen, const picture::PixelArea& area,
                      const WindowLayout& layout, PixelSize window, int band_capacity_px,
                      ScaledTarget& target) {
  const WindowRect to = unclipped_rect_of(area, layout);
  const WindowRect drawn = window_rect_of(area, layout, window);
  if (drawn.empty() || screen.pixels == nullptr) {
    return drawn;
  }
  const int block_height = layout.block_height_px();
  // In bands of whole lines that each fit in one canvas.
  const int band_lines = std::max(1, band_capacity_px / std::max(1, drawn.w * block_height));
  for (int first = 0; first < area.height_px; first += band_lines) {
    const picture::PixelArea band{area.left_px, area.top_px + first, area.width_px,
                                  std::min(band_lines, area.height_px - first)};
    const WindowRect band_to{to.x, to.y + first * block_height, to.w,
                             band.height_px * block_height};
    const WindowRect band_drawn = intersection(band_to, drawn);
    if (!band_drawn.empty()) {
      scale_band(screen, band, layout, band_to, band_drawn, target);
    }
  }
  return drawn;
}

}  // namespace pc::window
