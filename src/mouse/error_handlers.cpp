#include "client/numbers.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

// The failures for which the caller's own message is shown; any other gets the general one.
bool has_own_message(int error_number) {
  return error_number == pc::error::file_not_found ||
         error_number == pc::error::path_file_access_error ||
         error_number == pc::error::path_not_found;
}

}  // namespace

void Utility::fail(int error_number) {
  if (error_number == pc::error::none) {
    return;
  }
  switch (armed_) {
    case ErrorTrap::disk:
      disk_error_handler(error_number);
      break;
    case ErrorTrap::mode:
      mode_error_handler(error_number);
      break;
  }
}

void Utility::disk_error_handler(int error_number) {
  if (!has_own_message(error_number)) {
    state.error_message = "DISK ERROR ... TRY AGAIN";
  }
  dm.display_command("ERRO," + state.error_message);
  pc.dos.close_all();
  state.check_ok = flag_false;
}

// Every mode failure reads the same to the user: the number asked for cannot be shown here.
void Utility::mode_error_handler(int /*error_number*/) {
  dm.display_command("ERROR, INVALID MODE ON THIS MACHINE");
  dm.display_command("FIRS,MODE," + client::number_text(state.display_mode));
  state.check_ok = flag_false;
}

}  // namespace qvmouse
