#include <span>

#include "client/numbers.h"
#include "cursor/record.h"
#include "mouse/cursor_masks.h"
#include "mouse/file_name_rule.h"
#include "mouse/utility.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace qvmouse {
namespace {

constexpr int cursor_file_number = 1;
constexpr int first_record = 1;
constexpr int record_length = static_cast<int>(cursor_record_size);

struct HotSpot {
  int row = 0;
  int column = 0;
};

// A hot spot outside the grid is not kept: the hot-spot screen then starts as for a new shape.
void keep_hot_spot(UtilityState& state, HotSpot spot) {
  const bool inside = CursorGrid::in_range(spot.row, spot.column);
  state.kept_hot_spot_row = static_cast<std::int16_t>(inside ? spot.row : 0);
  state.kept_hot_spot_column = static_cast<std::int16_t>(inside ? spot.column : 0);
}

// "C:\UTIL" and "ARROW.M" -> "C:\UTIL\ARROW.M".
std::string full_name(const std::string& directory, const std::string& file) {
  const bool ends_in_separator = !directory.empty() && directory.back() == '\\';
  return directory + (ends_in_separator ? "" : "\\") + file;
}

}  // namespace

// Reads the shape of the named cursor file into the grid. The file is opened for reading
// only, so a load never creates or changes a file; a file that has gone since the file check
// fails like any other disk error.
void Utility::load_cursor_file() {
  state.kept_hot_spot_row = 0;
  state.kept_hot_spot_column = 0;
  state.edited_file.clear();
  state.screen_bits = {};
  state.grid_view = GridView::shape;
  if (!state.cursor_name.empty()) {
    arm(ErrorTrap::disk);
    fail(pc.dos.open_file(cursor_file_number, cursor_path(), pc::OpenMode::input, record_length));
    if (!is_true(state.check_ok)) {
      return;
    }
    CursorRecord record{};
    fail(pc.dos.read_record(cursor_file_number, first_record, record));
    if (!is_true(state.check_ok)) {
      return;
    }
    fail(pc.dos.close_file(cursor_file_number));
    if (!is_true(state.check_ok)) {
      return;
    }
    const cursor::Shape shape = cursor::from_record(record);
    fill_grid(grid, shape.cursor_mask);
    // What the file's screen mask holds beyond the rule is kept, so a save writes it back.
    state.screen_bits = kept_bits_of(shape.cursor_mask, shape.screen_mask);
    // The stored hot spot as the editor counts cells, from 1.
    keep_hot_spot(state, {shape.hot_spot.y + 1, shape.hot_spot.x + 1});
    state.edited_file = state.directory + state.cursor_name;
  }
  state.stored_grid = grid;
  state.stored_screen_bits = state.screen_bits;
  state.history.start_over();
  state.stroke_step = 0;
  dm.display_command("MOUSE,YES");
}

void Utility::build_cursor_record(std::int16_t hot_spot_column, std::int16_t hot_spot_row) {
  state.pending_record = make_cursor_record(grid, state.screen_bits, hot_spot_column, hot_spot_row);
}

// The save form: asks for the name, writes record 1 of the file and activates it. After a disk
// error the form comes back with the name just entered, until the user saves or leaves.
void Utility::save_cursor_file() {
  pc.video.clear();
  dm.display_command("USE,QVOURIS3.AID" + state.form_suffix);
  for (;;) {
    dm.display_command("DISP,FICHIER=" + state.cursor_name);
    dm.display_command("EXIT,ESC=A,RET=V,FK0=V");
    dm.display_command("SCRE,RC");
    if (dm.reply.exit_key == "ESC" || form_run_refused()) {
      return;
    }
    if (dm.reply.exit_key == "CLO") {
      close_asked();
      continue;
    }
    dm.display_command("RECO,FICHIER");
    state.cursor_name = text::trim_end(dm.reply.data);
    // No name is a name the rule refuses: the form stays, saying what a name is.
    if (!is_cursor_file_name(state.cursor_name)) {
      dm.display_command("ERRO," + std::string(bad_file_name_message));
      continue;
    }
    if (!may_write_over()) {
      continue;
    }
    state.check_ok = flag_true;
    arm(ErrorTrap::disk);
    fail(pc.dos.open_file(cursor_file_number, cursor_path(), pc::OpenMode::random, record_length));
    if (!is_true(state.check_ok)) {
      continue;
    }
    fail(pc.dos.write_record(cursor_file_number, first_record, state.pending_record));
    if (is_true(state.check_ok)) {
      fail(pc.dos.close_file(cursor_file_number));
    }
    if (!is_true(state.check_ok)) {
      continue;
    }
    dm.display_command("MOUSE,C=" + cursor_path());
    state.activated_cursor = state.directory + state.cursor_name;
    remember_saved_file();
    return;
  }
}

// Another file of that name is replaced only when the user says so; the file being edited is
// saved over without asking.
bool Utility::may_write_over() {
  if (state.directory + state.cursor_name == state.edited_file || !file_exists(cursor_path())) {
    return true;
  }
  return ask("REPLACE.AID", false, state.cursor_name + state.extension);
}

void Utility::remember_saved_file() {
  state.edited_file = state.directory + state.cursor_name;
  state.stored_grid = grid;
  state.stored_screen_bits = state.screen_bits;
  keep_hot_spot(state, {state.hot_spot_row, state.hot_spot_column});
  state.saved_message = "Saved " + full_name(state.directory, state.cursor_name + state.extension);
}

}  // namespace qvmouse
