#include "pc/window/window_screen.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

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

}  // namespace

std::unique_ptr<WindowScreen> WindowScreen::open(const std::string& title, std::string& error) {
  const std::string advice = "; without --window the program runs on the terminal";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    SDL_Quit();
    return nullptr;
  }
  if (fell_back_without_display()) {
    error =
        "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set, or "
        "nothing answers there)" +
        advice;
    SDL_Quit();
    return nullptr;
  }
  if (without_screen()) {
    // Nothing is shown, so nothing is gained from a GPU renderer; the software one starts in
    // well under a millisecond where the GPU one takes Mesa's tens. The user's own settings of
    // these hints (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) still win.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       first_width_px, first_height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return nullptr;
  }
  return std::unique_ptr<WindowScreen>(new WindowScreen(window, renderer));
}

WindowScreen::WindowScreen(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

WindowScreen::~WindowScreen() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  SDL_DestroyRenderer(renderer_);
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
  const bool new_size = texture_ == nullptr || picture.width_px != texture_width_px_ ||
                        picture.height_px != texture_height_px_ ||
                        picture.line_repeat != texture_line_repeat_;
  if (new_size) {
    if (texture_ != nullptr) {
      SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width_px, picture.height_px);
    texture_width_px_ = picture.width_px;
    texture_height_px_ = picture.height_px;
    texture_line_repeat_ = picture.line_repeat;
    uploaded_.clear();
    fit_window_to(picture.width_px, picture.height_px, picture.line_repeat);
  }
  if (texture_ == nullptr) {
    return;  // out of video memory: the window stays black
  }
  if (uploaded_.size() != picture.pixels.size()) {
    uploaded_.assign(picture.pixels.size(), 0);
    upload_lines(picture, 0, picture.height_px);
    return;
  }
  // Only the band from the first to the last line that changed goes up.
  const auto width = static_cast<std::size_t>(picture.width_px);
  const auto line_differs = [&](int line) {
    const auto start = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(line) * width);
    return !std::equal(picture.pixels.begin() + start,
                       picture.pixels.begin() + start + static_cast<std::ptrdiff_t>(width),
                       uploaded_.begin() + start);
  };
  int first = 0;
  while (first < picture.height_px && !line_differs(first)) {
    ++first;
  }
  int end = picture.height_px;
  while (end > first && !line_differs(end - 1)) {
    --end;
  }
  if (first < end) {
    upload_lines(picture, first, end);
  }
}

void WindowScreen::upload_lines(const picture::Picture& picture, int first_line, int end_line) {
  const auto width = static_cast<std::size_t>(picture.width_px);
  const auto begin = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first_line) * width);
  const auto end = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(end_line) * width);
  std::copy(picture.pixels.begin() + begin, picture.pixels.begin() + end,
            uploaded_.begin() + begin);
  const SDL_Rect band{0, first_line, picture.width_px, end_line - first_line};
  SDL_UpdateTexture(texture_, &band, picture.pixels.data() + begin,
                    picture.width_px * static_cast<int>(sizeof(picture::Rgb)));
}

void WindowScreen::present() {
  follow_resize();
}

void WindowScreen::follow_resize() {
  int width_px = 0;
  int height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &width_px, &height_px);
  layout_ =
      layout_in(width_px, height_px, texture_width_px_, texture_height_px_, texture_line_repeat_);
  draw();
  SDL_RenderPresent(renderer_);
}

void WindowScreen::draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const SDL_Rect target{layout_.left_px, layout_.top_px, layout_.width_px, layout_.height_px};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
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
  SDL_GetRendererOutputSize(renderer_, &out.width_px, &out.height_px);
  out.pixels.assign(
      static_cast<std::size_t>(out.width_px) * static_cast<std::size_t>(out.height_px), 0);
  draw();
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.pixels.data(),
                       out.width_px * static_cast<int>(sizeof(picture::Rgb)));
  for (picture::Rgb& pixel : out.pixels) {
    pixel &= 0xFFFFFFU;
  }
  return out;
}

}  // namespace pc::window
