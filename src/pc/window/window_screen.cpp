#include "pc/window/window_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace pc::window {
namespace {

constexpr int first_width_px = 640;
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

bool same_line(const picture::Picture& a, const picture::Picture& b, int line) {
  const auto width = static_cast<std::size_t>(a.width_px);
  const auto start = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(line) * width);
  return std::equal(a.pixels.begin() + start,
                    a.pixels.begin() + start + static_cast<std::ptrdiff_t>(width),
                    b.pixels.begin() + start);
}

}  // namespace

std::unique_ptr<WindowScreen> WindowScreen::open(const std::string& title, std::string& error) {
  const std::string advice = "; without --window the program runs on the terminal";
  // The window's own surface, not one that SDL would first try to put on OpenGL (its probe takes
  // tens of milliseconds); the user's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The host's own handlers end the program on SIGINT and SIGTERM with their statuses; SDL's
  // would turn both into a close of the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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

void WindowScreen::fit_window_to(int width_px, int height_px, int line_repeat) {
  SDL_Rect usable{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window_);
  int scale = 1;
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    scale = largest_scale(usable.w - display_margin_px, usable.h - display_margin_px, width_px,
                          height_px * line_repeat);
  }
  SDL_SetWindowMinimumSize(window_, width_px, height_px * line_repeat);
  SDL_SetWindowSize(window_, width_px * scale, height_px * line_repeat * scale);
  SDL_ShowWindow(window_);
}

void WindowScreen::show(const picture::Picture& picture) {
  upload(picture);
  present();
}

void WindowScreen::upload(const picture::Picture& picture) {
  const bool new_size = source_ == nullptr || picture.width_px != shown_.width_px ||
                        picture.height_px != shown_.height_px ||
                        picture.line_repeat != shown_.line_repeat;
  if (!new_size) {
    mark_changed_lines(picture);
    std::copy(picture.pixels.begin(), picture.pixels.end(), shown_.pixels.begin());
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
  fit_window_to(picture.width_px, picture.height_px, picture.line_repeat);
}

// The band from the first to the last line that differs from what is shown.
void WindowScreen::mark_changed_lines(const picture::Picture& picture) {
  int first = 0;
  while (first < picture.height_px && same_line(picture, shown_, first)) {
    ++first;
  }
  int end = picture.height_px;
  while (end > first && same_line(picture, shown_, end - 1)) {
    --end;
  }
  if (first == end) {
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

void WindowScreen::present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || source_ == nullptr) {
    return;  // nothing to draw on yet (or no memory): the next present tries again
  }
  const WindowLayout layout =
      layout_in(surface->w, surface->h, shown_.width_px, shown_.height_px, shown_.line_repeat);
  if (layout != layout_) {
    layout_ = layout;
    redraw_all_ = true;
  }
  if (redraw_all_) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    draw_lines(surface, 0, shown_.height_px);
    SDL_UpdateWindowSurface(window_);
  } else if (changed_first_line_ < changed_end_line_) {
    draw_lines(surface, changed_first_line_, changed_end_line_);
    const int lines_px = layout_.scale * layout_.line_repeat;
    SDL_Rect band{layout_.left_px, layout_.top_px + changed_first_line_ * lines_px,
                  layout_.width_px, (changed_end_line_ - changed_first_line_) * lines_px};
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
  }
  redraw_all_ = false;
  changed_first_line_ = 0;
  changed_end_line_ = 0;
}

void WindowScreen::draw_lines(SDL_Surface* surface, int first_line, int end_line) {
  SDL_Rect from{0, first_line, shown_.width_px, end_line - first_line};
  const int lines_px = layout_.scale * layout_.line_repeat;
  SDL_Rect to{layout_.left_px, layout_.top_px + first_line * lines_px, layout_.width_px,
              (end_line - first_line) * lines_px};
  SDL_BlitScaled(source_, &from, surface, &to);
}

void WindowScreen::follow_resize() {
  redraw_all_ = true;
  present();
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
