#include "pc/window/window_screen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pc::window {
namespace {

constexpr int first_width_px = 640;  // until the first picture sizes it
constexpr int first_height_px = 400;
// Room left on the display for the window's frame and the desktop's panels.
constexpr int display_margin_px = 64;

// SDL's video drivers that draw into memory only.
bool without_screen() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver == "offscreen" || driver == "dummy";
}

// SDL falls back on a driver without a screen when no display answers; such a driver is used
// only when asked for by name (SDL_VIDEODRIVER=offscreen in tests and CI).
bool fell_back_without_display() {
  if (!without_screen()) {
    return false;
  }
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked == nullptr || std::string_view(SDL_GetCurrentVideoDriver()) != asked;
}

// One line of pixels, each repeated block_width times.
void scale_line(const picture::Rgb* source, int width_px, int block_width, std::uint32_t* target) {
  switch (block_width) {
    case 1:
      std::memcpy(target, source, static_cast<std::size_t>(width_px) * sizeof(std::uint32_t));
      return;
    case 2:
      for (int x = 0; x < width_px; ++x) {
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

std::unique_ptr<WindowScreen> WindowScreen::open(const std::string& title, std::string& error) {
  const std::string advice = "; without --window the program runs on the terminal";
  // The window's own surface, not one that SDL would first try to put on OpenGL (its probe takes
  // tens of milliseconds); the user's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const std::string no_display =
      "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set, or nothing "
      "answers there)" +
      advice;
  // Without any display named, SDL's probes would only print their own complaints first.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("DISPLAY") == nullptr &&
      SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    error = no_display;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    SDL_Quit();
    return nullptr;
  }
  if (fell_back_without_display()) {
    error = no_display;
    SDL_Quit();
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       first_width_px, first_height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    SDL_Quit();
    return nullptr;
  }
  return std::unique_ptr<WindowScreen>(new WindowScreen(window));
}

WindowScreen::WindowScreen(SDL_Window* window) : window_(window) {}

WindowScreen::~WindowScreen() {
  if (source_ != nullptr) {
    SDL_FreeSurface(source_);
  }
  SDL_DestroyWindow(window_);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_Quit();
}

void WindowScreen::fit_window_to(const picture::Picture& picture) {
  const int shown_width_px = picture.width_px * picture.column_repeat;
  const int shown_height_px = picture.height_px * picture.line_repeat;
  SDL_SetWindowMinimumSize(window_, shown_width_px, shown_height_px);
  int width_px = 0;
  int height_px = 0;
  SDL_GetWindowSize(window_, &width_px, &height_px);
  SDL_Rect usable{0, 0, 0, 0};
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  const bool known = SDL_GetDisplayUsableBounds(display, &usable) == 0;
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
    SDL_SetWindowSize(window_, width_px, height_px);
  }
  if (known) {
    place_on_display(usable, width_px, height_px);
  }
  placed_ = true;
  update_layout(width_px, height_px);
  SDL_ShowWindow(window_);
}

// Centred the first time; later only moved as far as it takes to be wholly on the display. The
// window's frame is not asked for (without a window manager nobody answers, and the question
// costs a wait); the room left around the window stands for it.
void WindowScreen::place_on_display(const SDL_Rect& usable, int width_px, int height_px) {
  const int highest_x = usable.x + usable.w - width_px;
  const int highest_y = usable.y + usable.h - height_px;
  int x = (usable.x + highest_x) / 2;
  int y = (usable.y + highest_y) / 2;
  if (placed_) {
    SDL_GetWindowPosition(window_, &x, &y);
    x = std::min(x, highest_x);
    y = std::min(y, highest_y);
  }
  SDL_SetWindowPosition(window_, std::max(x, usable.x), std::max(y, usable.y));
}

void WindowScreen::show(const picture::Picture& picture) {
  upload(picture);
  present();
}

void WindowScreen::upload(const picture::Picture& picture) {
  const bool new_size = source_ == nullptr || picture.width_px != shown_.width_px ||
                        picture.height_px != shown_.height_px ||
                        picture.line_repeat != shown_.line_repeat ||
                        picture.column_repeat != shown_.column_repeat;
  if (!new_size) {
    take_changed_lines(picture);
    return;
  }
  if (source_ != nullptr) {
    SDL_FreeSurface(source_);
  }
  shown_ = picture;
  source_ = SDL_CreateRGBSurfaceWithFormatFrom(
      shown_.pixels.data(), shown_.width_px, shown_.height_px, 32,
      shown_.width_px * static_cast<int>(sizeof(picture::Rgb)), SDL_PIXELFORMAT_RGB888);
  redraw_all_ = true;
  fit_window_to(picture);
}

void WindowScreen::upload_areas(const picture::Picture& picture,
                                std::span<const picture::PixelArea> areas) {
  if (source_ == nullptr || picture.width_px != shown_.width_px ||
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
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || source_ == nullptr) {
    return;  // nothing to draw on yet (or no memory): the next present tries again
  }
  update_layout(surface->w, surface->h);
  drawn_width_px_ = surface->w;
  drawn_height_px_ = surface->h;
  if (redraw_all_) {
    fill_margins(surface);
    draw_area(surface, picture::PixelArea{0, 0, shown_.width_px, shown_.height_px});
    SDL_UpdateWindowSurface(window_);
  } else {
    std::vector<SDL_Rect> rectangles;
    if (changed_first_line_ < changed_end_line_) {
      changed_areas_.push_back(picture::PixelArea{0, changed_first_line_, shown_.width_px,
                                                  changed_end_line_ - changed_first_line_});
    }
    for (const picture::PixelArea& area : changed_areas_) {
      const SDL_Rect drawn = draw_area(surface, area);
      if (drawn.w > 0 && drawn.h > 0) {
        rectangles.push_back(drawn);
      }
    }
    if (!rectangles.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, rectangles.data(), static_cast<int>(rectangles.size()));
    }
  }
  redraw_all_ = false;
  changed_first_line_ = 0;
  changed_end_line_ = 0;
  changed_areas_.clear();
}

