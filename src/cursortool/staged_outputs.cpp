#include "cursortool/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "cursortool/temporary_files.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

constexpr int attempts = 100;

// A temporary made: its number, or the host's error number.
struct Made {
  std::uint32_t number = 0;
  int error = 0;
};

// A new file under a fresh temporary name, open for writing.
std::pair<int, Made> create_temporary(const fs::path& folder) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::uint32_t number = new_temporary_number();
    fs::path name = temporary_name(folder, number);
    int descriptor =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      return {descriptor, {number, 0}};
    }
    if (errno != EEXIST) {
      return {-1, {0, errno}};
    }
  }
  return {-1, {0, EEXIST}};
}

// A link under a fresh temporary name.
Made link_temporary(const fs::path& folder, const std::string& link_to) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::uint32_t number = new_temporary_number();
    if (::symlink(link_to.c_str(), temporary_name(folder, number).c_str()) == 0) {
      return {number, 0};
    }
    if (errno != EEXIST) {
      return {0, errno};
    }
  }
  return {0, EEXIST};
}

// Written whole and closed under a temporary name; on a failure nothing is left.
Made write_temporary(const fs::path& folder, const cursor::Bytes& bytes) {
  auto [descriptor, made] = create_temporary(folder);
  if (descriptor < 0) {
    return made;
  }
  made.error = write_whole(descriptor, bytes);
  if (::close(descriptor) != 0 && made.error == 0) {
    made.error = errno;
  }
  if (made.error != 0) {
    ::unlink(temporary_name(folder, made.number).c_str());
  }
  return made;
}

// Takes a name nothing holds, in one step where the file system can, else by a second link;
// the host's error number, 0 when it went well.
int take_free_name(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

StagedOutputs::~StagedOutputs() {
  discard();
}

std::uint16_t StagedOutputs::folder_number(const fs::path& folder) {
  for (std::size_t i = folders_.size(); i > 0; --i) {
    if (folders_[i - 1] == folder) {
      return static_cast<std::uint16_t>(i - 1);
    }
  }
  folders_.push_back(folder);
  return static_cast<std::uint16_t>(folders_.size() - 1);
}

fs::path StagedOutputs::temporary(const Staged& file) const {
  return temporary_name(folders_[file.folder], file.temporary);
}

void StagedOutputs::reserve(std::size_t files, std::size_t name_bytes) {
  files_.reserve(files);
  names_.reserve(name_bytes);
}

std::string StagedOutputs::stage(const OutputFile& file) {
  fs::path folder = file.path.parent_path().empty() ? fs::path(".") : file.path.parent_path();
  if (folders_.size() == std::numeric_limits<std::uint16_t>::max() && folder != folders_.back()) {
    return file.path.string() + ": cannot write: too many folders in one call";
  }
  remove_stale_temporaries_once(folder);
  Made made = file.link_to.empty() ? write_temporary(folder, *file.bytes)
                                   : link_temporary(folder, file.link_to);
  if (made.error != 0) {
    return file.path.string() +
           (file.link_to.empty() ? ": cannot write: " : ": cannot make the link: ") +
           system_error(made.error);
  }
  Staged staged;
  staged.temporary = made.number;
  staged.folder = folder_number(folder);
  names_ += file.path.filename().native();
  names_ += '\0';
  files_.push_back(staged);
  return {};
}

std::string StagedOutputs::place(Staged& file, const fs::path& target) {
  struct stat status {};
  // Without force, a file that came since the check is not replaced: taking a free name fails.
  file.replaced = force_ && ::lstat(target.c_str(), &status) == 0;
  std::uint32_t keeper = 0;
  if (file.replaced) {
    keeper = new_temporary_number();
    if (::link(target.c_str(), temporary_name(folders_[file.folder], keeper).c_str()) != 0) {
      keeper = 0;
    }
  }
  int number = 0;
  if (file.replaced) {
    number = ::rename(temporary(file).c_str(), target.c_str()) == 0 ? 0 : errno;
  } else {
    number = take_free_name(temporary(file), target);
  }
  if (number == 0) {
    if (keeper != 0) {
      kept_.emplace_back(static_cast<std::size_t>(&file - files_.data()), keeper);
    }
    return {};
  }
  if (keeper != 0) {
    ::unlink(temporary_name(folders_[file.folder], keeper).c_str());
  }
  return target.string() + (number == EEXIST ? ": exists already (--force to overwrite it)"
                                             : ": cannot write: " + system_error(number));
}

// Takes back the names of the first `placed` files, whose names end at names_end, last first.
void StagedOutputs::undo(std::size_t placed, std::size_t names_end) {
  for (std::size_t i = placed; i > 0; --i) {
    const Staged& file = files_[i - 1];
    std::size_t start = names_.rfind('\0', names_end - 2);
    start = start == std::string::npos ? 0 : start + 1;
    fs::path target = folders_[file.folder] / names_.substr(start, names_end - 1 - start);
    names_end = start;
    if (!file.replaced) {
      ::unlink(target.c_str());
    } else if (!kept_.empty() && kept_.back().first == i - 1) {
      ::rename(temporary_name(folders_[file.folder], kept_.back().second).c_str(), target.c_str());
      kept_.pop_back();
    }
  }
}

std::string StagedOutputs::place_all() {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    std::string_view name(names_.c_str() + offset);
    if (std::string error = place(files_[i], folders_[files_[i].folder] / name); !error.empty()) {
      undo(i, offset);
      files_.erase(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(i));
      discard();
      return error;
    }
    offset += name.size() + 1;
  }
  for (const auto& [file, keeper] : kept_) {
    ::unlink(temporary_name(folders_[files_[file].folder], keeper).c_str());
  }
  files_.clear();
  names_.clear();
  kept_.clear();
  return {};
}

void StagedOutputs::discard() {
  for (const Staged& file : files_) {
    ::unlink(temporary(file).c_str());
  }
  files_.clear();
  names_.clear();
  kept_.clear();
}

}  // namespace cursortool
