/*
 * Keeps an emulated screen in memory: a grid of character cells for all modes and one byte a pixel
 * for the graphics ones. set_mode checks the adapter's list, copies a row of the mode table and
 * sizes the pixels before clear wipes everything. Printed text moves the cursor through new_line
 * and scroll_up, which stop at bottom_row so that a shown key legend stays in place. Visible
 * changes raise the generation through touch, and the drawing helpers leave that call to the
 * public methods that use them.
 */
#include "pc/video.h"

#include <algorithm>

#include "pc/cp437.h"
#include "pc/dos/error_numbers.h"

namespace pc {
namespace {

// In the graphics rows the width is text columns times cell width (mode 3: 80 * 9 = 720). The
// height may fall short of the text rows: 25 * 14 is 350 in mode 3, but the picture has 348 lines,
// which scroll_up allows for.
constexpr std::array<ModeInfo, 11> mode_table = {{
    {0, false, 0, 0, 16, 80, 25, 8, 8},
    {1, true, 320, 200, 4, 40, 25, 8, 8},
    {2, true, 640, 200, 2, 80, 25, 8, 8},
    {3, true, 720, 348, 2, 80, 25, 9, 14},
    {7, true, 320, 200, 16, 40, 25, 8, 8},
    {8, true, 640, 200, 16, 80, 25, 8, 8},
    {9, true, 640, 350, 16, 80, 25, 8, 14},
    {10, true, 640, 350, 2, 80, 25, 8, 14},
    {11, true, 640, 480, 2, 80, 30, 8, 16},
    {12, true, 640, 480, 16, 80, 30, 8, 16},
    {13, true, 320, 200, 256, 40, 25, 8, 8},
}};

constexpr std::array<int, 3> cga_modes = {0, 1, 2};
constexpr std::array<int, 7> ega_modes = {0, 1, 2, 7, 8, 9, 10};
constexpr std::array<int, 10> vga_modes = {0, 1, 2, 7, 8, 9, 10, 11, 12, 13};
constexpr std::array<int, 2> hercules_modes = {0, 3};

std::span<const int> modes_of(Adapter adapter) {
  switch (adapter) {
    case Adapter::cga:
      return cga_modes;
    case Adapter::ega:
      return ega_modes;
    case Adapter::hercules:
      return hercules_modes;
    case Adapter::vga:
      break;
  }
  return vga_modes;
}

// The function-key legend: the key's digit, then its label in reverse video, eight cells a key.
constexpr std::array<std::string_view, 10> legend_labels = {
    "LIST ",   "RUN\x1B ", "LOAD\"",    "SAVE\"", "CONT\x1B",
    ",\"LPT1", "TRON\x1B", "TROFF\x1B", "KEY ",   "SCREEN"};
constexpr int legend_key_width = 8;
constexpr std::uint8_t legend_label_attribute = 0x70;

}  // namespace

const ModeInfo* find_mode(int screen_mode) {
  for (const ModeInfo& info : mode_table) {
    if (info.screen_mode == screen_mode) {
      return &info;
    }
  }
  return nullptr;
}

Video::Video(Adapter adapter) : adapter_(adapter), mode_(*find_mode(0)) {
  clear();
}

bool Video::has_mode(int screen_mode) const {
  const std::span<const int> modes = modes_of(adapter_);
  return std::find(modes.begin(), modes.end(), screen_mode) != modes.end();
}

int Video::set_mode(int screen_mode) {
  if (!has_mode(screen_mode)) {
    return error::illegal_function_call;
  }
  // Each number in the adapter lists has a row in mode_table, so the lookup cannot give null here;
  // a mode added to a list needs a row as well. mode_ is a copy, so set_width can change its
  // columns without touching the table.
  mode_ = *find_mode(screen_mode);
  // Text mode has a size of 0 by 0, which leaves the pixels empty. clear comes last because it
  // places the legend by the new mode's rows and columns.
  pixels_.assign(static_cast<std::size_t>(mode_.width_px) * mode_.height_px, 0);
  clear();
  return error::none;
}

int Video::set_width(int columns) {
  // A graphics mode's grid is fixed by its pixels and cell; only text mode changes width.
  const bool allowed =
      mode_.graphics ? columns == mode_.text_columns : columns == 40 || columns == 80;
  if (!allowed) {
    return error::illegal_function_call;
  }
  if (columns != mode_.text_columns) {
    mode_.text_columns = columns;
    clear();
  }
  return error::none;
}

void Video::clear() {
  // The whole array is filled, including cells beyond the current mode's rows and columns.
  for (auto& row : cells_) {
    row.fill(Cell{' ', attribute_});
  }
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  cursor_row_ = 1;
  cursor_column_ = 1;
  wrap_pending_ = false;
  draw_key_legend();
  touch();
}

int Video::locate(int row, int column) {
  if (row < 1 || row > bottom_row() || column < 1 || column > columns()) {
    return error::illegal_function_call;
  }
  cursor_row_ = row;
  cursor_column_ = column;
  wrap_pending_ = false;
  touch();
  return error::none;
}

void Video::show_cursor(bool visible) {
  if (visible != cursor_visible_) {
    cursor_visible_ = visible;
    touch();
  }
}

int Video::set_colours(int foreground, int background) {
  if (foreground < 0 || foreground > 15 || background < 0 || background > 7) {
    return error::illegal_function_call;
  }
  // Bright yellow on blue, 14 and 1, gives 14 | 16 = 0x1E. Cells already on the screen keep their
  // own attribute.
  attribute_ = static_cast<std::uint8_t>(foreground | (background << 4));
  return error::none;
}

void Video::print(std::string_view text, bool line_end) {
  for (const char c : text) {
    // At 40 columns, the 40th character of a row leaves the cursor in column 40 with the wrap
    // pending. A 41st first moves to the next line and lands in column 1; a line end instead moves
    // down just once.
    if (wrap_pending_) {
      new_line();
    }
    cells_[cursor_row_ - 1][cursor_column_ - 1] = Cell{static_cast<std::uint8_t>(c), attribute_};
    if (cursor_column_ == columns()) {
      wrap_pending_ = true;  // the next character, or the line end, goes to the next line
    } else {
      ++cursor_column_;
    }
  }
  if (line_end) {
    new_line();
  }
  touch();
}

void Video::new_line() {
  wrap_pending_ = false;
  cursor_column_ = 1;
  if (cursor_row_ >= bottom_row()) {
    cursor_row_ = bottom_row();
    scroll_up();
  } else {
    ++cursor_row_;
  }
}

void Video::scroll_up() {
  const int last = bottom_row();
  for (int row = 1; row < last; ++row) {
    // Rows count from 1 here and the array from 0, so cells_[row] is the line below cells_[row -
    // 1].
    cells_[row - 1] = cells_[row];
  }
  cells_[last - 1].fill(Cell{' ', attribute_});
  if (!mode_.graphics) {
    return;
  }
  // The pixels of the scrolled rows move with the text, as the adapter's scroll moves them.
  const auto width = static_cast<std::size_t>(mode_.width_px);
  const auto region_height =
      static_cast<std::size_t>(std::min(last * mode_.cell_height_px, mode_.height_px));
  const auto cell_height = static_cast<std::size_t>(mode_.cell_height_px);
  const auto moved = region_height > cell_height ? region_height - cell_height : 0;
  // Source and target overlap; a forward copy is right because the target starts before the
  // source.
  std::copy(pixels_.begin() + static_cast<std::ptrdiff_t>(cell_height * width),
            pixels_.begin() + static_cast<std::ptrdiff_t>(region_height * width), pixels_.begin());
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(moved * width),
            pixels_.begin() + static_cast<std::ptrdiff_t>(region_height * width), std::uint8_t{0});
}

