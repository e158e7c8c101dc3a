#include <cmath>
#include <string>

#include "client/numbers.h"
#include "mouse/utility.h"
#include "pc/machine.h"

// What the editor and the hot-spot screen both show of the grid: its sixteen row texts and the
// pixel preview.
namespace qvmouse {
namespace {

constexpr std::uint8_t row_start_char = 195;
constexpr int set_colour = 7;
constexpr int clear_colour = 0;

int as_bit(std::int16_t cell) {
  return cell != 0 ? 1 : 0;
}

}  // namespace

void Utility::show_grid_rows(std::uint8_t empty_char) {
  for (int row = 1; row <= 16; ++row) {
    std::string text(1, static_cast<char>(row_start_char));
    for (int column = 1; column <= 16; ++column) {
      text += grid.cell(row, column) != 0 ? '*' : static_cast<char>(empty_char);
    }
    dm.display_command("DISP,LIGNE," + client::number_text(row) + "=" + text);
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
  pc.video.set_pixel(state.origin_x + column, state.origin_y + row, colour);
}

void Utility::draw_whole_preview() {
  for (std::int16_t row = 1; row <= 16; ++row) {
    for (std::int16_t column = 1; column <= 16; ++column) {
      draw_preview_point(row, column);
    }
  }
}

}  // namespace qvmouse
