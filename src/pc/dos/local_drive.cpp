#include "pc/dos/local_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "pc/dos/dos_names.h"
#include "pc/dos/host_errors.h"

namespace pc::dos_storage {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

std::optional<std::filesystem::path> real_path(const std::filesystem::path& path) {
  std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
  if (!resolved) {
    return std::nullopt;
  }
  return std::filesystem::path(resolved.get());
}

// The DOS name of a host name, when the host name is a valid 8.3 name as it stands.
std::optional<std::string> dos_name_of(std::string_view host_name) {
  std::optional<std::string> canonical = dos_rules::canonical_name(host_name);
  if (!canonical || canonical->size() != host_name.size() ||
      dos_rules::is_device_name(*canonical)) {
    return std::nullopt;
  }
  return canonical;
}

// A relative path that stays below the folder it is relative to.
bool stays_below(const std::filesystem::path& relative) {
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path LocalDrive::current_root() const {
  return real_path("/proc/self/fd/" + std::to_string(root_fd_.get())).value_or(root_);
}

std::optional<std::filesystem::path> LocalDrive::link_target(
    const std::filesystem::path& link) const {
  const std::filesystem::path root_now = current_root();
  const std::optional<std::filesystem::path> target =
      real_path(root_now / link.lexically_relative(root_));
  if (!target) {
    return std::nullopt;
  }
  const std::filesystem::path inside = target->lexically_relative(root_now);
  if (!stays_below(inside)) {
    return std::nullopt;
  }
  return inside == "." ? root_ : root_ / inside;
}

Failure LocalDrive::open_folder(const std::filesystem::path& folder, UniqueFd& fd) const {
  const std::filesystem::path relative = folder.lexically_relative(root_);
  if (!stays_below(relative)) {
    fd.reset();
    return Failure::no_path;
  }
  fd.reset(::openat(root_fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    return Failure::drive_not_ready;
  }
  for (const std::filesystem::path& name : relative) {
    if (name == ".") {
      continue;
    }
    UniqueFd next(
        ::openat(fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      const int number = errno;
      fd.reset();
      // A link (or anything else but a folder) where a folder was found: the path is gone.
      return number == ELOOP || number == ENOTDIR || number == ENOENT ? Failure::no_path
                                                                      : failure_of_errno(number);
    }
    fd = std::move(next);
  }
  return Failure::none;
}

Failure LocalDrive::open_in_folder(const std::filesystem::path& file, int flags,
                                   UniqueFd& folder_fd, UniqueFd& fd) const {
  if (Failure failure = open_folder(file.parent_path(), folder_fd); failure != Failure::none) {
    return failure;
  }
  fd.reset(::openat(folder_fd.get(), file.filename().c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
  return fd.valid() ? Failure::none : failure_of_errno(errno);
}

std::optional<Entry> LocalDrive::visible_entry(int folder_fd, const std::filesystem::path& folder,
                                               std::string_view host_name) const {
  std::optional<std::string> dos_name = dos_name_of(host_name);
  if (!dos_name) {
    return std::nullopt;
  }
  Entry entry;
  entry.dos_name = std::move(*dos_name);
  entry.host_name = std::string(host_name);
  entry.host_path = folder / std::string(host_name);
  struct stat info {};
  if (::fstatat(folder_fd, entry.host_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  if (S_ISLNK(info.st_mode)) {
    std::optional<std::filesystem::path> target = link_target(entry.host_path);
    UniqueFd target_folder;
    const bool found =
        target &&
        (*target == root_ ? ::fstat(root_fd_.get(), &info) == 0
                          : open_folder(target->parent_path(), target_folder) == Failure::none &&
                                ::fstatat(target_folder.get(), target->filename().c_str(), &info,
                                          AT_SYMLINK_NOFOLLOW) == 0);
    if (!found) {
      return std::nullopt;
    }
    entry.host_path = std::move(*target);
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  entry.is_folder = S_ISDIR(info.st_mode);
  entry.size_bytes = static_cast<std::uint64_t>(info.st_size);
  entry.modified = info.st_mtime;
  entry.mode = info.st_mode;
  return entry;
}

Failure LocalDrive::list(const std::filesystem::path& folder, std::vector<Entry>& entries) const {
  entries.clear();
  UniqueFd folder_fd;
  if (Failure failure = open_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(folder_fd.get()));
  if (!dir) {
    return failure_of_errno(errno);
  }
  folder_fd.release();  // the stream owns it now
  while (const dirent* item = ::readdir(dir.get())) {
    std::optional<Entry> entry = visible_entry(::dirfd(dir.get()), folder, item->d_name);
    if (!entry) {
      continue;
    }
    // Host names that differ only in case are one DOS name: the upper-case one wins, else the
    // first in name order, so the choice does not hang on the host's listing order.
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& seen) { return seen.dos_name == entry->dos_name; });
    if (same == entries.end()) {
      entries.push_back(std::move(*entry));
    } else if (same->host_name != same->dos_name &&
               (entry->host_name == entry->dos_name || entry->host_name < same->host_name)) {
      *same = std::move(*entry);
    }
  }
  return Failure::none;
}

Failure LocalDrive::find_entry(const std::filesystem::path& folder, std::string_view dos_name,
                               Entry& entry) const {
  std::vector<Entry> entries;
  if (Failure failure = list(folder, entries); failure != Failure::none) {
    return failure;
  }
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& item) { return item.dos_name == dos_name; });
  if (found == entries.end()) {
    return Failure::no_file;
  }
  entry = std::move(*found);
  return Failure::none;
}

Failure LocalDrive::find_folder(std::span<const std::string> names,
                                std::filesystem::path& folder) const {
  struct stat info {};
  // A folder removed from the host keeps its descriptor but has no links left.
  if (::fstat(root_fd_.get(), &info) != 0 || info.st_nlink == 0) {
    return Failure::drive_not_ready;
  }
  if (!can_enter(info.st_mode)) {
    return Failure::access_refused;
  }
  folder = root_;
  for (const std::string& name : names) {
    Entry entry;
    Failure failure = find_entry(folder, name, entry);
    if (failure == Failure::no_file || (failure == Failure::none && !entry.is_folder)) {
      return Failure::no_path;
    }
    if (failure != Failure::none) {
      return failure;
    }
    if (!can_enter(entry.mode)) {
      return Failure::access_refused;
    }
    folder = entry.host_path;
  }
  return Failure::none;
}

}  // namespace pc::dos_storage
