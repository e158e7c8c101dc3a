#define NCURSES_WIDECHAR 1
#include "pc/terminal/screen_renderer.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>
#include <vector>

#include "pc/mouse.h"
#include "pc/terminal/terminal_type.h"
#include "pc/video.h"

namespace pc::terminal {
namespace {

// PC colours run black, blue, green, cyan, red, magenta, brown, grey; curses has red and blue,
// and yellow and cyan, the other way round.
int curses_colour(int pc_colour) {
  constexpr std::array<int, 8> dark{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  const int colour = dark.at(static_cast<std::size_t>(pc_colour & 7));
  return pc_colour >= 8 ? colour + 8 : colour;
}

ColourDepth depth_of(int colours) {
  if (colours >= 16) {
    return ColourDepth::sixteen;
  }
  return colours >= 8 ? ColourDepth::eight : ColourDepth::none;
}

}  // namespace

ScreenRenderer::Created ScreenRenderer::create(const char* terminal_type, std::FILE* output,
                                               std::FILE* input) {
  if (std::string problem = terminal_type_problem(terminal_type, fileno(output));
      !problem.empty()) {
    return text::Failure{std::move(problem)};
  }
  screen* curses_screen = newterm(terminal_type, output, input);
  if (curses_screen == nullptr) {
    return text::Failure{"cannot start the terminal screen"};
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  // The first refresh switches to the alternate screen, so the user's own one comes back
  // untouched at the end.
  refresh();
  return std::unique_ptr<ScreenRenderer>(new ScreenRenderer(curses_screen, output));
}

ScreenRenderer::ScreenRenderer(screen* curses_screen, std::FILE* output)
    : curses_screen_(curses_screen),
      output_(output),
      terminal_(TerminalCapabilities::of_current_terminal()),
      colour_depth_(depth_of(terminal_.capabilities().colours)),
      terminal_rows_(LINES),
      terminal_columns_(COLS) {}

ScreenRenderer::~ScreenRenderer() {
  suspend();
  delscreen(curses_screen_);
}

Look ScreenRenderer::look_of(const Glyph& glyph) const {
  const int foreground = glyph.foreground;
  const int background = glyph.background;
  switch (colour_depth_) {
    case ColourDepth::sixteen:
      return Look{curses_colour(foreground), curses_colour(background), false, false};
    case ColourDepth::eight:
      return Look{curses_colour(foreground & 7), curses_colour(background), foreground >= 8, false};
    case ColourDepth::none:
      break;
  }
  return Look{-1, -1, foreground >= 8, background != 0};
}

void ScreenRenderer::render(const Video& video, const Mouse& mouse) {
  const Generations now{video.generation(), mouse.generation()};
  if (generations_shown_ == now) {
    return;
  }
  if (!draw_image(video, mouse)) {
    draw(frame_of(video, mouse));
  }
  generations_shown_ = now;
}

const Frame& ScreenRenderer::frame_of(const Video& video, const Mouse& mouse) {
  if (screen_frame_generation_ != video.generation()) {
    screen_frame_ = compose_frame(video);
    screen_frame_generation_ = video.generation();
  }
  pointer_frame_ = screen_frame_;
  show_pointer(pointer_frame_, video, mouse);
  return pointer_frame_;
}

void ScreenRenderer::clear_screen() {
  terminal_.clear();
  if (image_on_screen_) {
    terminal_.put_raw(images_.clear_sequence(), false);
    image_on_screen_ = false;
  }
}

void ScreenRenderer::draw(const Frame& whole) {
  placement_ = place_screen(terminal_rows_, terminal_columns_, whole.rows, whole.columns);
  std::vector<int> rows;
  if (!placement_.fits && terminal_columns_ >= whole.columns) {
    rows = rows_to_show(whole, terminal_rows_);  // a terminal a row or two short
  }
  too_small_ = (!placement_.fits && rows.empty()) || terminal_rows_ < least_rows_;
  if (too_small_) {
    draw_too_small(whole);
    return;
  }
  Frame shorter;
  if (!rows.empty()) {
    shorter = only_rows(whole, rows);
    placement_ = place_screen(terminal_rows_, terminal_columns_, shorter.rows, shorter.columns);
    placement_.screen_rows = std::move(rows);
  }
  const Frame& frame = placement_.screen_rows.empty() ? whole : shorter;
  const bool everything =
      !shown_valid_ || shown_.rows != frame.rows || shown_.columns != frame.columns;
  if (everything) {
    clear_screen();
  }
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const Glyph& glyph = frame.at(row, column);
      if (everything || glyph != shown_.at(row, column)) {
        put_glyph(row, column, glyph);
      }
    }
  }
  place_cursor(frame);
  send();
  shown_ = frame;
  shown_valid_ = true;
  message_shown_ = false;
  image_valid_ = false;
}

void ScreenRenderer::put_glyph(int row, int column, const Glyph& glyph) {
  put_glyph_at(placement_.top + row - 1, placement_.left + column - 1, glyph);
}

void ScreenRenderer::put_glyph_at(int terminal_row, int terminal_column, const Glyph& glyph) {
  const bool last_cell =
      terminal_row == terminal_rows_ - 1 && terminal_column == terminal_columns_ - 1;
  if (last_cell && terminal_.capabilities().last_cell_scrolls) {
    return;  // it would scroll everything up a line
  }
  terminal_.move_to(terminal_row, terminal_column);
  if (glyph.character == U' ') {
    terminal_.set_look_of_blank(look_of(glyph));
  } else {
    terminal_.set_look(look_of(glyph));
  }
  terminal_.put(glyph.character, terminal_columns_);
}

void ScreenRenderer::draw_too_small(const Frame& frame) {
  shown_valid_ = false;
  image_valid_ = false;
  const int rows = std::max(rows_needed(frame), least_rows_);
  if (message_shown_ && rows == message_rows_) {
    return;  // it only changes with the terminal's size and the rows the screen needs
  }
  clear_screen();
  const auto lines = too_small_message(terminal_rows_, terminal_columns_, rows, frame.columns);
  message_rows_ = rows;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    terminal_.move_to(static_cast<int>(at), 0);
    terminal_.put_text(lines[at], terminal_columns_);
  }
  terminal_.show_cursor(false);
  send();
  message_shown_ = true;
}

