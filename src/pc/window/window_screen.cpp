#include "pc/window/window_screen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace pc::window {
namespace {

// Room left on the display for the window's frame and the desktop's panels.
constexpr int display_margin_px = 64;

// The part of a that lies in b.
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

// One line of pixels, each repeated block_width times.
void scale_line(const picture::Rgb* source, int width_px, int block_width, std::uint32_t* target) {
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

}  // namespace

WindowScreen::WindowScreen(std::unique_ptr<WindowSystem> system) : system_(std::move(system)) {}

WindowScreen::~WindowScreen() = default;

void WindowScreen::fit_window_to(const picture::Picture& picture) {
  const int shown_width_px = picture.width_px * picture.column_repeat;
  const int shown_height_px = picture.height_px * picture.line_repeat;
  system_->set_minimum_size(shown_width_px, shown_height_px);
  int width_px = 0;
  int height_px = 0;
  system_->size(width_px, height_px);
  const std::optional<WindowRect> bounds = system_->usable_bounds();
  const bool known = bounds.has_value();
  const WindowRect usable = bounds.value_or(WindowRect{});
  if (user_sized_) {
    width_px = std::max(width_px, shown_width_px);
    height_px = std::max(height_px, shown_height_px);
  } else {
    const int scale =
        known ? largest_scale(usable.w - display_margin_px, usable.h - display_margin_px,
                              shown_width_px, shown_height_px)
              : 1;
    width_px = shown_width_px * scale;
    height_px = shown_height_px * scale;
    asked_width_px_ = width_px;
    asked_height_px_ = height_px;
    system_->resize(width_px, height_px);
  }
  if (known) {
    place_on_display(usable, width_px, height_px);
  }
  placed_ = true;
  update_layout(width_px, height_px);
}

// Centred the first time; later only moved as far as it takes to be wholly on the display. The
// window's frame is not asked for (without a window manager nobody answers, and the question
// costs a wait); the room left around the window stands for it.
void WindowScreen::place_on_display(const WindowRect& usable, int width_px, int height_px) {
  const int highest_x = usable.x + usable.w - width_px;
  const int highest_y = usable.y + usable.h - height_px;
  int x = (usable.x + highest_x) / 2;
  int y = (usable.y + highest_y) / 2;
  if (placed_) {
    system_->position(x, y);
    x = std::min(x, highest_x);
    y = std::min(y, highest_y);
  }
  system_->move_to(std::max(x, usable.x), std::max(y, usable.y));
}

void WindowScreen::show(const picture::Picture& picture) {
  upload(picture);
  present();
}

void WindowScreen::upload(const picture::Picture& picture) {
  const bool new_size = !has_picture_ || picture.width_px != shown_.width_px ||
                        picture.height_px != shown_.height_px ||
                        picture.line_repeat != shown_.line_repeat ||
                        picture.column_repeat != shown_.column_repeat;
  if (!new_size) {
    take_changed_lines(picture);
    return;
  }
  shown_ = picture;
  has_picture_ = true;
  redraw_all_ = true;
  fit_window_to(picture);
}

void WindowScreen::upload_areas(const picture::Picture& picture,
                                std::span<const picture::PixelArea> areas) {
  if (!has_picture_ || picture.width_px != shown_.width_px ||
      picture.height_px != shown_.height_px) {
    upload(picture);
    return;
  }
  for (const picture::PixelArea& area : areas) {
    if (area.empty()) {
      continue;
    }
    for (int y = area.top_px; y < area.top_px + area.height_px; ++y) {
      const auto start = static_cast<std::ptrdiff_t>(y) * shown_.width_px + area.left_px;
      std::copy_n(picture.pixels.begin() + start, area.width_px, shown_.pixels.begin() + start);
    }
    changed_areas_.push_back(area);
  }
}

// Takes the lines that differ from what is shown, and notes the band from the first to the last.
void WindowScreen::take_changed_lines(const picture::Picture& picture) {
  const auto width = static_cast<std::size_t>(picture.width_px);
  int first = -1;
  int end = 0;
  for (int line = 0; line < picture.height_px; ++line) {
    const auto start = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(line) * width);
    const auto from = picture.pixels.begin() + start;
    const auto to = shown_.pixels.begin() + start;
    if (!std::equal(from, from + static_cast<std::ptrdiff_t>(width), to)) {
      std::copy_n(from, width, to);
      first = first < 0 ? line : first;
      end = line + 1;
    }
  }
  if (first < 0) {
    return;
  }
  if (changed_first_line_ == changed_end_line_) {
    changed_first_line_ = first;
    changed_end_line_ = end;
  } else {
    changed_first_line_ = std::min(changed_first_line_, first);
    changed_end_line_ = std::max(changed_end_line_, end);
  }
}

void WindowScreen::update_layout(int window_width_px, int window_height_px) {
  const WindowLayout layout = layout_in(window_width_px, window_height_px, shown_.width_px,
                                        shown_.height_px, shown_.line_repeat, shown_.column_repeat);
  if (layout != layout_) {
    layout_ = layout;
    redraw_all_ = true;
  }
}

