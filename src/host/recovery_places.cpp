#include "host/recovery_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>

namespace host {
namespace {

namespace fs = std::filesystem;

// Where the work landed, or why a place would not take it.
struct Landing {
  bool landed = false;
  std::string said;  // the file when landed, else the reason
};

std::string last_error() {
  return std::strerror(errno);
}

// The bytes into a file just created, to the disk; the reason when that failed, and then the
// file is gone again.
std::string fill_new_file(int fd, const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::string failure;
  while (!bytes.empty() && failure.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      failure = written < 0 ? last_error() : "nothing written";
    } else {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
  }
  if (failure.empty() && ::fsync(fd) != 0) {
    failure = last_error();
  }
  if (::close(fd) != 0 && failure.empty()) {
    failure = last_error();
  }
  if (!failure.empty()) {
    ::unlink(file.c_str());
  }
  return failure;
}

std::optional<fs::path> absolute_from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') {
    return std::nullopt;  // unset, empty, or relative, which the folder rules do not take
  }
  return fs::path(value);
}

// Each folder of the path made where it is missing, for the user alone.
std::string make_folders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      return last_error();
    }
  }
  return {};
}

Landing keep_in_state_folder(std::string_view program, const WorkLeftOver& work) {
  std::optional<fs::path> state = absolute_from_environment("XDG_STATE_HOME");
  if (!state) {
    const std::optional<fs::path> home = absolute_from_environment("HOME");
    if (!home) {
      return {false, "the state folder: neither XDG_STATE_HOME nor HOME is set"};
    }
    state = *home / ".local" / "state";
  }
  const fs::path folder = *state / program / "recovery";
  if (std::string failure = make_folders(folder); !failure.empty()) {
    return {false, folder.string() + ": " + failure};
  }
  for (const std::string& name : work.names) {
    const fs::path file = folder / name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (fd < 0 && errno == EEXIST) {
      continue;
    }
    if (fd < 0) {
      return {false, folder.string() + ": " + last_error()};
    }
    if (std::string failure = fill_new_file(fd, file, work.bytes); !failure.empty()) {
      return {false, folder.string() + ": " + failure};
    }
    return {true, file.string()};
  }
  return {false, folder.string() + ": every name up to " +
                     (work.names.empty() ? std::string("the last") : work.names.back()) +
                     " is taken"};
}

// PROGRAM-NAME-XXXXXX.EXT in the temporary folder, a file no one else has.
Landing keep_in_temporary_folder(std::string_view program, const WorkLeftOver& work) {
  const fs::path folder = absolute_from_environment("TMPDIR").value_or("/tmp");
  const fs::path first = work.names.empty() ? fs::path("work") : fs::path(work.names.front());
  const std::string extension = first.extension().string();
  std::string pattern =
      (folder / (std::string(program) + "-" + first.stem().string() + "-XXXXXX" + extension))
          .string();
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    return {false, folder.string() + ": " + last_error()};
  }
  if (std::string failure = fill_new_file(fd, pattern, work.bytes); !failure.empty()) {
    return {false, folder.string() + ": " + failure};
  }
  return {true, pattern};
}

// Two hex digits a byte, 34 bytes a line: what `xxd -r -p` turns back into the file.
std::string hex_lines(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t bytes_per_line = 34;
  constexpr std::string_view digits = "0123456789abcdef";
  std::string hex;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (at > 0 && at % bytes_per_line == 0) {
      hex += '\n';
    }
    hex += digits[bytes[at] >> 4U];
    hex += digits[bytes[at] & 0x0FU];
  }
  return hex;
}

}  // namespace

std::string keep_elsewhere(std::string_view program, std::string_view said_first,
                           const WorkLeftOver& work) {
  std::string said(said_first);
  for (Landing (*place)(std::string_view, const WorkLeftOver&) :
       {keep_in_state_folder, keep_in_temporary_folder}) {
    const Landing landing = place(program, work);
    if (landing.landed) {
      return said + "; it is kept in " + landing.said;
    }
    said += ", nor in " + landing.said;
  }
  std::string text = work.text;
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return said + "; here are its " + std::to_string(work.bytes.size()) +
         " bytes in hex, then as text:\n" + hex_lines(work.bytes) + "\n" + text;
}

}  // namespace host
