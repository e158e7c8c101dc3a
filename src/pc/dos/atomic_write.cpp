// Record writes that are all or nothing: the file is copied beside itself with the new bytes in
// place and the copy takes the file's name in one rename, so a full disk or a failing device
// leaves the old bytes whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/dos/local_drive.h"

namespace pc::dos_storage {
namespace {

Failure write_failure(int number) {
  switch (number) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Failure::disk_full;
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure::write_protected;
    default:
      return Failure::device_error;
  }
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t written = ::pwrite(fd, bytes, count, offset);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

bool copy_content(int from, int to) {
  constexpr std::size_t chunk_bytes = std::size_t{64} * 1024;
  std::array<std::uint8_t, chunk_bytes> buffer{};
  off_t offset = 0;
  while (true) {
    const ssize_t count = ::pread(from, buffer.data(), buffer.size(), offset);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return false;
    }
    if (count == 0) {
      return true;
    }
    if (!write_all(to, buffer.data(), static_cast<std::size_t>(count), offset)) {
      return false;
    }
    offset += count;
  }
}

// The temporary copy lies beside the file, named so that DOS cannot see it (no valid 8.3 name).
class TemporaryCopy {
 public:
  explicit TemporaryCopy(int folder_fd) : folder_fd_(folder_fd) {}
  ~TemporaryCopy() {
    if (fd.valid() && !renamed_) {
      ::unlinkat(folder_fd_, name_.c_str(), 0);
    }
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;
  TemporaryCopy(TemporaryCopy&&) = delete;
  TemporaryCopy& operator=(TemporaryCopy&&) = delete;

  // A new file of a name nobody else has, created in the folder itself, never through a link.
  bool create() {
    static unsigned counter = 0;
    constexpr int attempts = 100;
    constexpr mode_t private_mode = 0600;
    for (int attempt = 0; attempt < attempts; ++attempt) {
      name_ = ".qvdos-write-" + std::to_string(::getpid()) + '-' + std::to_string(++counter);
      fd.reset(::openat(folder_fd_, name_.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, private_mode));
      if (fd.valid() || errno != EEXIST) {
        return fd.valid();
      }
    }
    return false;
  }
  bool rename_to(const std::string& name) {
    renamed_ = ::renameat(folder_fd_, name_.c_str(), folder_fd_, name.c_str()) == 0;
    return renamed_;
  }

  UniqueFd fd;

 private:
  int folder_fd_ = -1;
  std::string name_;
  bool renamed_ = false;
};

}  // namespace

Failure LocalDrive::write_bytes(const std::filesystem::path& file, std::uint64_t offset_bytes,
                                std::span<const std::uint8_t> data, UniqueFd& fd) const {
  UniqueFd folder;
  UniqueFd source;
  if (Failure failure = open_in_folder(file, O_RDONLY, folder, source); failure != Failure::none) {
    return failure;
  }
  struct stat file_info {};
  struct stat folder_info {};
  if (::fstat(source.get(), &file_info) != 0 || !S_ISREG(file_info.st_mode)) {
    return Failure::no_file;
  }
  if (!can_write(file_info.st_mode)) {
    return Failure::access_refused;
  }
  if (::fstat(folder.get(), &folder_info) != 0 || !can_write(folder_info.st_mode)) {
    return Failure::write_protected;
  }
  TemporaryCopy copy(folder.get());
  if (!copy.create()) {
    return write_failure(errno);
  }
  const auto offset = static_cast<off_t>(offset_bytes);
  if (!copy_content(source.get(), copy.fd.get()) ||
      !write_all(copy.fd.get(), data.data(), data.size(), offset) || ::fsync(copy.fd.get()) != 0) {
    return write_failure(errno);
  }
  // The copy keeps the file's permissions and, where the host allows it, its owner.
  if (::fchown(copy.fd.get(), file_info.st_uid, file_info.st_gid) != 0) {
    // Only the owner may differ (a copy made by another user); the content is what counts.
  }
  if (::fchmod(copy.fd.get(), file_info.st_mode & 07777) != 0 ||
      !copy.rename_to(file.filename().string())) {
    return write_failure(errno);
  }
  fd = std::move(copy.fd);
  return Failure::none;
}

}  // namespace pc::dos_storage
