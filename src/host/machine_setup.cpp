#include "host/machine_setup.h"

#include <system_error>
#include <vector>

#include "host/executable_folder.h"
#include "pc/dos/dos.h"
#include "text/escape_control.h"

namespace host {

namespace fs = std::filesystem;

fs::path forms_folder(const MachineOptions& options, const char* argv0) {
  if (!options.forms_dir.empty() || !options.forms_fallback) {
    return options.forms_dir;
  }
  fs::path beside = executable_folder(argv0);
  for (const fs::path& candidate :
       {beside.empty() ? fs::path() : beside / ".." / "share" / "qvmouse",
        fs::path(QV_BUILD_FORMS_DIR), fs::path(QV_INSTALL_FORMS_DIR)}) {
    std::error_code error;
    if (!candidate.empty() && fs::is_directory(candidate, error)) {
      return candidate.lexically_normal();
    }
  }
  return {};
}

std::string map_drives(pc::Dos& dos, const MachineOptions& options) {
  bool has_c = false;
  std::vector<DriveMapping> drives = options.drives;
  for (const DriveMapping& drive : drives) {
    has_c = has_c || drive.letter == 'C' || drive.letter == 'c';
  }
  if (!has_c) {
    std::error_code error;
    drives.insert(drives.begin(), DriveMapping{'C', fs::current_path(error)});
  }
  for (const DriveMapping& drive : drives) {
    if (dos.map_drive(drive.letter, drive.host_folder) != 0) {
      return "cannot use folder '" + text::escape_control(drive.host_folder.string()) +
             "' as drive " + drive.letter + ": (" +
             pc::describe_drive_failure(drive.letter, drive.host_folder) + ")";
    }
  }
  dos.set_current_drive('C');
  return {};
}

}  // namespace host
