#include <cmath>
#include <string>

#include "client/numbers.h"
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"
#include "pc/machine.h"

// What the editor and the hot-spot screen both show of the grid: its sixteen row texts and the
// pixel preview.
namespace qvmouse {
namespace {

constexpr std::uint8_t row_start_char = 195;
constexpr int set_colour = 7;
constexpr int clear_colour = 0;

// The shape's cells: a set cell is white, or inverted where its kept screen bit is 1; a clear
// cell is empty, or black where a kept bit blanks the screen the rule would show. Only the set
// cells' characters count as marked in a grid row, so Space on any cell sets or clears it.
constexpr char white_char = '*';
constexpr char inverted_char = '~';
constexpr char kept_black_char = '\xFE';  // a small square
// In the modes of 16 colours and more the outline view's preview shows all four kinds of pixel;
// the two- and four-colour modes keep the shape's.
constexpr int sixteen_colours = 16;
constexpr int outline_ground_colour = 8;
constexpr int all_colour_bits = 15;
// The outline: where the screen is blanked (screen-mask bit 0).
constexpr char blanked_char = '#';

int as_bit(std::int16_t cell) {
  return cell != 0 ? 1 : 0;
}

}  // namespace

std::string Utility::row_text(int row, std::uint8_t empty_char, GridView view) const {
  const cursor::Grid cells = pixels_of(grid);
  const cursor::Grid screen = screen_mask_of(cells, state.screen_bits);
  const cursor::Grid& kept = state.screen_bits.kept;
  std::string text(1, static_cast<char>(row_start_char));
  for (int column = 1; column <= 16; ++column) {
    const cursor::Point point{column - 1, row - 1};
    const bool screen_shows = screen.at(point);
    if (view == GridView::outline) {
      text += screen_shows ? ' ' : blanked_char;
    } else if (grid.cell(row, column) != 0) {
      text += kept.at(point) && screen_shows ? inverted_char : white_char;
    } else {
      text += kept.at(point) && !screen_shows ? kept_black_char : static_cast<char>(empty_char);
    }
  }
  return text;
}

void Utility::show_grid_row(int row, std::uint8_t empty_char, GridView view) {
  dm.display_command("DISP,LIGNE," + client::number_text(row) + "=" +
                     row_text(row, empty_char, view));
}

void Utility::show_grid_rows(std::uint8_t empty_char) {
  for (int row = 1; row <= 16; ++row) {
    show_grid_row(row, empty_char, GridView::shape);
  }
}

void Utility::show_editor_rows() {
  for (int row = 1; row <= 16; ++row) {
    show_grid_row(row, ' ', state.grid_view);
  }
}

void Utility::draw_preview_point(std::int16_t row, std::int16_t column) {
  if (state.screen_mode == 0 || !CursorGrid::in_range(row, column)) {
    return;
  }
  if (state.screen_mode == 1) {
    // Two cells share one pixel of two bits: the left cell is the high bit.
    int pair = (column + 1) / 2;
    int colour = 2 * as_bit(grid.cell(row, 2 * pair - 1)) + as_bit(grid.cell(row, 2 * pair));
    auto x = static_cast<int>(std::floor(static_cast<float>(state.origin_x + column + 1) / 2.0F));
    pc.video.set_pixel(x, state.origin_y + row, colour);
    return;
  }
  int colour = grid.cell(row, column) != 0 ? set_colour : clear_colour;
  if (state.grid_view == GridView::outline && pc.video.mode().colours >= sixteen_colours) {
    colour = outline_preview_colour(row, column);
  }
  pc.video.set_pixel(state.origin_x + column, state.origin_y + row, colour);
}

// The outline view's preview in the modes of 16 colours and more: the pointer as the mouse
// driver draws it over a dark grey screen, each mask bit standing for all four colour bits, so
// that see-through (grey), black, white and inverted (light grey) pixels all look different.
int Utility::outline_preview_colour(int row, int column) const {
  const cursor::Point point{column - 1, row - 1};
  const bool screen_shows = screen_mask_of(pixels_of(grid), state.screen_bits).at(point);
  const int under = screen_shows ? outline_ground_colour : 0;
  return under ^ (grid.cell(row, column) == 1 ? all_colour_bits : 0);
}

void Utility::draw_whole_preview() {
  for (std::int16_t row = 1; row <= 16; ++row) {
    for (std::int16_t column = 1; column <= 16; ++column) {
      draw_preview_point(row, column);
    }
  }
}

}  // namespace qvmouse
