#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_errors.h"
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

// The storage of one drive over a host folder. Only entries with valid 8.3 names, regular files
// and folders, are visible; a symbolic link is followed only when its target lies inside the
// drive's folder. Host folders are opened one name at a time from the root without following
// links, so a folder swapped for a link after it was found leads nowhere. Host permission bits
// stand for DOS attributes and are checked before acting, so the behaviour is the same for every
// host user: a file without the owner's write bit is read-only, a folder without it is
// write-protected, a folder without the owner's read and search bits cannot be entered.
class LocalDrive {
 public:
  // Empty when the folder does not exist or is no folder.
  static std::optional<LocalDrive> open(const std::filesystem::path& folder);

  const std::filesystem::path& root() const { return root_; }

  // The visible entries of a folder of this drive, in the order the host lists them.
  Failure list(const std::filesystem::path& folder, std::vector<Entry>& entries) const;
  // The folder reached from the root through names (each one a folder that can be entered).
  Failure find_folder(std::span<const std::string> names, std::filesystem::path& folder) const;
  // The entry called dos_name in folder, or no_file.
  Failure find_entry(const std::filesystem::path& folder, std::string_view dos_name,
                     Entry& entry) const;

  Failure open_for_reading(const Entry& entry, UniqueFd& fd) const;
  // A new empty file with the upper-case name, in a folder that may be written.
  Failure create_file(const std::filesystem::path& folder, std::string_view dos_name, UniqueFd& fd,
                      std::filesystem::path& created) const;
  // Writes data at offset_bytes, all or nothing: a full copy with the new bytes replaces the
  // file in one rename. fd then reads the new content.
  Failure write_bytes(const std::filesystem::path& file, std::uint64_t offset_bytes,
                      std::span<const std::uint8_t> data, UniqueFd& fd) const;

  std::uint64_t free_bytes() const;

  static bool can_enter(mode_t mode);
  static bool can_read(mode_t mode);
  static bool can_write(mode_t mode);

 private:
  explicit LocalDrive(std::filesystem::path root) : root_(std::move(root)) {}
  bool contains(const std::filesystem::path& real_path) const;
  // Opens a folder of this drive (a real path inside the root) one name at a time from the root,
  // refusing every link on the way.
  Failure open_folder(const std::filesystem::path& folder, UniqueFd& fd) const;
  // Opens a file of this drive relative to its folder, never through a link.
  Failure open_in_folder(const std::filesystem::path& file, int flags, UniqueFd& folder_fd,
                         UniqueFd& fd) const;
  std::optional<Entry> visible_entry(int folder_fd, const std::filesystem::path& folder,
                                     std::string_view host_name) const;

  std::filesystem::path root_;
};

}  // namespace pc::dos_storage
