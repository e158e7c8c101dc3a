#include <optional>
#include <string>

#include "client/numbers.h"
#include "mouse/field_row.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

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
  const bool marked = utility.dm.reply.data == "Y";
  if (utility.state.grid_view == GridView::outline) {
    utility.toggle_screen_bit(*row, column, marked);
    return;
  }
  const std::int16_t cell = marked ? 1 : 0;
  if (utility.grid.cell(*row, column) != cell) {
    utility.record_edit_step();
  }
  utility.grid.cell(*row, column) = cell;
  // A cell with a kept screen bit has a character of its own, which the form cannot know.
  if (utility.state.screen_bits.kept.at({column - 1, *row - 1})) {
    utility.show_grid_row(*row, ' ', GridView::shape);
  }
  utility.draw_preview_point(*row, column);
}

// The editor's waiting loop: true when the user went on to the hot spot and back (the editor
// then sets its screen up again), false when the user left with ESC.
bool edit_until_leave(Utility& utility) {
  for (;;) {
    utility.dm.display_command("SCRE,VERIF,RC");
    std::string key = utility.dm.reply.exit_key;
    if (utility.form_run_refused()) {
      return false;
    }
    if (key == "ESC") {
      if (!utility.shape_changed() || utility.ask("DROP.AID", false)) {
        return false;
      }
      continue;
    }
    if (key == "RET") {
      utility.hot_spot_screen();
      return true;
    }
    if (key == "CLO") {
      utility.close_asked();
      continue;
    }
    if (key == "XXX") {
      toggle_current_cell(utility);
    } else if (key == "FK9") {
      utility.switch_grid_view();
    } else {
      utility.use_grid_tool(key);
    }
  }
}

}  // namespace

// A change made while a mouse button is held belongs to the stroke of that press: the first
// change of a stroke opens its undo step, the others join it.
void Utility::record_edit_step() {
  const std::uint32_t press = pc.mouse.buttons() != 0 ? pc.mouse.presses() : 0;
  if (press == 0 || press != state.stroke_step) {
    state.history.record(edited_shape());
  }
  state.stroke_step = press;
}

void Utility::cursor_editor() {
  state.editing = true;
  for (;;) {
    dm.display_command("USE,QVOURIS1.AID" + state.form_suffix);
    if (state.screen_mode == 0) {
      for (int line = 1; line <= 4; ++line) {
        dm.display_command("DISP,EFF," + client::number_text(line) + "=");
      }
    }
    draw_whole_preview();
    state.empty_char = ' ';
    show_editor_rows();
    if (state.grid_view == GridView::outline) {
      show_view_name();
    }
    if (state.directory + state.cursor_name == state.activated_cursor) {
      dm.display_command("MOUSE,C=" + cursor_path());
    }
    dm.display_command("EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
    if (!state.saved_message.empty()) {
      dm.display_command("MESS," + state.saved_message);
      state.saved_message.clear();
    }
    if (!edit_until_leave(*this)) {
      state.editing = false;
      return;
    }
  }
}

}  // namespace qvmouse
