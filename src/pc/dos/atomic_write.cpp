// Record writes. A file of ordinary size is replaced whole: it is copied beside itself with the
// new bytes in place, and the copy takes its name in one rename, so a full disk, a failing device
// or a process killed midway leaves the old bytes whole. A cursor file is one 68-byte record and
// the largest file the programs read is half a megabyte, so everything up to a megabyte is
// copied, in a few milliseconds. A larger file (a disk image, a sparse file of gigabytes) has its
// bytes written in place: copying it would cost seconds and its size again on the disk for every
// record, and would fill in its holes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "pc/dos/host_errors.h"
#include "pc/dos/local_drive.h"
#include "pc/dos/staged_file.h"

namespace pc::dos_storage {
namespace {

constexpr off_t copy_limit_bytes = off_t{1} << 20;

bool copy_content(int from, int to) {
  constexpr std::size_t chunk_bytes = std::size_t{64} * 1024;
  std::array<std::uint8_t, chunk_bytes> buffer{};
  std::uint64_t offset = 0;
  while (true) {
    const ssize_t count = ::pread(from, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return count == 0;
    }
    const auto done = static_cast<std::size_t>(count);
    if (!write_all(to, std::span(buffer).first(done), offset)) {
      return false;
    }
    offset += done;
  }
}

// The file's blocks for a range, its size kept. The browser's storage holds a file in memory
// and has no fallocate: there is nothing to claim there.
int claim_range(int fd, off_t offset, off_t count) {
#if defined(__EMSCRIPTEN__)
  (void)fd;
  (void)offset;
  (void)count;
  errno = ENOSYS;
  return -1;
#else
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, count);
#endif
}

// The space of bytes written in place is claimed before one of them is written, so that a full
// disk fails the write before it starts, not halfway through. A file grown this way and left so
// by a crash reads the same as before: bytes past the end read as zeros.
bool claim_space(int fd, off_t size_bytes, std::uint64_t offset_bytes, std::size_t count) {
  const auto offset = static_cast<off_t>(offset_bytes);
  const auto end = static_cast<off_t>(offset_bytes + count);
  if (end > size_bytes && ::ftruncate(fd, end) != 0) {
    return false;
  }
  if (claim_range(fd, offset, static_cast<off_t>(count)) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    const int number = errno;
    if (end > size_bytes && ::ftruncate(fd, size_bytes) != 0) {
      // The file keeps zeros past its old end, which read as they did before.
    }
    errno = number;
    return false;
  }
  return true;
}

struct Target {
  int folder_fd = -1;
  int source_fd = -1;
  struct stat info {};
  std::string name;
};

Failure write_copy(const Target& target, std::uint64_t offset_bytes,
                   std::span<const std::uint8_t> data, UniqueFd& fd) {
  constexpr mode_t private_mode = 0600;
  StagedFile copy(target.folder_fd);
  if (!copy.create(private_mode)) {
    return write_failure(errno);
  }
  bool done = copy_content(target.source_fd, copy.fd()) &&
              write_all(copy.fd(), data, offset_bytes) && ::fsync(copy.fd()) == 0;
  if (done) {
    // The copy keeps the file's permissions and, where the host allows it, its owner.
    if (::fchown(copy.fd(), target.info.st_uid, target.info.st_gid) != 0) {
      // Only the owner may differ (a copy made by another user); the content is what counts.
    }
    done = ::fchmod(copy.fd(), target.info.st_mode & 07777) == 0 && copy.replace(target.name);
  }
  if (!done) {
    const int number = errno;
    copy.discard();
    return write_failure(number);
  }
  fd = copy.release();
  return Failure::none;
}

Failure write_in_place(const Target& target, std::uint64_t offset_bytes,
                       std::span<const std::uint8_t> data, UniqueFd& fd) {
  UniqueFd writer(::openat(target.folder_fd, target.name.c_str(),
                           O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (!writer.valid()) {
    return failure_of_errno(errno);  // a file the host will not let this user write: read-only
  }
  if (::fstat(writer.get(), &info) != 0 || info.st_dev != target.info.st_dev ||
      info.st_ino != target.info.st_ino) {
    return Failure::no_file;  // replaced since it was opened
  }
  if (!claim_space(writer.get(), info.st_size, offset_bytes, data.size()) ||
      !write_all(writer.get(), data, offset_bytes) || ::fdatasync(writer.get()) != 0) {
    return write_failure(errno);
  }
  fd = std::move(writer);
  return Failure::none;
}

}  // namespace

Failure LocalDrive::write_bytes(const std::filesystem::path& file, std::uint64_t offset_bytes,
                                std::span<const std::uint8_t> data, UniqueFd& fd) const {
  UniqueFd folder;
  UniqueFd source;
  if (Failure failure = open_in_folder(file, O_RDONLY | O_NONBLOCK, folder, source);
      failure != Failure::none) {
    return failure;
  }
  Target target{folder.get(), source.get(), {}, file.filename().string()};
  struct stat folder_info {};
  if (::fstat(source.get(), &target.info) != 0 || !S_ISREG(target.info.st_mode)) {
    return Failure::no_file;
  }
  if (!can_write(target.info.st_mode)) {
    return Failure::access_refused;
  }
  if (::fstat(folder.get(), &folder_info) != 0 || !can_write(folder_info.st_mode)) {
    return Failure::write_protected;
  }
  clean_up_once(folder.get());
  return target.info.st_size > copy_limit_bytes ? write_in_place(target, offset_bytes, data, fd)
                                                : write_copy(target, offset_bytes, data, fd);
}

}  // namespace pc::dos_storage
