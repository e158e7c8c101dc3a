#include <cmath>
#include <optional>
#include <string>

#include "client/numbers.h"
#include "mouse/field_row.h"
#include "mouse/utility.h"
#include "pc/errors.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

constexpr std::uint8_t row_start_char = 195;
constexpr int set_colour = 7;
constexpr int clear_colour = 0;

int as_bit(std::int16_t cell) {
  return cell != 0 ? 1 : 0;
}

// Stores the mark that the current row field shows at the current column. A position outside
// the grid (another field, a column past the row's end) changes nothing.
void toggle_current_cell(Utility& utility) {
  utility.dm.display_command("CURR");
  std::string field = utility.dm.reply.field_name;
  std::int16_t column = utility.dm.reply.field_column;
  utility.dm.display_command("RECO," + field + "," + client::number_text(column));
  std::optional<std::int16_t> row = row_of_field(field);
  if (!row) {
    utility.fail(pc::error::overflow);
    return;
  }
  if (!CursorGrid::in_range(*row, column)) {
    return;
  }
  utility.grid.cell(*row, column) = utility.dm.reply.data == "Y" ? 1 : 0;
  utility.draw_preview_point(*row, column);
}

// The editor's waiting loop: true when the user went on to the hot spot and back (the editor
// then sets its screen up again), false when the user left with ESC.
bool edit_until_leave(Utility& utility) {
  for (;;) {
    utility.dm.display_command("SCRE,VERIF,RC");
    std::string key = utility.dm.reply.exit_key;
    if (key == "ESC" || utility.form_run_refused()) {
      return false;
    }
    if (key == "RET") {
      utility.hot_spot_screen();
      return true;
    }
    if (key == "XXX") {
      toggle_current_cell(utility);
    }
  }
}

}  // namespace

void Utility::cursor_editor() {
  for (;;) {
    dm.display_command("USE,QVOURIS1.AID" + state.form_suffix);
    if (state.screen_mode == 0) {
      for (int line = 1; line <= 4; ++line) {
        dm.display_command("DISP,EFF," + client::number_text(line) + "=");
      }
    }
    for (std::int16_t row = 1; row <= 16; ++row) {
      for (std::int16_t column = 1; column <= 16; ++column) {
        draw_preview_point(row, column);
      }
    }
    state.empty_char = ' ';
    show_grid_rows(state.empty_char);
    if (state.directory + state.cursor_name == state.activated_cursor) {
      dm.display_command("MOUSE,C=" + cursor_path());
    }
    dm.display_command("EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
    if (!edit_until_leave(*this)) {
      return;
    }
  }
}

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

}  // namespace qvmouse
