#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/window/window_layout.h"
#include "pc/window/window_system.h"

namespace pc::window {

// One window and the picture it shows, drawn into the window at the layout's whole scale. Only what
// changed is scaled and sent to the display: the lines that differ from the last picture, or the
// areas the caller names (a pointer's old and new place), so a pointer move or a blinking cursor
// costs a few blocks, not a frame.
//
// The window is sized to the largest whole scale of each new screen size that fits on the
// display, wholly on the display, until the user gives it a size; from then on it keeps that
// size and the scale follows it.
class WindowScreen {
 public:
  explicit WindowScreen(std::unique_ptr<WindowSystem> system);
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
  WindowSystem& system() { return *system_; }
  const WindowSystem& system() const { return *system_; }

 private:
  void fit_window_to(const picture::Picture& picture);
  void place_on_display(const WindowRect& usable, int width_px, int height_px);
  void take_changed_lines(const picture::Picture& picture);
  void fill_margins();
  void draw_whole();
  void update_layout(int window_width_px, int window_height_px);
  // Scales an area of the picture into the window; the window rectangle it covers.
  WindowRect draw_area(const picture::PixelArea& area);
  void draw_band(const WindowRect& to, const WindowRect& drawn, const picture::PixelArea& area);

  std::unique_ptr<WindowSystem> system_;
  picture::Picture shown_;  // the picture the window shows, or is about to
  bool has_picture_ = false;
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
