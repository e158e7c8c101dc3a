#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/window/window_layout.h"

namespace pc::window {

// One SDL window and the picture it shows, drawn into the window's own surface at the layout's
// whole scale. Only the lines that changed since the last picture are scaled and sent to the
// display, so a blinking cursor or a pointer move costs a few lines, not a frame.
class WindowScreen {
 public:
  // Fails (null, with a message) when no window can be opened, as without a display.
  static std::unique_ptr<WindowScreen> open(const std::string& title, std::string& error);
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // Takes the picture and shows it. A new screen size first sizes the window to the largest
  // whole scale that fits on the display.
  void show(const picture::Picture& picture);
  // The two halves of show: the changed lines of the picture are noted; then they are drawn
  // and sent to the display.
  void upload(const picture::Picture& picture);
  void present();
  // The window has a new size or was uncovered: everything is drawn again at its layout.
  void follow_resize();
  const WindowLayout& layout() const { return layout_; }
  Uint32 window_id() const { return SDL_GetWindowID(window_); }

  void set_caption(const std::string& caption);
  std::string caption() const { return SDL_GetWindowTitle(window_); }
  void flash();
  // The host's pointer shown or not while over the window.
  void show_host_pointer(bool shown);

  // What the window shows, pixel for pixel, read back from its surface.
  picture::Picture read_back();

 private:
  explicit WindowScreen(SDL_Window* window);
  void fit_window_to(int width_px, int height_px, int line_repeat);
  void mark_changed_lines(const picture::Picture& picture);
  // Scales lines first_line to end_line - 1 of the picture into the window's surface.
  void draw_lines(SDL_Surface* surface, int first_line, int end_line);

  SDL_Window* window_ = nullptr;
  picture::Picture shown_;         // the picture the window shows, or is about to
  SDL_Surface* source_ = nullptr;  // shown_'s pixels, for SDL's scaling blit
  int changed_first_line_ = 0;
  int changed_end_line_ = 0;  // none changed when equal to the first
  bool redraw_all_ = true;
  WindowLayout layout_{};
};

}  // namespace pc::window
