#include <algorithm>
#include <string>

#include "client/numbers.h"
#include "mouse/file_name_rule.h"
#include "mouse/mode_table.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace qvmouse {
namespace {

constexpr int check_file_number = 1;

// The character at a 0-based place, a blank past the end.
char char_at(const std::string& text, std::size_t index) {
  return index < text.size() ? text[index] : ' ';
}

// Forward slashes become backslashes; a path without a backslash after its drive gets one, and
// one trailing backslash is dropped except at the root. False when no drive colon leads it.
bool normalise_directory(std::string& directory) {
  std::replace(directory.begin(), directory.end(), '/', '\\');
  if (char_at(directory, 1) != ':') {
    return false;
  }
  if (char_at(directory, 2) != '\\') {
    directory.insert(2, 1, '\\');
  }
  if (directory.size() > 3 && directory.back() == '\\') {
    directory.pop_back();
  }
  return true;
}

}  // namespace

void Utility::directory_check() {
  state.check_ok = flag_true;
  dm.display_command("RECO,REP");
  state.directory = text::trim_end(dm.reply.data);
  if (!normalise_directory(state.directory)) {
    dm.display_command("ERROR, ENTER ENTIRE PATH  (EX:  C:\\PROG)");
  } else {
    arm(ErrorTrap::disk);
    state.error_message = "INVALID DIRECTORY";
    fail(pc.dos.change_directory(state.directory));
    if (is_true(state.check_ok)) {
      state.drive = state.directory.substr(0, 2);
      return;
    }
  }
  dm.display_command("FIRS,REP");
  state.check_ok = flag_false;
}

// Only asks whether the file opens for reading; nothing is read.
void Utility::file_check() {
  state.check_ok = flag_true;
  dm.display_command("RECO,FICHIER");
  state.cursor_name = text::trim_end(dm.reply.data);
  if (state.cursor_name.empty()) {
    return;
  }
  if (!is_cursor_file_name(state.cursor_name)) {
    dm.display_command("ERRO," + std::string(bad_file_name_message));
    dm.display_command("FIRS,FICHIER");
    state.check_ok = flag_false;
    return;
  }
  arm(ErrorTrap::disk);
  state.error_message = "MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN";
  fail(pc.dos.open_file(check_file_number, cursor_path(), pc::OpenMode::input,
                        static_cast<int>(cursor_record_size)));
  pc.dos.close_all();
  if (!is_true(state.check_ok)) {
    dm.display_command("FIRS,FICHIER");
  }
}

void Utility::mode_check() {
  state.check_ok = flag_true;
  dm.display_command("RECO,MODE");
  state.display_mode = dm.reply.int_value;
  // A number the client could not store has been reported already; switching the screen on
  // its stand-in value would leave the form on a screen it was not made for.
  if (!is_true(state.check_ok)) {
    return;
  }
  arm(ErrorTrap::mode);
  if (state.display_mode < 0 || state.display_mode > 255) {
    fail(pc::error::illegal_function_call);
  } else {
    if (const ModeRow* row = find_mode_row(state.display_mode)) {
      state.screen_mode = row->screen_mode;
      state.form_suffix = row->form_suffix;
      if (row->sets_origins) {
        state.origin_x = row->origin_x;
        state.origin_y = row->origin_y;
      }
      if (row->clears_screen) {
        pc.video.clear();
      }
    }
    fail(pc.video.set_mode(state.screen_mode));
  }
  // Failures after the mode check belong to the disk-error handler again.
  arm(ErrorTrap::disk);
}

}  // namespace qvmouse
