#include "pc/dos/local_drive.h"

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

// A relative path that stays below the folder it is relative to.
bool stays_below(const std::filesystem::path& relative) {
  return !relative.empty() && *relative.begin() != "..";
}

// A name of many letters has more case variants than a small folder has names: its lookup goes
// through the folder's names, read once, rather than try them all (1,024 for QVMOUSE.LBR, which
// is not there in most folders). A large folder's names are gone through only when they were
// read already: reading 100,000 names takes some thirty times as long as trying 1,024 that are
// not there, and going through them again some hundred times as long as trying a few. A
// folder's size in bytes grows with its names on every file system, and below this one it
// holds a few thousand at most.
constexpr std::size_t letters_worth_a_read = 6;
constexpr off_t small_folder_bytes = off_t{64} * 1024;

}  // namespace

std::filesystem::path LocalDrive::current_root() const {
  return real_path("/proc/self/fd/" + std::to_string(root_fd_.get())).value_or(root_);
}

std::filesystem::path LocalDrive::named_now(const std::filesystem::path& path) const {
  const std::filesystem::path relative = path.lexically_relative(root_);
  if (relative.empty() || relative == ".") {
    return current_root();
  }
  return current_root() / relative;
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
  std::optional<std::string> dos_name = dos_rules::dos_name_of_host(host_name);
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

// A DOS name stands for every host name that differs from it only in the case of its letters
// a to z. Of those that are visible the first in name order is the entry, as a listing chooses.
// The upper-case one comes first of all, and is the one a DOS program makes: it is tried alone
// before anything else.
Failure LocalDrive::find_entry(const std::filesystem::path& folder, std::string_view dos_name,
                               Entry& entry) const {
  UniqueFd folder_fd;
  if (Failure failure = open_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  if (dos_rules::dos_name_of_host(dos_name) != dos_name) {
    return Failure::no_file;  // no host name can stand for it
  }
  std::optional<Entry> found = visible_entry(folder_fd.get(), folder, dos_name);
  if (!found || found->dos_name != dos_name) {
    found.reset();
    const auto letters = static_cast<std::size_t>(std::count_if(
        dos_name.begin(), dos_name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    struct stat info {};
    const bool known = letters > 0 && ::fstat(folder_fd.get(), &info) == 0;
    const bool small = known && info.st_size <= small_folder_bytes;
    const bool many_variants = letters >= letters_worth_a_read;
    const NameList* names = known && (small || many_variants) ? names_.kept(info) : nullptr;
    if (names == nullptr && small && many_variants) {
      names = names_.names(folder_fd.get(), info);
    }
    if (names != nullptr) {
      found = entry_among(folder_fd.get(), folder, *names, dos_name);
    } else if (letters > 0) {
      found = entry_by_trying(folder_fd.get(), folder, dos_name);
    }
  }
  if (!found) {
    return Failure::no_file;
  }
  entry = std::move(*found);
  return Failure::none;
}

std::optional<Entry> LocalDrive::entry_by_trying(int folder_fd, const std::filesystem::path& folder,
                                                 std::string_view dos_name) const {
  std::vector<std::size_t> letters;
  for (std::size_t at = 0; at < dos_name.size(); ++at) {
    if (dos_name[at] >= 'A' && dos_name[at] <= 'Z') {
      letters.push_back(at);
    }
  }
  std::string host_name(dos_name);
  // Bit i of the variant, counted from the highest, puts the i-th letter in lower case: counting
  // up goes through the host names in ascending order, from the upper-case one, tried already.
  const std::uint32_t variants = std::uint32_t{1} << letters.size();
  for (std::uint32_t variant = 1; variant < variants; ++variant) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const bool lower = ((variant >> (letters.size() - 1 - i)) & 1U) != 0;
      const char upper = dos_name[letters[i]];
      host_name[letters[i]] = lower ? static_cast<char>(upper - 'A' + 'a') : upper;
    }
    ++names_tried_;
    std::optional<Entry> found = visible_entry(folder_fd, folder, host_name);
    if (found && found->dos_name == dos_name) {
      return found;
    }
  }
  return std::nullopt;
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
