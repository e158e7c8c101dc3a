// Record writes that are all or nothing: the file is copied beside itself with the new bytes in
// place and the copy takes the file's name in one rename, so a full disk or a failing device
// leaves the old bytes whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

// The temporary copy is named so that DOS cannot see it (no valid 8.3 name).
struct TemporaryCopy {
  std::string path;
  UniqueFd fd;
  bool renamed = false;
  ~TemporaryCopy() {
    if (fd.valid() && !renamed) {
      ::unlink(path.c_str());
    }
  }
  TemporaryCopy() = default;
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;
  TemporaryCopy(TemporaryCopy&&) = delete;
  TemporaryCopy& operator=(TemporaryCopy&&) = delete;
};

}  // namespace

Failure LocalDrive::write_bytes(const std::filesystem::path& file, std::uint64_t offset_bytes,
                                std::span<const std::uint8_t> data, UniqueFd& fd) const {
  struct stat file_info {};
  struct stat folder_info {};
  if (::lstat(file.c_str(), &file_info) != 0 || !S_ISREG(file_info.st_mode)) {
    return Failure::no_file;
  }
  if (!can_write(file_info.st_mode)) {
    return Failure::access_refused;
  }
  if (::stat(file.parent_path().c_str(), &folder_info) != 0 || !can_write(folder_info.st_mode)) {
    return Failure::write_protected;
  }
  UniqueFd source(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!source.valid()) {
    return Failure::access_refused;
  }
  TemporaryCopy copy;
  copy.path = (file.parent_path() / ".qvdos-write-XXXXXX").string();
  copy.fd.reset(::mkostemp(copy.path.data(), O_CLOEXEC));
  if (!copy.fd.valid()) {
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
      ::rename(copy.path.c_str(), file.c_str()) != 0) {
    return write_failure(errno);
  }
  copy.renamed = true;
  fd = std::move(copy.fd);
  return Failure::none;
}

}  // namespace pc::dos_storage