int Video::bottom_row() const {
  // The last line that text may use: 24 of 25 while the legend is shown.
  return key_legend_ ? rows() - 1 : rows();
}

bool Video::inside(int row, int column) const {
  return row >= 1 && row <= rows() && column >= 1 && column <= columns();
}

std::uint8_t Video::character_at(int row, int column) const {
  return inside(row, column) ? cells_[row - 1][column - 1].code : 0;
}

Cell Video::cell(int row, int column) const {
  return inside(row, column) ? cells_[row - 1][column - 1] : Cell{0, 0};
}

void Video::put_cell(int row, int column, Cell cell) {
  if (inside(row, column)) {
    cells_[row - 1][column - 1] = cell;
    touch();
  }
}

void Video::put_text(int row, int column, std::string_view text, std::uint8_t attribute) {
  for (const char c : text) {
    if (column > columns()) {
      break;  // the rest lies past the right edge (and the column cannot run past INT_MAX)
    }
    // put_cell drops cells outside the screen while the column still advances, so text placed at
    // column -1 shows from its third character.
    put_cell(row, column, Cell{static_cast<std::uint8_t>(c), attribute});
    ++column;
  }
}

void Video::set_key_legend(bool on) {
  if (on == key_legend_) {
    return;
  }
  key_legend_ = on;
  if (on) {
    // The cursor must leave the line that the legend takes over. The text on that line is
    // overwritten, not scrolled up, and turning the legend off leaves blanks there.
    cursor_row_ = std::min(cursor_row_, bottom_row());
    draw_key_legend();
  } else {
    cells_[rows() - 1].fill(Cell{' ', attribute_});
  }
  touch();
}

