#include "cursortool/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace cursortool {
namespace {

namespace fs = std::filesystem;

void remove_stale_temporaries(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::optional<pid_t> maker = maker_of(entry.path().filename().string());
    fs::file_type type = entry.symlink_status(error).type();
    if (maker && *maker != ::getpid() && ::kill(*maker, 0) != 0 && errno == ESRCH &&
        (type == fs::file_type::regular || type == fs::file_type::symlink)) {
      ::unlink(entry.path().c_str());
    }
  }
}

}  // namespace

std::uint32_t new_temporary_number() {
  static std::uint32_t counter = 0;
  return ++counter;
}

fs::path temporary_name(const fs::path& folder, std::uint32_t number) {
  return folder / (std::string(temporary_prefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(number));
}

std::optional<pid_t> maker_of(std::string_view name) {
  if (!name.starts_with(temporary_prefix)) {
    return std::nullopt;
  }
  name.remove_prefix(temporary_prefix.size());
  std::size_t dash = name.find('-');
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() < 11 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !digits(name.substr(0, dash)) ||
      !digits(name.substr(dash + 1))) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

void remove_stale_temporaries_once(const fs::path& folder) {
  static std::set<fs::path> cleaned;
  if (cleaned.insert(folder).second) {
    remove_stale_temporaries(folder);
  }
}

int write_whole(int descriptor, const cursor::Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return wrote == 0 ? ENOSPC : errno;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

std::string system_error(int number) {
  return std::strerror(number);
}

}  // namespace cursortool