void WindowScreen::present() {
  if (!has_picture_ || system_->connection_lost()) {
    return;
  }
  int width_px = 0;
  int height_px = 0;
  system_->size(width_px, height_px);
  update_layout(width_px, height_px);
  drawn_width_px_ = width_px;
  drawn_height_px_ = height_px;
  if (redraw_all_) {
    // A system that keeps no pixels draws the first frame once, for the expose of the map.
    if (!system_->shown()) {
      system_->show();
      if (!system_->keeps_pixels()) {
        return;
      }
    }
    draw_whole();
  } else {
    std::vector<WindowRect> rectangles;
    if (changed_first_line_ < changed_end_line_) {
      changed_areas_.push_back(picture::PixelArea{0, changed_first_line_, shown_.width_px,
                                                  changed_end_line_ - changed_first_line_});
    }
    for (const picture::PixelArea& area : changed_areas_) {
      const WindowRect drawn = draw_area(area);
      if (!drawn.empty()) {
        rectangles.push_back(drawn);
      }
    }
    if (!rectangles.empty()) {
      system_->send(rectangles);
    }
  }
  changed_first_line_ = 0;
  changed_end_line_ = 0;
  changed_areas_.clear();
}

void WindowScreen::draw_whole() {
  fill_margins();
  draw_area(picture::PixelArea{0, 0, shown_.width_px, shown_.height_px});
  system_->send_all();
  redraw_all_ = false;
}

WindowRect WindowScreen::draw_area(const picture::PixelArea& area) {
  const int block_width = layout_.block_width_px();
  const int block_height = layout_.block_height_px();
  const WindowRect to{layout_.left_px + area.left_px * block_width,
                      layout_.top_px + area.top_px * block_height, area.width_px * block_width,
                      area.height_px * block_height};
  const WindowRect drawn = intersection(to, WindowRect{0, 0, drawn_width_px_, drawn_height_px_});
  if (drawn.empty()) {
    return drawn;
  }
  if (system_->scales_itself()) {
    system_->put_source(shown_, area);
    system_->draw_scaled(drawn, layout_);
    return drawn;
  }
  // In bands of whole lines that each fit in one canvas.
  const int band_lines =
      std::max(1, system_->canvas_capacity_px() / std::max(1, drawn.w * block_height));
  for (int first = 0; first < area.height_px; first += band_lines) {
    const picture::PixelArea band{area.left_px, area.top_px + first, area.width_px,
                                  std::min(band_lines, area.height_px - first)};
    const WindowRect band_to{to.x, to.y + first * block_height, to.w,
                             band.height_px * block_height};
    const WindowRect band_drawn = intersection(band_to, drawn);
    if (!band_drawn.empty()) {
      draw_band(band_to, band_drawn, band);
    }
  }
  return drawn;
}

// Whole blocks by hand: each line of the band scaled once into the canvas, then copied for the
// line's other rows.
void WindowScreen::draw_band(const WindowRect& to, const WindowRect& drawn,
                             const picture::PixelArea& area) {
  const int block_width = layout_.block_width_px();
  const int block_height = layout_.block_height_px();
  const Canvas canvas = system_->canvas(drawn);
  if (canvas.pixels == nullptr) {
    return;
  }
  const auto row_of = [&](int y) {
    return canvas.pixels + static_cast<std::ptrdiff_t>(y - drawn.y) * canvas.pitch_px;
  };
  const int right = drawn.x + drawn.w;
  for (int line = 0; line < area.height_px; ++line) {
    const int first_row = to.y + line * block_height;
    if (first_row + block_height <= drawn.y) {
      continue;
    }
    if (first_row >= drawn.y + drawn.h) {
      break;
    }
    const picture::Rgb* source = shown_.pixels.data() +
                                 static_cast<std::ptrdiff_t>(area.top_px + line) * shown_.width_px +
                                 area.left_px;
    const int row = std::max(first_row, drawn.y);
    std::uint32_t* target = row_of(row);
    if (to.x >= drawn.x && to.x + to.w <= right) {
      scale_line(source, area.width_px, block_width, target + (to.x - drawn.x));
    } else {
      int x = to.x;
      for (int column = 0; column < area.width_px && x < right; ++column) {
        for (int repeat = 0; repeat < block_width; ++repeat, ++x) {
          if (x >= drawn.x && x < right) {
            target[x - drawn.x] = source[column];
          }
        }
      }
    }
    const int end_row = std::min(first_row + block_height, drawn.y + drawn.h);
    for (int copy = row + 1; copy < end_row; ++copy) {
      std::memcpy(row_of(copy), target, static_cast<std::size_t>(drawn.w) * sizeof(std::uint32_t));
    }
  }
  system_->commit(drawn);
}

// Black around the screen.
void WindowScreen::fill_margins() {
  const int width = drawn_width_px_;
  const int height = drawn_height_px_;
  const int right = layout_.left_px + layout_.width_px;
  const int bottom = layout_.top_px + layout_.height_px;
  const std::array<WindowRect, 4> margins = {{
      {0, 0, width, layout_.top_px},
      {0, bottom, width, height - bottom},
      {0, layout_.top_px, layout_.left_px, layout_.height_px},
      {right, layout_.top_px, width - right, layout_.height_px},
  }};
  for (const WindowRect& margin : margins) {
    if (!margin.empty()) {
      system_->fill_black(margin);
    }
  }
}

void WindowScreen::follow_resize(int width_px, int height_px) {
  if (placed_ && (width_px != asked_width_px_ || height_px != asked_height_px_)) {
    user_sized_ = true;
  }
  if (width_px == drawn_width_px_ && height_px == drawn_height_px_) {
    return;  // the size the surface was drawn at: the display confirms it
  }
  redraw_all_ = true;
  present();
}

// What the system keeps is sent again as it is; without, everything is drawn again.
void WindowScreen::follow_expose() {
  if (system_->keeps_pixels() && !redraw_all_) {
    if (drawn_width_px_ != 0) {
      system_->send_all();
    }
    return;
  }
  redraw_all_ = true;
  present();
}

}  // namespace pc::window
