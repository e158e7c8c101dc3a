#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class Adapter : std::uint8_t { vga, ega, cga, hercules };

// One screen mode of the screen layer (0 text; 1, 2, 3, 7 to 13 graphics).
struct ModeInfo {
  int screen_mode = 0;
  bool graphics = false;
  int width_px = 0;  // 0 in text mode
  int height_px = 0;
  int colours = 16;
  int text_columns = 80;
  int text_rows = 25;
  int cell_width_px = 8;
  int cell_height_px = 8;
};

// One character cell of the text screen: a code page 437 byte and a colour attribute
// (foreground in the low four bits, background in bits 4 to 6).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

inline constexpr int text_rows_max = 30;
inline constexpr int text_columns_max = 80;
// The widest screen (Hercules) and the tallest (the 480-line modes).
inline constexpr int screen_width_max_px = 720;
inline constexpr int screen_height_max_px = 480;

// The video adapter: the text grid that every mode has, and the pixels of the graphics modes.
// Rows and columns count from 1, pixels from 0. Operations that can fail return an error number.
class Video {
 public:
  explicit Video(Adapter adapter = Adapter::vga);

  Adapter adapter() const { return adapter_; }
  bool has_mode(int screen_mode) const;
  // Fails with 5 (illegal function call) for a mode the adapter lacks, leaving the screen alone.
  // Otherwise clears text and pixels and homes the cursor; mode 0 starts at 80 columns.
  [[nodiscard]] int set_mode(int screen_mode);
  // 40 or 80 in mode 0; only the mode's own width in a graphics mode; anything else fails with 5.
  // A change of width clears the screen; asking for the current width changes nothing.
  [[nodiscard]] int set_width(int columns);
  const ModeInfo& mode() const { return mode_; }
  int columns() const { return mode_.text_columns; }
  int rows() const { return mode_.text_rows; }

  void clear();  // text and pixels, in the current background colour; cursor to 1,1
  // Fails with 5 outside 1..rows / 1..columns, and on the legend line while it is shown.
  [[nodiscard]] int locate(int row, int column);
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  // True just after a character went into the last column: the next one starts a new line.
  bool wrap_pending() const { return wrap_pending_; }
  void show_cursor(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  // Foreground 0 to 15 on background 0 to 7; anything else fails with 5.
  [[nodiscard]] int set_colours(int foreground, int background);
  std::uint8_t attribute() const { return attribute_; }

  // Writes code page 437 bytes at the cursor in the current colours, wrapping at the right edge
  // and scrolling at the bottom; with line_end the cursor then goes to the next line. Every byte
  // is a character (control codes show their glyphs). Filling the last column does not wrap at
  // once: the next character or the line end does, so a full row and a line end take one line.
  void print(std::string_view text, bool line_end);
  // The character code at a cell (0 outside the screen).
  std::uint8_t character_at(int row, int column) const;
  Cell cell(int row, int column) const;
  // Direct cell writes for the display manager: no cursor move, no scrolling, clipped.
  void put_cell(int row, int column, Cell cell);
  void put_text(int row, int column, std::string_view text, std::uint8_t attribute);

  // Function-key legend on the last line; while shown, printing scrolls above it.
  void set_key_legend(bool on);
  bool key_legend() const { return key_legend_; }

  // Pixels in the current graphics mode; clipped outside the screen; ignored in text mode.
  // Two-colour modes light any nonzero colour (stored as 1); colours wrap to the mode's range.
  void set_pixel(int x, int y, int colour);
  int pixel(int x, int y) const;  // 0 outside the screen or in text mode
  // All pixels of the graphics mode, row by row (width_px a row); empty in text mode.
  std::span<const std::uint8_t> pixel_data() const { return pixels_; }

  // The screen as rows of UTF-8 text with trailing blanks removed (code page 437 shown through
  // the fixed Unicode table), for tests and --dump-screen.
  std::vector<std::string> text_rows() const;

  // Grows whenever anything visible changes; front ends compare it to skip idle redraws.
  std::uint64_t generation() const { return generation_; }
  // A copy that stands for this screen with something drawn over it (the mouse pointer) takes
  // a generation that also follows what was drawn over it.
  void set_generation(std::uint64_t generation) { generation_ = generation; }

 private:
  void new_line();
  void scroll_up();
  int bottom_row() const;
  bool inside(int row, int column) const;
  void draw_key_legend();
  void touch() { ++generation_; }

  Adapter adapter_ = Adapter::vga;
  ModeInfo mode_{};
  std::array<std::array<Cell, text_columns_max>, text_rows_max> cells_{};
  std::vector<std::uint8_t> pixels_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  std::uint8_t attribute_ = 0x07;
  bool key_legend_ = false;
  bool wrap_pending_ = false;  // the last column was just written; the next one wraps
  std::uint64_t generation_ = 0;
};

// The mode table of the screen layer, whatever the adapter.
const ModeInfo* find_mode(int screen_mode);

}  // namespace pc
