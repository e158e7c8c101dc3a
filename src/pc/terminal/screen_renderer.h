#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key.h"
#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/frame.h"
#include "pc/terminal/image_layout.h"
#include "pc/terminal/image_screen.h"
#include "pc/terminal/screen_layout.h"
#include "pc/terminal/terminal_graphics.h"
#include "pc/terminal/terminal_output.h"
#include "text/parsed.h"

struct screen;  // the curses screen

namespace pc {
class Mouse;
class Video;
}  // namespace pc

namespace pc::terminal {

enum class ColourDepth : std::uint8_t {
  none,   // attributes only
  eight,  // bright foregrounds drawn bold
  sixteen,
};

// Draws the emulated screen on a terminal, on any pair of streams (the real terminal, or a pipe
// in tests and benchmarks). Curses sets the terminal up and puts it back; the cells go out
// through its terminfo strings. The renderer remembers what the terminal shows and writes only
// the cells that changed, leaving the attributes as they are between frames, so a one-cell
// change costs little more than a cursor move, its colours and the character. On a terminal
// that shows images, graphics screens go out as sixel or kitty images of their exact pixels
// (only the changed parts again), their message line as text; elsewhere, and where the image
// does not fit, as block characters.
class ScreenRenderer {
 public:
  // terminal_type is a terminfo name (null for $TERM). Fails (with a message) when curses
  // cannot start on it.
  using Created = text::Parsed<std::unique_ptr<ScreenRenderer>>;
  static Created create(const char* terminal_type, std::FILE* output, std::FILE* input);
  ~ScreenRenderer();
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  // Brings the terminal up to date with the screen and the mouse pointer drawn over it; does
  // nothing when neither has changed since the last call.
  void render(const Video& video, const Mouse& mouse);
  // On a terminal a few rows short (80 x 24 for a 25-row screen) blank rows are left out; the
  // message "too small" comes only when that is not enough.
  void draw(const Frame& whole);
  // The rows the program's screens need at least (blank rows left out), so that a terminal
  // too small for its largest screen says so before the first one shows; 0 for none.
  void set_least_rows(int rows) { least_rows_ = rows; }
  // The terminal has a new size: everything is drawn again at the next render.
  void resize(int rows, int columns);
  // How graphics screens are drawn from now on: images of a protocol on cells of a size, or
  // blocks; a graphics screen is drawn again at the next render, a text screen stays.
  void use_graphics(const TerminalGraphics& graphics);
  const TerminalGraphics& graphics() const { return graphics_; }
  // The terminal's cells have a new size in pixels (its font changed); kept when unknown. On
  // one outside the usable range graphics screens are drawn in blocks until a usable one comes.
  void set_cell_size(CellSize cell);

  int terminal_rows() const { return terminal_rows_; }
  int terminal_columns() const { return terminal_columns_; }
  ColourDepth colour_depth() const { return colour_depth_; }
  const Placement& placement() const { return placement_; }
  // A click or pointer move at a terminal cell as one on the emulated screen, by what the
  // terminal shows now (text or blocks, or an image); empty off the screen.
  std::optional<Key> key_on_screen(const Key& terminal_key) const;
  // Whether the last picture drawn was an image.
  bool showing_image() const { return image_on_screen_; }
  // Whether the last picture drawn was the "too small" message instead of the screen.
  bool too_small() const { return too_small_; }

  // Writes bytes straight to the terminal after what curses has written (mode switches).
  void write_raw(std::string_view bytes);
  // What puts the terminal's display back as it was (images gone, attributes, cursor, main
  // screen), for writing from a signal handler.
  std::string restore_sequence() const;
  void ring_bell();
  // Gives the terminal back as it was before (curses' own restoration).
  void suspend();
  // Takes the terminal back after someone else restored it (the process was stopped and
  // continued): the modes curses set up, the alternate screen, everything drawn again.
  void resume();

 private:
  ScreenRenderer(screen* curses_screen, std::FILE* output);
  Look look_of(const Glyph& glyph) const;
  // The frame of the screen with the pointer, from the frame without it while the screen
  // stays the same (a pointer move recomposes only the cells under the pointer).
  const Frame& frame_of(const Video& video, const Mouse& mouse);
  // Draws a graphics screen as an image; false when it does not fit, for blocks instead.
  bool draw_image(const Video& video, const Mouse& mouse);
  // The frame of the message line under an image, the pointer over it where it reaches.
  const Frame& message_frame_of(const Video& video, const Mouse& mouse, picture::PixelArea pointer);
  void draw_message_line(const Frame& frame, const ImageLayout& layout, bool everything);
  void draw_around_image(const ImageLayout& layout);
  void clear_screen();
  void put_glyph(int row, int column, const Glyph& glyph);  // 1-based cell of the frame
  void put_glyph_at(int terminal_row, int terminal_column, const Glyph& glyph);
  void draw_too_small(const Frame& frame);
  void place_cursor(const Frame& frame);
  void send();
  void forget_shown();

  screen* curses_screen_ = nullptr;
  std::FILE* output_ = nullptr;
  TerminalOutput terminal_;
  ColourDepth colour_depth_ = ColourDepth::none;
  int terminal_rows_ = 0;
  int terminal_columns_ = 0;
  int least_rows_ = 0;
  int message_rows_ = 0;  // the rows the "too small" message names
  Placement placement_{};
  Frame shown_{};
  bool shown_valid_ = false;
  TerminalGraphics graphics_{};
  ImageScreen images_{ImageProtocol::none};
  picture::Picture picture_;  // storage for composing the next image
  ImageLayout image_layout_{};
  picture::PixelArea pointer_shown_{};  // the pointer's pixels in the image shown
  bool image_valid_ = false;      // the terminal shows image_layout_'s image as images_ has it
  bool image_on_screen_ = false;  // the last picture drawn was an image, perhaps still shown
  std::vector<Glyph> message_line_shown_;
  Frame screen_frame_{};  // the screen without the pointer
  std::optional<std::uint64_t> screen_frame_generation_;
  Frame pointer_frame_{};  // with it
  Frame message_frame_{};  // the message line under an image, the rows above blank
  std::optional<std::uint64_t> message_frame_generation_;
  bool message_shown_ = false;
  bool too_small_ = false;
  struct Generations {
    std::uint64_t video = 0;
    std::uint64_t mouse = 0;
    bool operator==(const Generations&) const = default;
  };
  std::optional<Generations> generations_shown_;
};

}  // namespace pc::terminal
