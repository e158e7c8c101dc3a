// Files of a drive: opening one to read, making a new one, the free space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "pc/dos/host_errors.h"
#include "pc/dos/local_drive.h"
#include "pc/dos/staged_file.h"

namespace pc::dos_storage {
namespace {

constexpr mode_t new_file_mode = 0666;  // less what the host's file mask takes away

// While making a file, a refused permission is reported as write protection; other errors keep
// their general meaning.
Failure creation_failure(int number) {
  return number == EACCES ? Failure::write_protected : failure_of_errno(number);
}

}  // namespace

Failure LocalDrive::open_for_reading(const Entry& entry, UniqueFd& fd) const {
  if (entry.is_folder || !can_read(entry.mode)) {
    return Failure::access_refused;
  }
  UniqueFd folder_fd;
  // O_NONBLOCK keeps the open from waiting if the name has become a pipe with no writer.
  if (Failure failure = open_in_folder(entry.host_path, O_RDONLY | O_NONBLOCK, folder_fd, fd);
      failure != Failure::none) {
    fd.reset();
    return failure;
  }
  struct stat info {};
  // The entry was read earlier and the host may have changed since, so the type is checked again
  // on the open descriptor itself.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    fd.reset();
    return Failure::access_refused;
  }
  return Failure::none;
}

Failure LocalDrive::open_writable_folder(const std::filesystem::path& folder, UniqueFd& fd) const {
  if (Failure failure = open_folder(folder, fd); failure != Failure::none) {
    return failure;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return Failure::no_path;
  }
  // The descriptor stays in fd even when the folder is write protected; callers must go by the
  // result.
  return can_write(info.st_mode) ? Failure::none : Failure::write_protected;
}

Failure LocalDrive::may_create(const std::filesystem::path& folder,
                               std::string_view dos_name) const {
  UniqueFd folder_fd;
  if (Failure failure = open_writable_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  // A host entry DOS does not see (a link out of the drive, a device) may hold the name.
  struct stat info {};
  // The host call needs a terminating zero, which a string_view does not promise.
  const std::string name(dos_name);
  // Without following links, a link whose target is gone still counts as holding the name.
  return ::fstatat(folder_fd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
             ? Failure::access_refused
             : Failure::none;
}

Failure LocalDrive::create_file(const std::filesystem::path& folder, std::string_view dos_name,
                                UniqueFd& fd, std::filesystem::path& created) const {
  UniqueFd folder_fd;
  if (Failure failure = open_writable_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  // Set before the open, so the path means something only when the result is Failure::none.
  created = folder / std::string(dos_name);
  // O_EXCL makes the host refuse a name taken since may_create looked, and opening relative to the
  // descriptor uses the very folder just checked.
  fd.reset(::openat(folder_fd.get(), created.filename().c_str(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, new_file_mode));
  return fd.valid() ? Failure::none : creation_failure(errno);
}

Failure LocalDrive::create_with_bytes(const std::filesystem::path& folder,
                                      std::string_view dos_name, std::uint64_t offset_bytes,
                                      std::span<const std::uint8_t> data, UniqueFd& fd,
                                      std::filesystem::path& created) const {
  UniqueFd folder_fd;
  if (Failure failure = open_writable_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  // The data goes into a staged file first and the name is taken last, so a failed write leaves no
  // partial file under the DOS name.
  StagedFile file(folder_fd.get());
  if (!file.create(new_file_mode)) {
    return creation_failure(errno);
  }
  const std::string name(dos_name);
  // The sync comes before the name is taken, so that the bytes are handed to the disk before the
  // file can be found by name.
  if (!write_all(file.fd(), data, offset_bytes) || ::fsync(file.fd()) != 0) {
    // Saved first, because the calls made while discarding may change errno.
    const int number = errno;
    file.discard();
    return write_failure(number);
  }
  if (!file.take_new_name(name)) {
    const int number = errno;
    file.discard();
    // A name taken in the meantime gives the same answer as in may_create.
    return number == EEXIST ? Failure::access_refused : write_failure(number);
  }
  // Both results are set only after every step has succeeded; a failure leaves the caller's values
  // as they were.
  created = folder / name;
  fd = file.release();
  return Failure::none;
}

std::uint64_t LocalDrive::free_bytes() const {
  struct statvfs info {};
  if (::fstatvfs(root_fd_.get(), &info) != 0) {
    return 0;
  }
  // f_bavail counts blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096 give
  // 4096000 bytes. The cast keeps the product in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace pc::dos_storage
