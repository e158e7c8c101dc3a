// The shape the editor holds unsaved when the program ends from outside (a hang-up, the
// window's close button, a termination request): kept in a file of its own beside the cursor
// files, never over one, and named when qvmouse next starts in that folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "client/numbers.h"
#include "cursor/formats.h"
#include "cursor/record.h"
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"
#include "pc/dos/dos.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "text/trim.h"

namespace qvmouse {
namespace {

// The file number the keeping uses: whatever the program had open stays as it was.
constexpr int kept_file_number = 2;
constexpr int record_length = static_cast<int>(cursor_record_size);
constexpr int kept_numbers_max = 99;
constexpr std::size_t name_length_max = 8;
constexpr std::string_view new_shape_name = "CURSOR";

// The part of a kept file's name before "~" and its number ("ARROW" of "ARROW~12"); empty for
// a name that is no kept file's.
std::string_view kept_base(std::string_view name) {
  const std::size_t tilde = name.rfind('~');
  if (tilde == std::string_view::npos || tilde + 1 == name.size() || tilde == 0) {
    return {};
  }
  for (const char c : name.substr(tilde + 1)) {
    if (c < '0' || c > '9') {
      return {};
    }
  }
  return name.substr(0, tilde);
}

// NAME~1, NAME~2, ...: the file's own name cut to leave room for the number, a shape kept
// before keeps its first part.
std::string kept_name(std::string_view cursor_name, int number) {
  std::string_view base = cursor_name.empty() ? new_shape_name : cursor_name;
  if (const std::string_view before = kept_base(base); !before.empty()) {
    base = before;
  }
  const std::string suffix = "~" + std::to_string(number);
  return std::string(base.substr(0, name_length_max - suffix.size())) + suffix;
}

// "C:\UTIL" and "ARROW.M" -> "C:\UTIL\ARROW.M".
std::string full_name(const std::string& directory, const std::string& file) {
  const bool ends_in_separator = !directory.empty() && directory.back() == '\\';
  return directory + (ends_in_separator ? "" : "\\") + file;
}

struct FolderKeeping {
  bool kept = false;
  std::string said;
};

// The record as the first free recovery name of the cursor folder; what became of it.
FolderKeeping keep_in_cursor_folder(pc::Dos& dos, const UtilityState& state,
                                    const CursorRecord& record) {
  for (int number = 1; number <= kept_numbers_max; ++number) {
    const std::string file = kept_name(state.cursor_name, number) + state.extension;
    const std::string path = state.drive + file;
    int error = dos.open_file(kept_file_number, path, pc::OpenMode::new_file, record_length);
    if (error == 0) {
      error = dos.write_record(kept_file_number, 1, record);
      const int closing = dos.close_file(kept_file_number);
      error = error != 0 ? error : closing;
    }
    if (error == pc::error::path_file_access_error) {
      continue;  // the name is taken
    }
    if (error != 0) {
      return {false, "the unsaved shape could not be kept in " + full_name(state.directory, file) +
                         ": DOS error " + std::to_string(error)};
    }
    std::filesystem::path host_file;
    const std::string on_host =
        dos.host_path(path, host_file) == 0 ? " (" + host_file.string() + ")" : "";
    return {true, "the unsaved shape is kept in " + full_name(state.directory, file) + on_host};
  }
  return {false, "the unsaved shape could not be kept: every name up to " +
                     kept_name(state.cursor_name, kept_numbers_max) + state.extension +
                     " is taken"};
}

}  // namespace

bool Utility::holds_unsaved_work() const {
  return state.editing && shape_changed();
}

// The 68 bytes a save would write, with the hot spot the hot-spot screen would start on (the
// top left cell for a shape that has none), as a new file; the names it takes in order.
KeptShape Utility::unsaved_work() const {
  KeptShape kept;
  if (!holds_unsaved_work()) {
    return kept;
  }
  const bool has_hot_spot =
      CursorGrid::in_range(state.kept_hot_spot_row, state.kept_hot_spot_column);
  const CursorRecord record = make_cursor_record(
      grid, state.screen_bits, has_hot_spot ? state.kept_hot_spot_column : std::int16_t{1},
      has_hot_spot ? state.kept_hot_spot_row : std::int16_t{1});
  kept.bytes.assign(record.begin(), record.end());
  for (int number = 1; number <= kept_numbers_max; ++number) {
    kept.names.push_back(kept_name(state.cursor_name, number) + state.extension);
  }
  kept.text = cursor::write_text(cursor::from_record(record));
  return kept;
}

// The unsaved shape in the cursor folder; what became of it, for the host, which keeps the
// shape elsewhere when the cursor folder cannot take it.
KeptShape Utility::keep_unsaved_work() {
  KeptShape kept = unsaved_work();
  if (kept.bytes.empty()) {
    return {};
  }
  CursorRecord record{};
  std::copy(kept.bytes.begin(), kept.bytes.end(), record.begin());
  FolderKeeping in_folder = keep_in_cursor_folder(pc.dos, state, record);
  if (in_folder.kept) {
    KeptShape in_cursor_folder;
    in_cursor_folder.said = std::move(in_folder.said);
    return in_cursor_folder;
  }
  kept.said = std::move(in_folder.said);
  return kept;
}

// The window's close while the editor is up: as Esc, it asks first when there are changes; yes
// ends the program as the close would have, with the changes dropped.
void Utility::close_asked() {
  if (holds_unsaved_work() && !ask("DROP.AID", false)) {
    return;
  }
  leave_to_start_directory();
  pc.end_program(pc::hung_up_status);
}

// The kept shapes the start folder holds ("ARROW~1"), from one listing of its cursor files:
// its lines after the first are entries "ARROW   .M" and five blanks, four to a line, and then
// the free space.
std::vector<std::string> Utility::kept_shapes() {
  std::vector<std::string> lines;
  std::vector<std::string> names;
  if (pc.dos.list_directory("*" + state.extension, lines) != 0) {
    return names;  // none there, or a folder that cannot be read: nothing to name
  }
  constexpr std::size_t entry_stride = 18;
  for (std::size_t line = 1; line + 1 < lines.size(); ++line) {
    for (std::size_t at = 0; at < lines[line].size(); at += entry_stride) {
      const std::string name(text::trim_end(lines[line].substr(at, name_length_max)));
      if (!kept_base(name).empty()) {
        names.push_back(name);
      }
    }
  }
  return names;
}

// On the first showing of the main form: the kept shapes of the start folder, on its message
// line.
void Utility::name_kept_shapes() {
  const std::vector<std::string> names = kept_shapes();
  if (names.empty()) {
    return;
  }
  std::string message = "Unsaved changes were kept in " + names.front() + state.extension;
  if (names.size() > 1) {
    message += " +" + std::to_string(names.size() - 1);
  }
  dm.display_command("MESS," + message);
}

}  // namespace qvmouse
