#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/window/window_layout.h"

namespace pc::window {

// One SDL window with its renderer and the texture of the emulated screen: pictures go up to
// the texture and out at the layout's whole scale.
class WindowScreen {
 public:
  // Fails (null, with a message) when no window can be opened, as without a display.
  static std::unique_ptr<WindowScreen> open(const std::string& title, std::string& error);
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // Uploads the picture and shows it. A new screen size first sizes the window to the largest
  // whole scale that fits on the display.
  void show(const picture::Picture& picture);
  // The two halves of show: only the lines that changed since the last picture go up to the
  // texture; then the texture is drawn at the layout and presented.
  void upload(const picture::Picture& picture);
  void present();
  // The window has a new size: the same picture is shown again at its new layout.
  void follow_resize();
  const WindowLayout& layout() const { return layout_; }
  Uint32 window_id() const { return SDL_GetWindowID(window_); }

  void set_caption(const std::string& caption);
  std::string caption() const { return SDL_GetWindowTitle(window_); }
  void flash();
  // The host's pointer shown or not while over the window.
  void show_host_pointer(bool shown);

  // What the window shows, pixel for pixel, drawn again and read back from the renderer.
  picture::Picture read_back();

 private:
  WindowScreen(SDL_Window* window, SDL_Renderer* renderer);
  void fit_window_to(int width_px, int height_px, int line_repeat);
  void upload_lines(const picture::Picture& picture, int first_line, int end_line);
  void draw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_px_ = 0;
  int texture_height_px_ = 0;
  int texture_line_repeat_ = 1;
  std::vector<picture::Rgb> uploaded_;  // what the texture holds
  WindowLayout layout_{};
};

}  // namespace pc::window