SDL_Rect WindowScreen::draw_area(SDL_Surface* surface, const picture::PixelArea& area) {
  const int block_width = layout_.block_width_px();
  const int block_height = layout_.block_height_px();
  SDL_Rect to{layout_.left_px + area.left_px * block_width,
              layout_.top_px + area.top_px * block_height, area.width_px * block_width,
              area.height_px * block_height};
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect drawn{0, 0, 0, 0};
  if (SDL_IntersectRect(&to, &whole, &drawn) == SDL_FALSE) {
    return drawn;
  }
  if (surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface)) {
    SDL_Rect from{area.left_px, area.top_px, area.width_px, area.height_px};
    SDL_BlitScaled(source_, &from, surface, &to);
    return drawn;
  }
  // Whole blocks by hand: each line of the area scaled once into the surface, then copied for
  // the line's other rows.
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const auto row_of = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(pixels +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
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
      scale_line(source, area.width_px, block_width, target + to.x);
    } else {
      int x = to.x;
      for (int column = 0; column < area.width_px && x < right; ++column) {
        for (int repeat = 0; repeat < block_width; ++repeat, ++x) {
          if (x >= drawn.x && x < right) {
            target[x] = source[column];
          }
        }
      }
    }
    const int end_row = std::min(first_row + block_height, drawn.y + drawn.h);
    for (int copy = row + 1; copy < end_row; ++copy) {
      std::memcpy(row_of(copy) + drawn.x, target + drawn.x,
                  static_cast<std::size_t>(drawn.w) * sizeof(std::uint32_t));
    }
  }
  return drawn;
}

// Black around the screen.
void WindowScreen::fill_margins(SDL_Surface* surface) const {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int right = layout_.left_px + layout_.width_px;
  const int bottom = layout_.top_px + layout_.height_px;
  const std::array<SDL_Rect, 4> margins = {{
      {0, 0, surface->w, layout_.top_px},
      {0, bottom, surface->w, surface->h - bottom},
      {0, layout_.top_px, layout_.left_px, layout_.height_px},
      {right, layout_.top_px, surface->w - right, layout_.height_px},
  }};
  for (const SDL_Rect& margin : margins) {
    if (margin.w > 0 && margin.h > 0) {
      SDL_FillRect(surface, &margin, black);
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

// The surface holds the whole picture as drawn last: sent again as it is.
void WindowScreen::follow_expose() {
  if (drawn_width_px_ == 0) {
    return;
  }
  SDL_UpdateWindowSurface(window_);
}

int WindowScreen::refresh_interval_ms() const {
  constexpr int usual_refresh_hz = 60;
  SDL_DisplayMode mode{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  int refresh_hz = usual_refresh_hz;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    refresh_hz = mode.refresh_rate;
  }
  return std::max(1, 1000 / refresh_hz);
}

void WindowScreen::set_caption(const std::string& caption) {
  SDL_SetWindowTitle(window_, caption.c_str());
}

void WindowScreen::flash() {
  SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

void WindowScreen::show_host_pointer(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

picture::Picture WindowScreen::read_back() {
  picture::Picture out;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return out;
  }
  out.width_px = surface->w;
  out.height_px = surface->h;
  out.pixels.assign(
      static_cast<std::size_t>(out.width_px) * static_cast<std::size_t>(out.height_px), 0);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGB888, out.pixels.data(),
                    out.width_px * static_cast<int>(sizeof(picture::Rgb)));
  for (picture::Rgb& pixel : out.pixels) {
    pixel &= 0xFFFFFFU;
  }
  return out;
}

}  // namespace pc::window
