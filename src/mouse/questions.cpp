#include <string>

#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

constexpr int probe_file_number = 1;

}  // namespace

bool Utility::ask(std::string_view form, bool unasked, std::string_view shown_name) {
  // A refused OPEN leaves its error digit in exit_key; a good one leaves exit_key alone.
  dm.reply.exit_key.clear();
  dm.display_command("OPEN," + std::string(form));
  if (!dm.reply.exit_key.empty()) {
    return unasked;
  }
  if (!shown_name.empty()) {
    dm.display_command("DISP,NAME=" + std::string(shown_name));
  }
  dm.display_command("SCRE");
  const bool refused = form_run_refused();
  const bool yes = dm.reply.exit_key != "ESC";
  dm.display_command("CLOSE");
  return refused ? unasked : yes;
}

// Whether the file opens for reading; a failure here is no error of the program's, so no
// handler runs.
bool Utility::file_exists(const std::string& path) {
  if (pc.dos.open_file(probe_file_number, path, pc::OpenMode::input,
                       static_cast<int>(cursor_record_size)) != 0) {
    return false;
  }
  pc::cannot_fail(pc.dos.close_file(probe_file_number));  // a file opened only for reading
  return true;
}

}  // namespace qvmouse
