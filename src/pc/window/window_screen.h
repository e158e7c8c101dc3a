#pragma once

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
  explicit WindowScreen(WindowSystem system);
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
  // The window has a new size (the user's, when it is not the one the program asked for):
  // everything is drawn again at its layout.
  void follow_resize(int width_px, int height_px);
  // Where the screen sits in the window now (at the size asked for, before the display has
  // answered).
  const WindowLayout& layout() const { return layout_; }
  const WindowSystem& system() const { return system_; }

 private:
  void fit_window_to(const picture::Picture& picture);
  void place_on_display(const WindowRect& usable, int width_px, int height_px);
  void take_changed_lines(const picture::Picture& picture);
  void take_whole(const picture::Picture& picture);
  void present_changes();
  void update_layout(PixelSize window);

  WindowSystem system_;
  // The screen the window shows, or is about to: its size and repeats here, its pixels in the
  // surface's buffer.
  PixelSize screen_{};
  int line_repeat_ = 1;
  int column_repeat_ = 1;
  FrameBuffer buffer_{};
  bool has_picture_ = false;
  int changed_first_line_ = 0;
  int changed_end_line_ = 0;  // none changed when equal to the first
  std::vector<picture::PixelArea> changed_areas_;
  bool redraw_all_ = true;
  bool placed_ = false;      // the window has been sized and placed once
  bool user_sized_ = false;  // the user gave the window its size
  int asked_width_px_ = 0;
  int asked_height_px_ = 0;
  PixelSize drawn_{};  // the window's size at the last present
  WindowLayout layout_{};
};

}  // namespace pc::window
