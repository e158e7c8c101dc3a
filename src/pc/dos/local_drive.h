#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/dos/folder_names.h"
#include "pc/dos/unique_fd.h"

namespace pc::dos_storage {

using dos_rules::Failure;

// One entry of a host folder as DOS sees it.
struct Entry {
  std::string dos_name;             // upper-case 8.3 name
  std::string host_name;            // the name in its host folder (a link's own name)
  std::filesystem::path host_path;  // real path, inside the drive's folder
  bool is_folder = false;
  std::uint64_t size_bytes = 0;
  std::time_t modified = 0;
  mode_t mode = 0;
};

// A visible entry of a folder as a listing finds it: its names and kind, its details unread.
struct Listed {
  std::string dos_name;   // upper-case 8.3 name
  std::string host_name;  // the name in its host folder
  bool is_folder = false;
};

// What a listing keeps: the entries whose DOS names `takes` accepts (all without it), at most
// `limit` of them, the first in directory order after the entry whose order key is `after`
// (from the first when empty).
struct ListingScope {
  std::function<bool(std::string_view dos_name)> takes;
  std::string after;
  std::size_t limit = SIZE_MAX;
};

// Why a host folder cannot be a drive.
enum class FolderProblem : std::uint8_t { none, missing, not_a_folder, no_permission, unreachable };
std::string_view describe(FolderProblem problem);

// The storage of one drive over a host folder. Only entries with valid 8.3 names, regular files
// and folders, are visible; a symbolic link is followed only when its target lies inside the
// drive's folder. The drive's folder is held open from the mapping on, and every host folder is
// opened one name at a time from it without following links, so a folder moved away, or swapped
// for a link after it was found, leads nowhere outside. Host paths (Entry::host_path, the folders
// passed in) are named under the folder as it was mapped. Host permission bits stand for DOS
// attributes and are checked before acting, so the behaviour is the same for every host user: a
// file without the owner's write bit is read-only, a folder without it is write-protected, a
// folder without the owner's read and search bits cannot be entered.
class LocalDrive {
 public:
  // Empty, with the reason, when the folder cannot be a drive. Temporaries that ended
  // processes left in it are removed.
  [[nodiscard]] static std::optional<LocalDrive> open(const std::filesystem::path& folder,
                                                      FolderProblem& problem);
  [[nodiscard]] static std::optional<LocalDrive> open(const std::filesystem::path& folder);

  const std::filesystem::path& root() const { return root_; }

  // The visible entries of a folder of this drive that scope keeps, in directory order: the
  // order of their DOS names (dos_rules::directory_order_key), whatever order the host lists them
  // in. One pass over the host folder, reading the details of no plain file or folder.
  Failure list(const std::filesystem::path& folder, const ListingScope& scope,
               std::vector<Listed>& entries) const;
  // The details of an entry a listing found; no_file when it has gone or is no longer visible.
  Failure read_entry(const std::filesystem::path& folder, const Listed& listed, Entry& entry) const;
  // The folder reached from the root through names (each one a folder that can be entered).
  Failure find_folder(std::span<const std::string> names, std::filesystem::path& folder) const;
  // The entry called dos_name (upper case) in folder, or no_file: among the folder's names when
  // they are at hand, else looked up by name.
  Failure find_entry(const std::filesystem::path& folder, std::string_view dos_name,
                     Entry& entry) const;
  // How many times this drive has read a whole host folder. A folder's names, once read, serve
  // its clean-up, listings and look-ups until it changes.
  std::uint64_t folder_reads() const { return names_.reads(); }
  // How many host names look-ups have tried one at a time, in folders whose names were not read.
  std::uint64_t names_tried() const { return names_tried_; }

  Failure open_for_reading(const Entry& entry, UniqueFd& fd) const;
  // Whether a new file of that name may be made in folder.
  Failure may_create(const std::filesystem::path& folder, std::string_view dos_name) const;
  // A new empty file with the upper-case name, in a folder that may be written.
  Failure create_file(const std::filesystem::path& folder, std::string_view dos_name, UniqueFd& fd,
                      std::filesystem::path& created) const;
  // The same, holding data at offset_bytes (zeros before it), and whole or absent: it takes its
  // name only once written, and only while no entry has that name (access_refused then).
  Failure create_with_bytes(const std::filesystem::path& folder, std::string_view dos_name,
                            std::uint64_t offset_bytes, std::span<const std::uint8_t> data,
                            UniqueFd& fd, std::filesystem::path& created) const;
  // Writes data at offset_bytes into an existing file, all or nothing for a file of ordinary
  // size (see atomic_write.cpp). fd then reads the new content.
  Failure write_bytes(const std::filesystem::path& file, std::uint64_t offset_bytes,
                      std::span<const std::uint8_t> data, UniqueFd& fd) const;

  std::uint64_t free_bytes() const;

  // A host path of this drive as it is named now: under the folder where the drive's folder is
  // now (moved or renamed since the mapping, the files go with it).
  std::filesystem::path named_now(const std::filesystem::path& path) const;

  static bool can_enter(mode_t mode);
  static bool can_read(mode_t mode);
  static bool can_write(mode_t mode);

 private:
  LocalDrive(std::filesystem::path root, UniqueFd root_fd)
      : root_(std::move(root)), root_fd_(std::move(root_fd)) {}
  // Where the drive's folder is now, which may differ from where it was mapped.
  std::filesystem::path current_root() const;
  // Opens a folder of this drive (a path under the root) one name at a time from the root,
  // refusing every link on the way.
  Failure open_folder(const std::filesystem::path& folder, UniqueFd& fd) const;
  // Opens a file of this drive relative to its folder, never through a link.
  Failure open_in_folder(const std::filesystem::path& file, int flags, UniqueFd& folder_fd,
                         UniqueFd& fd) const;
  // A folder opened, when new files may be made in it.
  Failure open_writable_folder(const std::filesystem::path& folder, UniqueFd& fd) const;
  // Where a link of this drive leads, under the root; empty when it leads outside or nowhere.
  std::optional<std::filesystem::path> link_target(const std::filesystem::path& link) const;
  std::optional<Entry> visible_entry(int folder_fd, const std::filesystem::path& folder,
                                     std::string_view host_name) const;
  // The entry among a folder's host names that differ from dos_name only in the case of its
  // letters a to z: the first visible one in name order.
  std::optional<Entry> entry_among(int folder_fd, const std::filesystem::path& folder,
                                   const NameList& names, std::string_view dos_name) const;
  // The same, trying the host names one at a time, in name order.
  std::optional<Entry> entry_by_trying(int folder_fd, const std::filesystem::path& folder,
                                       std::string_view dos_name) const;
  // Whether a host name a listing found is visible, and if so whether it is a folder.
  std::optional<bool> listed_kind(int folder_fd, const std::filesystem::path& folder,
                                  const char* host_name, unsigned char host_type) const;
  // Removes the temporaries that ended processes left in a folder, once a run for each folder.
  void clean_up_once(int folder_fd) const;

  std::filesystem::path root_;  // the drive's folder as it was mapped
  UniqueFd root_fd_;            // the same folder, held for the whole run
  mutable FolderNames names_;
  mutable std::uint64_t names_tried_ = 0;
  mutable std::set<std::pair<dev_t, ino_t>> cleaned_folders_;
};

}  // namespace pc::dos_storage
