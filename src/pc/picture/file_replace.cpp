#include "pc/picture/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "pc/picture/output_file.h"

namespace pc::picture {
namespace {

namespace fs = std::filesystem;

constexpr mode_t new_file_mode = 0666;  // less the umask, as any new file

std::string reason(int error_number) {
  return std::strerror(error_number);
}

// 0, or the error number of the first write that failed.
int write_all(int descriptor, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return written < 0 ? errno : ENOSPC;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

// A device, a pipe: nothing to replace, so written in place (never a disk, never waiting for a
// reader: output_file.h).
std::string write_in_place(const fs::path& file, std::span<const std::uint8_t> bytes) {
  const text::Parsed<int> opened = open_for_writing(file, Creation::existing_only);
  if (!opened.ok()) {
    return opened.error;
  }
  const int descriptor = opened.value;
  const int failure = write_all(descriptor, bytes);
  const int closed = ::close(descriptor) == 0 ? 0 : errno;
  return failure != 0 ? reason(failure) : closed != 0 ? reason(closed) : std::string();
}

mode_t mode_for(const fs::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    return existing.st_mode & 07777U;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return new_file_mode & ~mask;
}

}  // namespace

std::string replace_file(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  fs::path target = file;
  if (fs::is_symlink(file, error)) {
    const fs::path resolved = fs::canonical(file, error);
    if (!error) {
      target = resolved;
    }
  }
  const fs::file_status status = fs::status(target, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    return write_in_place(target, bytes);
  }
  fs::path parent = target.parent_path();
  std::string pattern =
      (parent.empty() ? fs::path(".") : parent) / ("." + target.filename().string() + ".XXXXXX");
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    return reason(errno);
  }
  int failure = ::fchmod(descriptor, mode_for(target)) == 0 ? 0 : errno;
  if (failure == 0) {
    failure = write_all(descriptor, bytes);
  }
  if (::close(descriptor) != 0 && failure == 0) {
    failure = errno;
  }
  if (failure == 0 && ::rename(name.data(), target.c_str()) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    ::unlink(name.data());
    return reason(failure);
  }
  return {};
}

}  // namespace pc::picture
