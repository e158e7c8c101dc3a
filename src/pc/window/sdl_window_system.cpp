/*
 * Implements the window interface on SDL's software window surface. open_sdl_window starts SDL's
 * video within a time bound, refuses a driver that has no screen unless it was named, and creates
 * a hidden window that the returned object then owns. A frame goes through canvas, commit and then
 * send or send_all; canvas and commit need the same rectangle, because the band between them is
 * laid out by its width. Incoming SDL events pass through translate, which drops the kinds that
 * have no counterpart.
 */
#include "pc/window/sdl_window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/mouse.h"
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

class SdlWindowSystem final : public WindowSystem {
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

  bool next_event(WindowEvent& event) override {
    SDL_Event sdl_event;
    // SDL_PeepEvents does not collect new input, so this sees only what an earlier pump or wait
    // has queued. Events that translate rejects are taken off the queue and lost, and the loop
    // goes on to the next one.
    while (SDL_PeepEvents(&sdl_event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (translate(sdl_event, event)) {
        return true;
      }
    }
    return false;
  }

  bool wait_event(WindowEvent& event, int timeout_ms) override {
    SDL_Event sdl_event;
    // False does not prove that the whole timeout has passed: an event that translate rejects also
    // ends the wait early.
    return SDL_WaitEventTimeout(&sdl_event, timeout_ms) == 1 && translate(sdl_event, event);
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

  // The qualifier selects the namespace's function; without it the method would call itself.
  bool connection_lost() const override { return window::connection_lost(); }
  std::int64_t now_ms() const override { return static_cast<std::int64_t>(SDL_GetTicks64()); }
  // A negative time would turn into a huge unsigned delay: -1 would sleep for about 49 days.
  void sleep_ms(int ms) override { SDL_Delay(static_cast<Uint32>(std::max(ms, 0))); }

  void set_minimum_size(int width_px, int height_px) override {
    SDL_SetWindowMinimumSize(window_, width_px, height_px);
  }
  void size(int& width_px, int& height_px) override {
    SDL_GetWindowSize(window_, &width_px, &height_px);
  }
  void resize(int width_px, int height_px) override {
    SDL_SetWindowSize(window_, width_px, height_px);
  }
  std::optional<WindowRect> usable_bounds() override {
    SDL_Rect usable{0, 0, 0, 0};
    // SDL gives a negative index when it cannot tell the window's display; the first display then
    // stands in.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
      return std::nullopt;
    }
    return WindowRect{usable.x, usable.y, usable.w, usable.h};
  }
  void position(int& x_px, int& y_px) override { SDL_GetWindowPosition(window_, &x_px, &y_px); }
  void move_to(int x_px, int y_px) override { SDL_SetWindowPosition(window_, x_px, y_px); }

  void show() override {
    SDL_ShowWindow(window_);
    // shown_ stays set from now on, while just_shown_ lasts only until the next send_all.
    shown_ = true;
    just_shown_ = true;
  }
  bool shown() const override { return shown_; }
  bool keeps_pixels() const override { return true; }

  int canvas_capacity_px() const override { return 1 << 30; }

  // The window's own surface when it holds SDL's pixels as ours; else a band converted on commit.
  Canvas canvas(const WindowRect& rect) override {
    // The surface is asked for at each use and never stored, because a change of window size makes
    // the old one invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      return {};
    }
    if (direct(surface)) {
      // The pitch counts bytes and the canvas stride counts pixels, hence the division by 4. With
      // a pitch of 2560, a rectangle at x 5, y 10 starts 25600 bytes plus 5 pixels into the
      // surface.
      auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
      return Canvas{reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(rect.y) *
                                                                  surface->pitch) +
                        rect.x,
                    surface->pitch / 4};
    }
    // The band starts out as zeros, so pixels the caller leaves undrawn come out black. The
    // pointer handed out holds until the next call, which may reallocate the band.
    band_.assign(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h), 0);
    return Canvas{band_.data(), rect.w};
  }

  void commit(const WindowRect& rect) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // When the surface was used directly, the caller has already drawn into it and nothing is left
    // to copy.
    if (surface == nullptr || direct(surface)) {
      return;
    }
    // This surface only borrows the band's memory, so freeing it below leaves band_ intact. Its
    // rows are packed at rect.w * 4 bytes, matching the stride that canvas returned.
    SDL_Surface* band = SDL_CreateRGBSurfaceWithFormatFrom(band_.data(), rect.w, rect.h, 32,
                                                           rect.w * 4, SDL_PIXELFORMAT_RGB888);
    if (band == nullptr) {
      return;
    }
    // The blit converts to the window's pixel format and writes the clipped area back into its
    // target rectangle, so it needs a copy that it may change.
    SDL_Rect to = sdl_rect(rect);
    SDL_BlitSurface(band, nullptr, surface, &to);
    SDL_FreeSurface(band);
  }

  void fill_black(const WindowRect& rect) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr) {
      const SDL_Rect area = sdl_rect(rect);
      // SDL_MapRGB builds black for whatever format the surface has, so this path needs no band
      // and no commit. The area still has to be sent to reach the display.
      SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, 0, 0, 0));
    }
  }

  void send(std::span<const WindowRect> rects) override {
    std::vector<SDL_Rect> areas;
    areas.reserve(rects.size());
    for (const WindowRect& rect : rects) {
      areas.push_back(sdl_rect(rect));
    }
    SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
  }

  // On X the expose that the map brings sends the first frame, so that it goes to the display
  // once; other drivers send it here.
  void send_all() override {
    const bool on_x = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    // The exchange stands first so that the flag is cleared on all drivers. On x11 the first call
    // after show sends nothing and the second one does; elsewhere both send.
    if (!std::exchange(just_shown_, false) || !on_x) {
      SDL_UpdateWindowSurface(window_);
    }
  }

  int refresh_interval_ms() const override {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    int refresh_hz = usual_refresh_hz;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
      refresh_hz = mode.refresh_rate;
    }
    // Whole milliseconds, rounded down: 60 Hz gives 16 and 144 Hz gives 6. The lower bound of 1
    // covers rates above 1000 Hz, where the division gives 0.
    return std::max(1, 1000 / refresh_hz);
  }

  void set_caption(const std::string& caption) override {
    SDL_SetWindowTitle(window_, caption.c_str());
  }
  std::string caption() const override { return SDL_GetWindowTitle(window_); }
  void flash() override { SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY); }
  void show_host_pointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
  std::uint32_t window_id() const override { return SDL_GetWindowID(window_); }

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
    // The top byte of this format carries no colour, so it is cleared to leave pixels that can be
    // compared by value.
    for (picture::Rgb& pixel : out.pixels) {
      pixel &= 0xFFFFFFU;
    }
    return out;
  }

 private:
  static bool direct(const SDL_Surface* surface) {
    // Both formats hold red, green and blue in the same bits and differ only in the top byte.
    // Surfaces that need locking are left out because canvas hands out the pointer without taking
    // a lock.
    return (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
            surface->format->format == SDL_PIXELFORMAT_ARGB8888) &&
           !SDL_MUSTLOCK(surface);
  }

  bool translate(const SDL_Event& sdl_event, WindowEvent& event) const {
    using Kind = WindowEvent::Kind;
    // Resetting first keeps fields of an earlier event from showing through. It also means that
    // the caller's event is overwritten even when the result is false.
    event = WindowEvent{};
    switch (sdl_event.type) {
      case SDL_QUIT:
        event.kind = Kind::close;
        return true;
      case SDL_KEYDOWN:
        // A key that types a character can bring both a key-down and a text event from SDL, and
        // each is passed on separately.
        event.kind = Kind::key;
        event.input = input_of_key(sdl_event.key.keysym.sym, sdl_event.key.keysym.mod);
        return true;
      case SDL_TEXTINPUT:
        event.kind = Kind::text;
        event.text_key = key_of_text(sdl_event.text.text);
        return true;
      case SDL_MOUSEWHEEL:
        // A purely horizontal scroll has no up or down to report.
        if (sdl_event.wheel.y == 0) {
          return false;
        }
        event.kind = Kind::wheel;
        // A flipped wheel reverses the sign: y = 1 means up normally and down when flipped.
        event.wheel_up =
            (sdl_event.wheel.y > 0) != (sdl_event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = sdl_event.type == SDL_MOUSEBUTTONDOWN ? Kind::press : Kind::release;
        event.x_px = sdl_event.button.x;
        event.y_px = sdl_event.button.y;
        // SDL gives a button number here, which SDL_BUTTON turns into a mask: 3, the right button,
        // becomes 4. A press or release thus names the one button that changed, while a motion
        // event carries all those held.
        event.buttons = buttons_of(SDL_BUTTON(sdl_event.button.button));
        return true;
      case SDL_MOUSEMOTION:
        event.kind = Kind::motion;
        event.x_px = sdl_event.motion.x;
        event.y_px = sdl_event.motion.y;
        event.buttons = buttons_of(sdl_event.motion.state);
        return true;
      case SDL_WINDOWEVENT:
        // SDL sends this event for size changes made by the program as well as by the user, so
        // resize is reported too.
        if (sdl_event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          event.kind = Kind::resized;
          event.width_px = sdl_event.window.data1;
          event.height_px = sdl_event.window.data2;
          return true;
        }
        if (sdl_event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          event.kind = Kind::exposed;
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  SDL_Window* window_ = nullptr;
  // Pixels between canvas and commit, used when the surface cannot be drawn into directly.
  std::vector<std::uint32_t> band_;
  bool shown_ = false;
  bool just_shown_ = false;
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

bool start_sdl_video(std::string& error) {
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // The message is copied before the clean-up below, since SDL keeps its error text in the
  // per-thread data being freed.
  error = started ? std::string() : std::string(SDL_GetError());
  SDL_TLSCleanup();  // SDL frees its per-thread data only on threads it made itself
  return started;
}

}  // namespace

std::unique_ptr<WindowSystem> open_sdl_window(const std::string& title, std::string& error) {
  const std::string advice = window_module::terminal_advice;
  // The window's own surface, not one that SDL would first try to put on OpenGL (its probe takes
  // tens of milliseconds); the user's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const std::string no_display = no_display_message();
  // Without any display named, SDL's probes would only print their own complaints first.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("DISPLAY") == nullptr &&
      SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    error = no_display;
    return nullptr;
  }
  // The program's own handlers end it on a signal, with its statuses and its clean-up.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  std::string reason;
  // An empty reason tells a display that gave no answer in time from a start that failed with
  // SDL's own message. Only the second case may call SDL_Quit, as in the first the start may still
  // be running.
  if (!connect_within(display_answer_bound_ms, start_sdl_video, reason)) {
    if (reason.empty()) {
      error = no_display;  // the display took the connection but never answered
      return nullptr;      // and SDL is left as it is, still waiting
    }
    error = "cannot open a window: " + reason + advice;
    SDL_Quit();
    return nullptr;
  }
  if (fell_back_without_display()) {
    error = no_display;
    SDL_Quit();
    return nullptr;
  }
  // Hidden until show is called, so the window can be sized before it appears.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       first_width_px, first_height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    // SDL's message is read before SDL_Quit.
    error = std::string("cannot open a window: ") + SDL_GetError() + advice;
    SDL_Quit();
    return nullptr;
  }
  watch_sdl_connection(window);
  // From here the object owns the window, and its destructor also shuts SDL down.
  return std::make_unique<SdlWindowSystem>(window);
}

}  // namespace pc::window
