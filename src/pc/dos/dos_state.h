#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/directory_entry.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/local_drive.h"

namespace pc {

using dos_rules::Failure;

inline constexpr int drive_count = 26;

struct DriveState {
  dos_storage::LocalDrive storage;
  std::vector<std::string> current_names;  // the current directory, from the root
};

// A file opened by number. A new file opened for random access is made only by its first
// record write, so that it is whole or absent whatever happens during that write; until then it
// reads as empty and has no descriptor. Closed without ever being written it is made empty, as
// DOS makes it at the open; after a write that failed it is not made at all.
struct OpenFile {
  bool is_open = false;
  dos_storage::UniqueFd fd;
  std::filesystem::path host_path;  // for a new file, the path it will take
  bool not_made_yet = false;
  bool write_failed = false;
  char drive = 'C';
  OpenMode mode = OpenMode::input;
  int record_length = 0;
};

// A file-control-block search under way; the block names it by its number and keeps its place.
// It holds only the next few files found, in directory order: a listing finds the first ones
// when the search begins, and the next listing, of twice as many, those after them once they
// have been handed out. A file's details are read when it is handed out.
struct FcbSearch {
  std::uint32_t id = 0;
  std::uint8_t drive_number = 0;  // 0: no drive or folder to search
  char drive = 'C';
  std::filesystem::path folder;
  dos_rules::FcbName pattern;
  std::vector<dos_storage::Listed> files;  // the files from place files_start on
  std::uint32_t files_start = 0;
  std::string after;      // order key of the last entry the last listing kept
  bool complete = false;  // the last listing kept all that was left
  std::size_t next_limit = 0;
};

// A path resolved down to the folder that holds its last name.
struct Located {
  dos_rules::DosPath path;
  const DriveState* drive = nullptr;
  std::filesystem::path folder;  // host folder holding the last name (the root for the root)
  std::string last_name;         // empty when the path names the drive's root
};

struct Dos::State {
  std::array<std::optional<DriveState>, drive_count> drives;
  char current_drive = 'C';
  std::array<OpenFile, max_file_number> files;
  std::deque<FcbSearch> searches;
  std::uint32_t next_search_id = 1;

  DriveState* drive(char letter);
  const DriveState* drive(char letter) const;
  // Resolves text and walks to the folder of its last name.
  Failure locate(std::string_view text, dos_rules::LastName last, Located& located) const;
  // The entry that a located path names.
  Failure find(const Located& located, dos_storage::Entry& entry) const;
};

}  // namespace pc
