#include <optional>
#include <string>

#include "mouse/field_row.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"

namespace qvmouse {
namespace {

constexpr std::uint8_t hot_spot_empty_char = 250;

// Takes the row of the field that the user has moved to; the row left behind gets its P field
// back to 0.
void choose_row(Utility& utility) {
  utility.dm.display_command("CURR");
  std::optional<std::int16_t> new_row = row_of_field(utility.dm.reply.data);
  if (!new_row) {
    utility.fail(pc::error::overflow);
    return;
  }
  std::int16_t old_row = utility.state.hot_spot_row;
  if (old_row != 0 && old_row != *new_row) {
    utility.dm.display_command("disp,P" + std::to_string(old_row) + "=0");
  }
  utility.state.hot_spot_row = *new_row;
}

// A shape that came with a hot spot starts with it chosen: its row's P field points at its
// column and the cursor stands there, so Enter keeps it.
void start_on_kept_hot_spot(Utility& utility) {
  UtilityState& state = utility.state;
  if (!CursorGrid::in_range(state.kept_hot_spot_row, state.kept_hot_spot_column)) {
    return;
  }
  state.hot_spot_row = state.kept_hot_spot_row;
  const std::string field = std::string("P").append(std::to_string(state.hot_spot_row));
  utility.dm.display_command("DISP," + field + "=" + std::to_string(state.kept_hot_spot_column));
  utility.dm.display_command("FIRS," + field);
}

}  // namespace

// The user picks the hot spot's row by moving to its P field and types the column there; RET
// builds the record and runs the save form. Every way out leads back to the editor.
void Utility::hot_spot_screen() {
  dm.display_command("USE,QVOURIS2.AID" + state.form_suffix);
  state.empty_char = hot_spot_empty_char;
  show_grid_rows(state.empty_char);
  state.hot_spot_row = 0;
  dm.display_command("MESS, ");
  dm.display_command("EXIT,UPA=U,DNA=D,ESC=A,RET=A");
  start_on_kept_hot_spot(*this);
  for (;;) {
    dm.display_command("SCRE,VERI,RC");
    std::string key = dm.reply.exit_key;
    if (key == "ESC" || form_run_refused()) {
      return;
    }
    if (key == "RET" && state.hot_spot_row > 0) {
      dm.display_command("RECO,P" + std::to_string(state.hot_spot_row));
      state.hot_spot_column = dm.reply.int_value;
      build_cursor_record(state.hot_spot_column, state.hot_spot_row);
      save_cursor_file();
      return;
    }
    if (key == "XXX") {
      choose_row(*this);
    } else if (key == "CLO") {
      close_asked();
    }
  }
}

}  // namespace qvmouse
