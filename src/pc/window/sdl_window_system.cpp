#include "pc/window/sdl_window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/mouse.h"
#include "pc/window/screen_scaling.h"
#include "pc/window/window_connection.h"
#include "pc/window/window_keys.h"
#include "pc/window/window_module.h"

namespace pc::window {
namespace {

constexpr int first_width_px = 640;  // until the first picture sizes it
constexpr int first_height_px = 400;
constexpr int usual_refresh_hz = 60;

// SDL's video drivers that draw into memory only.
bool without_screen() {
  // Call this only once video has started: before that SDL gives a null driver name, from which no
  // string_view can be made.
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
  // The running driver's name must equal the variable exactly. With offscreen running, an unset
  // variable counts as a fallback, while SDL_VIDEODRIVER=offscreen does not.
  return asked == nullptr || std::string_view(SDL_GetCurrentVideoDriver()) != asked;
}

// SDL's button mask as the mouse driver's buttons.
std::uint8_t buttons_of(std::uint32_t sdl_buttons) {
  // Takes a mask of all held buttons as well as a mask made from one button. Buttons other than
  // left, right and middle add nothing, so the result can be 0.
  std::uint8_t buttons = 0;
  buttons |= (sdl_buttons & SDL_BUTTON_LMASK) != 0 ? left_button : 0;
  buttons |= (sdl_buttons & SDL_BUTTON_RMASK) != 0 ? right_button : 0;
  buttons |= (sdl_buttons & SDL_BUTTON_MMASK) != 0 ? middle_button : 0;
  return buttons;
}

SDL_Rect sdl_rect(const WindowRect& rect) {
  return SDL_Rect{rect.x, rect.y, rect.w, rect.h};
}

// The window's own surface, drawn into by hand: where it holds SDL's pixels as ours, the
// scaled pixels go straight into it; else into a band converted on commit.
class SdlTarget final : public ScaledTarget {
 public:
  explicit SdlTarget(SDL_Surface* surface) : surface_(surface) {}

  static bool direct(const SDL_Surface* surface) {
    // Both formats hold red, green and blue in the same bits and differ only in the top byte.
    // Surfaces that need locking are left out because canvas hands out the pointer without taking
    // a lock.
    return (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
            surface->format->format == SDL_PIXELFORMAT_ARGB8888) &&
           !SDL_MUSTLOCK(surface);
  }

  Canvas canvas(const WindowRect& rect) override {
    if (direct(surface_)) {
      auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
      return Canvas{reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(rect.y) *
                                                                  surface_->pitch) +
                        rect.x,
                    surface_->pitch / 4};
    }
    band_.assign(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h), 0);
    return Canvas{band_.data(), rect.w};
  }

  void commit(const WindowRect& rect) override {
    if (direct(surface_)) {
      return;
    }
    SDL_Surface* band = SDL_CreateRGBSurfaceWithFormatFrom(band_.data(), rect.w, rect.h, 32,
                                                           rect.w * 4, SDL_PIXELFORMAT_RGB888);
    if (band == nullptr) {
      return;
    }
    SDL_Rect to = sdl_rect(rect);
    SDL_BlitSurface(band, nullptr, surface_, &to);
    SDL_FreeSurface(band);
  }

 private:
  SDL_Surface* surface_;
  std::vector<std::uint32_t> band_;
};

