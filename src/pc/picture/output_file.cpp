#include "pc/picture/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace pc::picture {
namespace {

constexpr mode_t new_file_mode = 0666;  // less the umask, as any new file
constexpr const char* block_device_refusal = "it is a block device (a disk), not a file";
constexpr const char* unread_fifo_refusal = "it is a pipe (FIFO) that no program reads";

bool is_block_device(const struct stat& status) {
  return S_ISBLK(status.st_mode);
}

// Empty once the open file is found to be no disk and made to block again, else why not.
std::string checked_open_file(int descriptor) {
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0) {
    return std::strerror(errno);
  }
  if (is_block_device(opened)) {
    return block_device_refusal;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return std::strerror(errno);
  }
  return {};
}

}  // namespace

text::Parsed<int> open_for_writing(const std::filesystem::path& file, Creation creation) {
  // Looked at first so that a disk is never opened at all; looked at again once open, for
  // what may have taken the name's place meanwhile.
  struct stat named {};
  const bool exists = ::stat(file.c_str(), &named) == 0;
  if (exists && is_block_device(named)) {
    return text::Failure{block_device_refusal};
  }
  int flags = O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC;  // O_TRUNC: for a regular file only
  flags |= creation == Creation::create_or_empty ? O_CREAT : 0;
  const int descriptor = ::open(file.c_str(), flags, new_file_mode);
  if (descriptor < 0) {
    const bool unread_fifo = errno == ENXIO && exists && S_ISFIFO(named.st_mode);
    return text::Failure{unread_fifo ? unread_fifo_refusal : std::strerror(errno)};
  }
  std::string refusal = checked_open_file(descriptor);
  if (!refusal.empty()) {
    ::close(descriptor);
    return text::Failure{std::move(refusal)};
  }
  return descriptor;
}

}  // namespace pc::picture
