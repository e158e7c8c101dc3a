#include "pc/dos/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace pc::dos_storage {
namespace {

// 512 KiB: some 16,000 names of a DOS drive in one call.
constexpr std::size_t buffer_words = std::size_t{64} * 1024;
constexpr std::size_t buffer_bytes = buffer_words * sizeof(std::uint64_t);

}  // namespace

FolderReader::FolderReader(int folder_fd)
    : fd_(::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_.valid()) {
    // Left unfilled: the host writes what is read.
    buffer_.reset(new std::uint64_t[buffer_words]);  // NOLINT(cppcoreguidelines-owning-memory)
  }
}

FolderName FolderReader::next() {
  if (!fd_.valid()) {
    return {};
  }
  if (at_ >= filled_) {
    ssize_t got = 0;
    do {
      ++host_calls_;
      // glibc takes the buffer as void*, emscripten's library as dirent*.
      got = ::getdents64(fd_.get(), reinterpret_cast<dirent*>(buffer_.get()),  // NOLINT
                         buffer_bytes);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
      fd_.reset();
      buffer_.reset();
      return {};
    }
    filled_ = static_cast<std::size_t>(got);
    at_ = 0;
  }
  const char* record = reinterpret_cast<const char*>(buffer_.get()) + at_;  // NOLINT
  const auto* entry = reinterpret_cast<const dirent64*>(record);            // NOLINT
  at_ += entry->d_reclen;
  return {entry->d_name, entry->d_type};
}

}  // namespace pc::dos_storage