void Video::draw_key_legend() {
  if (!key_legend_) {
    return;
  }
  auto& row = cells_[rows() - 1];
  row.fill(Cell{' ', attribute_});
  // Ten keys fit in 80 columns and five in 40.
  const int keys = std::min(static_cast<int>(legend_labels.size()), columns() / legend_key_width);
  for (int key = 0; key < keys; ++key) {
    const int start = key * legend_key_width;
    // The tenth key shows as 0, since (9 + 1) % 10 is 0.
    row[start] = Cell{static_cast<std::uint8_t>('0' + (key + 1) % 10), attribute_};
    // At most six characters follow the digit, so the eighth cell stays blank between keys.
    const std::string_view label = legend_labels[key].substr(0, legend_key_width - 2);
    for (std::size_t i = 0; i < label.size(); ++i) {
      row[start + 1 + i] = Cell{static_cast<std::uint8_t>(label[i]), legend_label_attribute};
    }
  }
}

void Video::set_pixel(int x, int y, int colour) {
  if (!mode_.graphics || x < 0 || y < 0 || x >= mode_.width_px || y >= mode_.height_px) {
    return;
  }
  int stored = 0;
  if (mode_.colours == 2) {
    stored = colour != 0 ? 1 : 0;
  } else {
    // The second remainder brings negative colours into range: with 16 colours, 17 becomes 1 and
    // -1 becomes 15.
    stored = ((colour % mode_.colours) + mode_.colours) % mode_.colours;
  }
  std::uint8_t& target = pixels_[static_cast<std::size_t>(y) * mode_.width_px + x];
  // Drawing a pixel in the colour it already has leaves the generation alone, so it causes no
  // redraw.
  if (target != stored) {
    target = static_cast<std::uint8_t>(stored);
    touch();
  }
}

int Video::pixel(int x, int y) const {
  if (!mode_.graphics || x < 0 || y < 0 || x >= mode_.width_px || y >= mode_.height_px) {
    return 0;
  }
  return pixels_[static_cast<std::size_t>(y) * mode_.width_px + x];
}

std::vector<std::string> Video::text_rows() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(rows()));
  for (int row = 0; row < rows(); ++row) {
    int used = columns();
    // Code 0 counts as a blank at the end of a row only; further left it is converted like any
    // other code.
    while (used > 0 && (cells_[row][used - 1].code == ' ' || cells_[row][used - 1].code == 0)) {
      --used;
    }
    std::string text;
    for (int column = 0; column < used; ++column) {
      append_utf8(text, cp437_to_unicode(cells_[row][column].code));
    }
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace pc
