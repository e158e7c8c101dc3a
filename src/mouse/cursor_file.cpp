#include <span>

#include "client/numbers.h"
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

constexpr int cursor_file_number = 1;
constexpr int first_record = 1;
constexpr int record_length = static_cast<int>(cursor_record_size);

}  // namespace

// Reads the shape of the named cursor file into the grid. The file is opened for reading
// only, so a load never creates or changes a file; a file that has gone since the file check
// fails like any other disk error.
void Utility::load_cursor_file() {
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
    auto mask = std::span(record).subspan<cursor_mask_offset, mask_size>();
    fill_grid_from_cursor_mask(grid, mask);
  }
  dm.display_command("MOUSE,YES");
}

void Utility::build_cursor_record(std::int16_t hot_spot_column, std::int16_t hot_spot_row) {
  state.pending_record = make_cursor_record(grid, hot_spot_column, hot_spot_row);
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
    dm.display_command("RECO,FICHIER");
    state.cursor_name = client::trim_trailing_blanks(dm.reply.data);
    if (state.cursor_name.empty()) {
      return;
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
    return;
  }
}

}  // namespace qvmouse