class SdlWindowSystem final : public Clock,
                              public WindowEvents,
                              public WindowPlacement,
                              public WindowChrome,
                              public DrawingSurface,
                              public WindowTestHooks {
 public:
  explicit SdlWindowSystem(SDL_Window* window) : window_(window) {}
  ~SdlWindowSystem() override {
    if (window::connection_lost()) {
      return;  // nothing of SDL's can be taken down over a dead connection; the process ends
    }
    // The window goes before SDL_Quit, which shuts down the video system it belongs to.
    SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Quit();
  }
  SdlWindowSystem(const SdlWindowSystem&) = delete;
  SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

  // Clock

  std::int64_t now_ms() const override { return static_cast<std::int64_t>(SDL_GetTicks64()); }
  void sleep_ms(int ms) override { SDL_Delay(static_cast<Uint32>(std::max(ms, 0))); }
  int refresh_interval_ms() const override {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    int refresh_hz = usual_refresh_hz;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
      refresh_hz = mode.refresh_rate;
    }
    return std::max(1, 1000 / refresh_hz);
  }

  // WindowEvents

  std::optional<WindowEvent> next_event() override {
    SDL_Event sdl_event;
    while (SDL_PeepEvents(&sdl_event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (std::optional<WindowEvent> event = translate(sdl_event)) {
        return event;
      }
    }
    return std::nullopt;
  }

  std::optional<WindowEvent> wait_event(int timeout_ms) override {
    SDL_Event sdl_event;
    if (SDL_WaitEventTimeout(&sdl_event, timeout_ms) != 1) {
      return std::nullopt;
    }
    return translate(sdl_event);
  }

  void pump() override { SDL_PumpEvents(); }

  bool motion_queued() override {
    SDL_Event later;
    // Peeking leaves the motion event in the queue, so next_event still delivers it. Like
    // next_event, this does not pump first.
    return SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1;
  }

  PointerState pointer() override {
    PointerState state;
    // SDL reports the mouse as it stood when events were last pumped, so a caller that needs the
    // present position has to pump before asking.
    state.buttons = buttons_of(SDL_GetMouseState(&state.x_px, &state.y_px));
    state.in_window = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) != 0;
    return state;
  }

  bool connection_lost() const override { return window::connection_lost(); }

  // WindowPlacement

  void set_minimum_size(PixelSize size) override {
    SDL_SetWindowMinimumSize(window_, size.width_px, size.height_px);
  }
  PixelSize size() override {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width_px, &size.height_px);
    return size;
  }
  void resize(PixelSize size) override {
    SDL_SetWindowSize(window_, size.width_px, size.height_px);
  }
  std::optional<WindowRect> usable_bounds() override {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
      return std::nullopt;
    }
    return WindowRect{usable.x, usable.y, usable.w, usable.h};
  }
  WindowPoint position() override {
    WindowPoint point;
    SDL_GetWindowPosition(window_, &point.x_px, &point.y_px);
    return point;
  }
  void move_to(WindowPoint point) override {
    SDL_SetWindowPosition(window_, point.x_px, point.y_px);
  }
  void show() override {
    SDL_ShowWindow(window_);
    shown_ = true;
    just_shown_ = true;
  }
  bool shown() const override { return shown_; }

  // WindowChrome

  void set_caption(const std::string& caption) override {
    SDL_SetWindowTitle(window_, caption.c_str());
  }
  void flash() override { SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY); }
  void show_host_pointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

  // DrawingSurface: the screen kept here at its own size, scaled by hand into the window's
  // surface, which SDL keeps.

  FrameBuffer start_frame(PixelSize screen) override {
    if (screen != screen_size_) {
      screen_.assign(
          static_cast<std::size_t>(screen.width_px) * static_cast<std::size_t>(screen.height_px),
          0);
      screen_size_ = screen;
    }
    return buffer();
  }

  void end_frame(const FrameEnd& frame) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      return;
    }
    SdlTarget target(surface);
    if (frame.whole) {
      for (const WindowRect& margin : margins_of(frame.layout, frame.window)) {
        if (!margin.empty()) {
          const SDL_Rect area = sdl_rect(margin);
          SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, 0, 0, 0));
        }
      }
      static_cast<void>(scale_area(
          buffer(), picture::PixelArea{0, 0, screen_size_.width_px, screen_size_.height_px},
          frame.layout, frame.window, whole_band_px, target));
      send_all();
      has_frame_ = true;
      return;
    }
    std::vector<SDL_Rect> areas;
    for (const picture::PixelArea& area : frame.changed) {
      const WindowRect drawn =
          scale_area(buffer(), area, frame.layout, frame.window, whole_band_px, target);
      if (!drawn.empty()) {
        areas.push_back(sdl_rect(drawn));
      }
    }
    if (!areas.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    }
  }

  // WindowTestHooks

  picture::Picture read_back() override {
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
  std::string caption() const override { return SDL_GetWindowTitle(window_); }
  std::uint32_t window_id() const override { return SDL_GetWindowID(window_); }

 private:
  // The window's surface is drawn in one piece: SDL holds it whole anyway.
  static constexpr int whole_band_px = 1 << 30;

  FrameBuffer buffer() {
    return FrameBuffer{screen_.data(), screen_size_.width_px, screen_size_.height_px,
                       screen_size_.width_px};
  }

  // On X the expose that the map brings sends the first frame, so that it goes to the display
  // once; other drivers send it here.
  void send_all() {
    const bool on_x = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    if (!std::exchange(just_shown_, false) || !on_x) {
      SDL_UpdateWindowSurface(window_);
    }
  }

  std::optional<WindowEvent> translate(const SDL_Event& sdl_event) {
    using Kind = WindowEvent::Kind;
    WindowEvent event;
    switch (sdl_event.type) {
      case SDL_QUIT:
        event.kind = Kind::close;
        return event;
      case SDL_KEYDOWN:
        event.kind = Kind::key;
        event.input = input_of_key(sdl_event.key.keysym.sym, sdl_event.key.keysym.mod);
        return event;
      case SDL_TEXTINPUT:
        event.kind = Kind::text;
        event.text_key = key_of_text(sdl_event.text.text);
        return event;
      case SDL_MOUSEWHEEL:
        if (sdl_event.wheel.y == 0) {
          return std::nullopt;
        }
        event.kind = Kind::wheel;
        event.wheel_up =
            (sdl_event.wheel.y > 0) != (sdl_event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        return event;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = sdl_event.type == SDL_MOUSEBUTTONDOWN ? Kind::press : Kind::release;
        event.x_px = sdl_event.button.x;
        event.y_px = sdl_event.button.y;
        event.buttons = buttons_of(SDL_BUTTON(sdl_event.button.button));
        return event;
      case SDL_MOUSEMOTION:
        event.kind = Kind::motion;
        event.x_px = sdl_event.motion.x;
        event.y_px = sdl_event.motion.y;
        event.buttons = buttons_of(sdl_event.motion.state);
        return event;
      case SDL_WINDOWEVENT:
        return translate_window_event(sdl_event.window);
      default:
        return std::nullopt;
    }
  }

  // SDL keeps the window's pixels: uncovered, the window is sent again as it is.
  std::optional<WindowEvent> translate_window_event(const SDL_WindowEvent& window_event) {
    if (window_event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      WindowEvent event;
      event.kind = WindowEvent::Kind::resized;
      event.width_px = window_event.data1;
      event.height_px = window_event.data2;
      return event;
    }
    if (window_event.event == SDL_WINDOWEVENT_EXPOSED && has_frame_) {
      send_all();
    }
    return std::nullopt;
  }

  SDL_Window* window_ = nullptr;
  std::vector<std::uint32_t> screen_;
  PixelSize screen_size_{};
  bool shown_ = false;
  bool just_shown_ = false;
  bool has_frame_ = false;
};

// SDL sees the X connection's loss through Xlib.
void watch_sdl_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks the version the caller was built with before it fills the structure, so it must be
  // set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    watch_connection(info.info.x11.display);
  }
}

