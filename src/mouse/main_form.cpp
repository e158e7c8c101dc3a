#include <string>

#include "client/numbers.h"
#include "mouse/utility.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace qvmouse {
namespace {

// The form loaded anew: an empty grid, the text screen and the last display mode.
void set_up_main_form(Utility& utility) {
  utility.state.extension = ".M";
  utility.grid.clear();
  utility.state.screen_bits = {};
  show_text_screen(utility.pc.video);
  utility.pc.video.clear();
  utility.dm.display_command("USE,QVOURIS0.AID");
  utility.dm.display_command("MOUSE,Y");
  utility.dm.display_command("DISP,MODE=" + client::number_text(utility.state.display_mode));
}

// Shows the last values and runs the form until the user ends it.
void show_main_form(Utility& utility) {
  utility.dm.display_command("DISP,REP=" + utility.state.directory);
  utility.dm.display_command("DISP,FICHIER=" + utility.state.cursor_name);
  utility.dm.display_command("EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P");
  utility.dm.display_command("SCRE,VERIF,RC");
}

bool current_field_is(const Utility& utility, std::string_view name) {
  return text::trim_end(utility.dm.reply.field_name) == name;
}

// The form asks for attention on one field: only the directory and the file get a check here;
// what the check finds shows in its own messages.
void check_current_field(Utility& utility) {
  utility.dm.display_command("CURR");
  if (current_field_is(utility, "REP")) {
    utility.directory_check();
  }
  if (current_field_is(utility, "FICHIER")) {
    utility.file_check();
  }
}

}  // namespace

void Utility::main_form() {
  for (bool first = true;; first = false) {
    set_up_main_form(*this);
    if (first) {
      name_kept_shapes();
    }
    for (;;) {
      show_main_form(*this);
      if (form_run_refused()) {
        leave_to_start_directory();
        library_fatal_exit();
      }
      const std::string key = dm.reply.exit_key;
      if (key == "ESC") {
        confirm_leave();
      } else if (key == "FK1") {
        choose_cursor_file();
      } else if (key == "XXX") {
        check_current_field(*this);
      } else {
        check_chain();
        if (is_true(state.check_ok)) {
          break;
        }
      }
    }
    cursor_editor();
  }
}

// Returns when the user refuses to leave; otherwise the program ends in its start directory.
void Utility::confirm_leave() {
  dm.display_command("OPEN,ABANDON.AID");
  dm.display_command("SCRE");
  dm.display_command("CLOSE");
  if (dm.reply.exit_key == "ESC") {
    return;
  }
  leave_to_start_directory();
  pc.end_program(0);
}

void Utility::leave_to_start_directory() {
  pc.video.clear();
  arm(ErrorTrap::disk);
  fail(pc.dos.change_directory(state.start_directory));
}

// Stops at the first check that fails; when all pass the screen is in the chosen mode and the
// grid holds the file's shape.
void Utility::check_chain() {
  directory_check();
  if (!is_true(state.check_ok)) {
    return;
  }
  file_check();
  if (!is_true(state.check_ok)) {
    return;
  }
  load_cursor_file();
  if (!is_true(state.check_ok)) {
    return;
  }
  mode_check();
}

}  // namespace qvmouse
