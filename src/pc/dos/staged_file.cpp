#include "pc/dos/staged_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/dos/folder_names.h"

namespace pc::dos_storage {
namespace {

constexpr std::string_view temporary_prefix = ".qvdos-write-";

std::string temporary_name() {
  static std::atomic<unsigned> counter{0};
  return std::string(temporary_prefix) + std::to_string(::getpid()) + '-' +
         std::to_string(++counter);
}

// The process that made a temporary of this program, from its name ".qvdos-write-PID-N".
std::optional<pid_t> maker_of(std::string_view name) {
  if (!name.starts_with(temporary_prefix)) {
    return std::nullopt;
  }
  name.remove_prefix(temporary_prefix.size());
  const std::size_t dash = name.find('-');
  const auto all_digits = [](std::string_view text) {
    return !text.empty() && text.size() < 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !all_digits(name.substr(0, dash)) ||
      !all_digits(name.substr(dash + 1))) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Renames within the folder unless to is taken. Emscripten has no renameat2; there, one program
// in one page is all that writes the folder, so a look before the rename is as good.
int rename_without_replacing(int folder_fd, const char* from, const char* to) {
#if defined(__EMSCRIPTEN__)
  struct stat taken {};
  if (::fstatat(folder_fd, to, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::renameat(folder_fd, from, folder_fd, to);
#else
  return ::renameat2(folder_fd, from, folder_fd, to, RENAME_NOREPLACE);
#endif
}

bool has_ended(pid_t process) {
  return process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool StagedFile::create(mode_t mode) {
  // A file without a name can take one only through /proc (or a privilege); without /proc it
  // gets a temporary name from the start.
  if (::access("/proc/self/fd", F_OK) == 0) {
    fd_.reset(::openat(folder_fd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd_.valid()) {
      return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return false;
    }
  }
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    temporary_name_ = temporary_name();
    fd_.reset(::openat(folder_fd_, temporary_name_.c_str(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd_.valid() || errno != EEXIST) {
      break;
    }
  }
  if (!fd_.valid()) {
    temporary_name_.clear();
  }
  return fd_.valid();
}

// A file without a name is linked in through its descriptor; /proc serves where the direct way
// needs a privilege the process lacks.
bool StagedFile::link_unnamed(const std::string& name) {
  if (::linkat(fd_.get(), "", folder_fd_, name.c_str(), AT_EMPTY_PATH) == 0) {
    return true;
  }
  if (errno != ENOENT && errno != EPERM) {
    return false;
  }
  const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd_.get());
  return ::linkat(AT_FDCWD, by_descriptor.c_str(), folder_fd_, name.c_str(), AT_SYMLINK_FOLLOW) ==
         0;
}

bool StagedFile::take_new_name(const std::string& name) {
  if (temporary_name_.empty()) {
    named_ = link_unnamed(name);
    return named_;
  }
  named_ = rename_without_replacing(folder_fd_, temporary_name_.c_str(), name.c_str()) == 0;
  if (!named_ && errno == EINVAL) {
    // A host that cannot rename without replacing: a second link keeps an entry from being lost.
    named_ = ::linkat(folder_fd_, temporary_name_.c_str(), folder_fd_, name.c_str(), 0) == 0;
    if (named_) {
      ::unlinkat(folder_fd_, temporary_name_.c_str(), 0);
    }
  }
  return named_;
}

bool StagedFile::replace(const std::string& name) {
  if (temporary_name_.empty()) {
    // Only a name can replace an entry in one step: the file takes a temporary one first, for
    // as long as the rename takes.
    std::string temporary = temporary_name();
    while (!link_unnamed(temporary)) {
      if (errno != EEXIST) {
        return false;
      }
      temporary = temporary_name();
    }
    temporary_name_ = std::move(temporary);
  }
  named_ = ::renameat(folder_fd_, temporary_name_.c_str(), folder_fd_, name.c_str()) == 0;
  return named_;
}

void StagedFile::discard() {
  if (!named_ && !temporary_name_.empty()) {
    const int number = errno;  // the failure being reported, kept for the caller
    ::unlinkat(folder_fd_, temporary_name_.c_str(), 0);
    errno = number;
  }
  temporary_name_.clear();
}

bool write_all(int fd, std::span<const std::uint8_t> bytes, std::uint64_t offset_bytes) {
  auto offset = static_cast<off_t>(offset_bytes);
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

void remove_stale_temporaries(int folder_fd, const NameList& names) {
  std::vector<std::string> stale;
  for (std::size_t at = 0; at < names.size(); ++at) {
    const FolderName item = names[at];
    const std::optional<pid_t> maker = maker_of(item.name);
    struct stat info {};
    if (maker && has_ended(*maker) &&
        ::fstatat(folder_fd, item.name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      stale.emplace_back(item.name);
    }
  }
  for (const std::string& name : stale) {
    ::unlinkat(folder_fd, name.c_str(), 0);
  }
}

}  // namespace pc::dos_storage