// Why SDL's video did not start; empty when it did.
std::string start_sdl_video() {
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::string error = started ? std::string() : std::string(SDL_GetError());
  if (!started && error.empty()) {
    error = "SDL's video did not start";
  }
  SDL_TLSCleanup();  // SDL frees its per-thread data only on threads it made itself
  return error;
}

}  // namespace

text::Parsed<WindowSystem> open_sdl_window(const std::string& title) {
  const std::string advice = window_module::terminal_advice;
  // The window's own surface, not one that SDL would first try to put on OpenGL (its probe takes
  // tens of milliseconds); the user's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const text::Failure no_display{no_display_message()};
  // Without any display named, SDL's probes would only print their own complaints first.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("DISPLAY") == nullptr &&
      SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    return no_display;
  }
  // The program's own handlers end it on a signal, with its statuses and its clean-up.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  const DisplayAnswer answer = connect_within(display_answer_bound_ms, start_sdl_video);
  if (!answer.answered) {
    return no_display;  // the display took the connection but never answered, and SDL is
  }                     // left as it is, still waiting
  if (!answer.connected()) {
    SDL_Quit();
    return text::Failure{"cannot open a window: " + answer.error + advice};
  }
  if (fell_back_without_display()) {
    SDL_Quit();
    return no_display;
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       first_width_px, first_height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    text::Failure failure{std::string("cannot open a window: ") + SDL_GetError() + advice};
    SDL_Quit();
    return failure;
  }
  watch_sdl_connection(window);
  return WindowSystem::of(std::make_unique<SdlWindowSystem>(window));
}

}  // namespace pc::window
