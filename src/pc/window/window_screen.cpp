#include "pc/window/window_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "pc/window/screen_scaling.h"

namespace pc::window {
namespace {

// Room left on the display for the window's frame and the desktop's panels.
constexpr int display_margin_px = 64;

}  // namespace

WindowScreen::WindowScreen(WindowSystem system) : system_(std::move(system)) {}

WindowScreen::~WindowScreen() = default;

void WindowScreen::fit_window_to(const picture::Picture& picture) {
  WindowPlacement& placement = system_.placement();
  const int shown_width_px = picture.width_px * picture.column_repeat;
  const int shown_height_px = picture.height_px * picture.line_repeat;
  placement.set_minimum_size({shown_width_px, shown_height_px});
  PixelSize size = placement.size();
  const std::optional<WindowRect> bounds = placement.usable_bounds();
  const bool known = bounds.has_value();
  const WindowRect usable = bounds.value_or(WindowRect{});
  if (user_sized_) {
    size.width_px = std::max(size.width_px, shown_width_px);
    size.height_px = std::max(size.height_px, shown_height_px);
  } else {
    const int scale =
        known ? largest_scale(usable.w - display_margin_px, usable.h - display_margin_px,
                              shown_width_px, shown_height_px)
              : 1;
    size = PixelSize{shown_width_px * scale, shown_height_px * scale};
    asked_width_px_ = size.width_px;
    asked_height_px_ = size.height_px;
    placement.resize(size);
  }
  if (known) {
    place_on_display(usable, size.width_px, size.height_px);
  }
  placed_ = true;
  update_layout(size);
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
    const WindowPoint at = system_.placement().position();
    x = std::min(at.x_px, highest_x);
    y = std::min(at.y_px, highest_y);
  }
  system_.placement().move_to({std::max(x, usable.x), std::max(y, usable.y)});
}

void WindowScreen::show(const picture::Picture& picture) {
  upload(picture);
  present();
}

void WindowScreen::upload(const picture::Picture& picture) {
  const bool new_size = !has_picture_ || picture.width_px != screen_.width_px ||
                        picture.height_px != screen_.height_px ||
                        picture.line_repeat != line_repeat_ ||
                        picture.column_repeat != column_repeat_;
  buffer_ = system_.surface().start_frame({picture.width_px, picture.height_px});
  if (!new_size) {
    take_changed_lines(picture);
    return;
  }
  screen_ = PixelSize{picture.width_px, picture.height_px};
  line_repeat_ = picture.line_repeat;
  column_repeat_ = picture.column_repeat;
  has_picture_ = true;
  redraw_all_ = true;
  take_whole(picture);
  fit_window_to(picture);
}

void WindowScreen::take_whole(const picture::Picture& picture) {
  if (buffer_.pixels == nullptr) {
    return;
  }
  for (int y = 0; y < picture.height_px; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width_px,
                picture.width_px, buffer_.row(y));
  }
}

void WindowScreen::upload_areas(const picture::Picture& picture,
                                std::span<const picture::PixelArea> areas) {
  if (!has_picture_ || picture.width_px != screen_.width_px ||
      picture.height_px != screen_.height_px) {
    upload(picture);
    return;
  }
  buffer_ = system_.surface().start_frame(screen_);
  for (const picture::PixelArea& area : areas) {
    if (area.empty() || buffer_.pixels == nullptr) {
      continue;
    }
    for (int y = area.top_px; y < area.top_px + area.height_px; ++y) {
      const auto start = static_cast<std::ptrdiff_t>(y) * picture.width_px + area.left_px;
      std::copy_n(picture.pixels.begin() + start, area.width_px, buffer_.row(y) + area.left_px);
    }
    changed_areas_.push_back(area);
  }
}

// Takes the lines that differ from what is shown, and notes the band from the first to the last.
void WindowScreen::take_changed_lines(const picture::Picture& picture) {
  if (buffer_.pixels == nullptr) {
    return;
  }
  const auto width = static_cast<std::ptrdiff_t>(picture.width_px);
  int first = -1;
  int end = 0;
  for (int line = 0; line < picture.height_px; ++line) {
    const auto from = picture.pixels.begin() + static_cast<std::ptrdiff_t>(line) * width;
    std::uint32_t* to = buffer_.row(line);
    if (!std::equal(from, from + width, to)) {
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

void WindowScreen::update_layout(PixelSize window) {
  const WindowLayout layout = layout_in(window.width_px, window.height_px, screen_.width_px,
                                        screen_.height_px, line_repeat_, column_repeat_);
  if (layout != layout_) {
    layout_ = layout;
    redraw_all_ = true;
  }
}

void WindowScreen::present() {
  if (!has_picture_ || system_.events().connection_lost()) {
    return;
  }
  const PixelSize window = system_.placement().size();
  update_layout(window);
  drawn_ = window;
  if (!system_.placement().shown()) {
    system_.placement().show();
  }
  if (redraw_all_) {
    system_.surface().end_frame(FrameEnd{layout_, drawn_, true, {}});
    redraw_all_ = false;
  } else {
    present_changes();
  }
  changed_first_line_ = 0;
  changed_end_line_ = 0;
  changed_areas_.clear();
}

// Only the areas that reach into the window go to the surface; none, and nothing is sent.
void WindowScreen::present_changes() {
  if (changed_first_line_ < changed_end_line_) {
    changed_areas_.push_back(picture::PixelArea{0, changed_first_line_, screen_.width_px,
                                                changed_end_line_ - changed_first_line_});
  }
  std::erase_if(changed_areas_, [&](const picture::PixelArea& area) {
    return window_rect_of(area, layout_, drawn_).empty();
  });
  if (!changed_areas_.empty()) {
    system_.surface().end_frame(FrameEnd{layout_, drawn_, false, changed_areas_});
  }
}

void WindowScreen::follow_resize(int width_px, int height_px) {
  if (placed_ && (width_px != asked_width_px_ || height_px != asked_height_px_)) {
    user_sized_ = true;
  }
  if (PixelSize{width_px, height_px} == drawn_) {
    return;  // the size the surface was drawn at: the display confirms it
  }
  redraw_all_ = true;
  present();
}

}  // namespace pc::window
