#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/window/window_layout.h"

namespace pc::window {

// One SDL window and the picture it shows, drawn into the window's own surface at the layout's
// whole scale. Only what changed is scaled and sent to the display: the lines that differ from
// the last picture, or the areas the caller names (a pointer's old and new place), so a pointer
// move or a blinking cursor costs a few blocks, not a frame.
//
// The window is sized to the largest whole scale of each new screen size that fits on the
// display, wholly on the display, until the user gives it a size; from then on it keeps that
// size and the scale follows it.
class WindowScreen {
 public:
  // Fails (null, with a message) when no window can be opened, as without a display.
  static std::unique_ptr<WindowScreen> open(const std::string& title, std::string& error);
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // Takes the picture and shows it.
  void show(const picture::Picture& picture);
  // The halves of show: the picture is taken (a new screen size first sizes the window; else
  // the lines that changed are noted), or only its areas named; then what changed is drawn and
  // sent to the display.
  void upload(const picture::Picture& picture);
  void upload_areas(const picture::Picture& picture, std::span<const picture::PixelArea> areas);
  void present();
  // The window has a new size (the user's, when it is not the one the program asked for) or
  // was uncovered: everything is drawn again at its layout.
  void follow_resize(int width_px, int height_px);
  void follow_expose();
  // Where the screen sits in the window now (at the size asked for, before the display has
  // answered).
  const WindowLayout& layout() const { return layout_; }
  Uint32 window_id() const { return SDL_GetWindowID(window_); }
  // How often the display shows a new frame.
  int refresh_interval_ms() const;

  void set_caption(const std::string& caption);
  std::string caption() const { return SDL_GetWindowTitle(window_); }
  void flash();
  // The host's pointer shown or not while over the window.
  void show_host_pointer(bool shown);

  // What the window shows, pixel for pixel, read back from its surface.
  picture::Picture read_back();

 private:
  explicit WindowScreen(SDL_Window* window);
  void fit_window_to(const picture::Picture& picture);
  void place_on_display(const SDL_Rect& usable, int width_px, int height_px);
  void take_changed_lines(const picture::Picture& picture);
  void fill_margins(SDL_Surface* surface) const;
  void update_layout(int window_width_px, int window_height_px);
  // Scales an area of the picture into the window's surface; the window rectangle it covers.
  SDL_Rect draw_area(SDL_Surface* surface, const picture::PixelArea& area);

  SDL_Window* window_ = nullptr;
  picture::Picture shown_;         // the picture the window shows, or is about to
  SDL_Surface* source_ = nullptr;  // shown_'s pixels, for SDL's scaling blit
  int changed_first_line_ = 0;
  int changed_end_line_ = 0;  // none changed when equal to the first
  std::vector<picture::PixelArea> changed_areas_;
  bool redraw_all_ = true;
  bool placed_ = false;      // the window has been sized and placed once
  bool user_sized_ = false;  // the user gave the window its size
  int asked_width_px_ = 0;
  int asked_height_px_ = 0;
  int drawn_width_px_ = 0;  // the surface's size at the last present
  int drawn_height_px_ = 0;
  WindowLayout layout_{};
};

}  // namespace pc::window