void ScreenRenderer::place_cursor(const Frame& frame) {
  // A hidden cursor stays wherever the last write left it, which saves moving it back.
  if (frame.cursor_visible) {
    const int row = std::clamp(frame.cursor_row, 1, frame.rows);
    const int column = std::clamp(frame.cursor_column, 1, frame.columns);
    terminal_.move_to(placement_.top + row - 1, placement_.left + column - 1);
  }
  terminal_.show_cursor(frame.cursor_visible);
}

void ScreenRenderer::send() {
  write_raw(terminal_.take());
}

void ScreenRenderer::resize(int rows, int columns) {
  set_term(curses_screen_);
  resizeterm(rows, columns);  // curses puts the cursor on the last line when it ends
  terminal_rows_ = rows;
  terminal_columns_ = columns;
  terminal_.forget();
  forget_shown();
}

std::optional<Key> ScreenRenderer::key_on_screen(const Key& terminal_key) const {
  return image_on_screen_ ? key_on_image(image_layout_, terminal_key)
                          : click_on_screen(placement_, terminal_key);
}

void ScreenRenderer::forget_shown() {
  shown_valid_ = false;
  message_shown_ = false;
  image_valid_ = false;
  generations_shown_.reset();
}

void ScreenRenderer::write_raw(std::string_view bytes) {
  std::fflush(output_);
  const int descriptor = fileno(output_);
  if (descriptor < 0) {
    std::fwrite(bytes.data(), 1, bytes.size(), output_);
    std::fflush(output_);
    return;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;  // the terminal is gone; nothing more to do
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string ScreenRenderer::restore_sequence() const {
  set_term(curses_screen_);
  std::string bytes = images_.clear_sequence();
  // The capability names curses knows them by: attributes off, cursor normal, leave the
  // alternate screen.
  for (const char* capability : {"sgr0", "cnorm", "rmcup"}) {
    bytes += terminfo_string(capability);
  }
  return bytes;
}

void ScreenRenderer::ring_bell() {
  set_term(curses_screen_);
  beep();
}

void ScreenRenderer::suspend() {
  set_term(curses_screen_);
  if (isendwin()) {
    return;
  }
  // Curses did not draw the cells, so it does not know what to undo: attributes and cursor
  // are put back here, and curses leaves the alternate screen and restores the modes.
  const TerminalCapabilities& capabilities = terminal_.capabilities();
  write_raw(images_.clear_sequence() + capabilities.attributes_off + capabilities.cursor_visible);
  image_on_screen_ = false;
  terminal_.forget();
  forget_shown();
  endwin();
}

void ScreenRenderer::resume() {
  set_term(curses_screen_);
  reset_prog_mode();
  write_raw(terminfo_string("smcup"));
  terminal_.forget();
  forget_shown();
}

}  // namespace pc::terminal
