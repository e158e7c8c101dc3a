#include "cursortool/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "cursortool/temporary_files.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

fs::path folder_of(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

fs::path temporary_beside(const fs::path& path) {
  return temporary_name(folder_of(path), new_temporary_number());
}

// A file written beside its place before it takes its name. Where the host allows it the file
// has no name at all until then; elsewhere it has one of our temporary names.
class StagedFile {
 public:
  explicit StagedFile(fs::path target) : target_(std::move(target)) {}
  ~StagedFile() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
    if (!temporary_.empty()) {
      ::unlink(temporary_.c_str());
    }
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile(StagedFile&&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  [[nodiscard]] int write(const cursor::Bytes& bytes) {
    if (int number = create(); number != 0) {
      return number;
    }
    return write_whole(descriptor_, bytes);
  }

  // A symbolic link under one of our temporary names, as a link cannot be made without a name.
  [[nodiscard]] int make_link(const std::string& link_to) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary_ = temporary_beside(target_);
      if (::symlink(link_to.c_str(), temporary_.c_str()) == 0) {
        return 0;
      }
      if (errno != EEXIST) {
        break;
      }
    }
    int number = errno;
    temporary_.clear();
    return number;
  }

  // Takes the target's name, which nothing may hold yet (EEXIST when something does).
  [[nodiscard]] int take_free_name() {
    if (temporary_.empty()) {
      return link_unnamed(target_);
    }
    if (::link(temporary_.c_str(), target_.c_str()) != 0) {
      return errno;
    }
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return 0;
  }

  // Takes the target's name in place of what holds it, in one step.
  [[nodiscard]] int replace() {
    if (temporary_.empty()) {
      fs::path name = temporary_beside(target_);
      if (int number = link_unnamed(name); number != 0) {
        return number;
      }
      temporary_ = name;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      return errno;
    }
    temporary_.clear();
    return 0;
  }

 private:
  [[nodiscard]] int create() {
    fs::path folder = folder_of(target_);
    if (::access("/proc/self/fd", F_OK) == 0) {
      descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (descriptor_ >= 0) {
        return 0;
      }
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
      }
    }
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
      temporary_ = temporary_beside(target_);
      descriptor_ =
          ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (descriptor_ < 0 && errno != EEXIST) {
        int number = errno;
        temporary_.clear();
        return number;
      }
    }
    return descriptor_ >= 0 ? 0 : errno;
  }

  // The direct way needs a privilege; /proc serves without it.
  [[nodiscard]] int link_unnamed(const fs::path& name) const {
    if (::linkat(descriptor_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      return 0;
    }
    if (errno != ENOENT && errno != EPERM) {
      return errno;
    }
    std::string by_descriptor = "/proc/self/fd/" + std::to_string(descriptor_);
    if (::linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return errno;
    }
    return 0;
  }

  fs::path target_;
  int descriptor_ = -1;
  fs::path temporary_;  // empty while the file has no name
};

std::string_view kind_of(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::fifo:
      return "FIFO";
    case fs::file_type::socket:
      return "socket";
    case fs::file_type::character:
    case fs::file_type::block:
      return "device";
    default:
      return "special file";
  }
}

// A file that took its place, and what it replaced (kept under a temporary name until all
// files are in place).
struct Placed {
  fs::path target;
  bool replaced = false;
  fs::path old_file;  // empty when the replaced file could not be kept
};

// Puts back what the files replaced, in reverse order.
void undo(const std::vector<Placed>& placed) {
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!it->replaced) {
      ::unlink(it->target.c_str());
    } else if (!it->old_file.empty()) {
      ::rename(it->old_file.c_str(), it->target.c_str());
    }
  }
}

[[nodiscard]] std::string place(StagedFile& staged, const fs::path& target, bool force,
                                std::vector<Placed>& placed) {
  struct stat status {};
  // Without force, a file that came since the check is not replaced: taking a free name fails.
  Placed entry{target, force && ::lstat(target.c_str(), &status) == 0, {}};
  if (entry.replaced) {
    fs::path old_file = temporary_beside(target);
    if (::link(target.c_str(), old_file.c_str()) == 0) {
      entry.old_file = old_file;
    }
  }
  int number = entry.replaced ? staged.replace() : staged.take_free_name();
  if (number != 0) {
    if (!entry.old_file.empty()) {
      ::unlink(entry.old_file.c_str());
    }
    return target.string() + (number == EEXIST ? ": exists already (--force to overwrite it)"
                                               : ": cannot write: " + system_error(number));
  }
  placed.push_back(entry);
  return {};
}

// The folders of devices, processes and the kernel, whose names are the system's own (/dev/stdout
// is a link that the system needs), however the path reaches them.
bool in_system_folder(const fs::path& path) {
  std::error_code error;
  std::string folder = fs::weakly_canonical(fs::absolute(folder_of(path), error), error).string();
  for (std::string_view system : {"/dev", "/proc", "/sys"}) {
    if (folder == system || folder.starts_with(std::string(system) + "/")) {
      return true;
    }
  }
  return false;
}

// Why what stands under the name may not be replaced, if it may not.
[[nodiscard]] std::string never_replaced(const fs::path& path, fs::file_type type) {
  if (type != fs::file_type::regular && type != fs::file_type::symlink) {
    return path.string() + ": a " + std::string(kind_of(type)) +
           ", not a regular file: never replaced";
  }
  if (in_system_folder(path)) {
    return path.string() + ": lies in /dev, /proc or /sys: never replaced";
  }
  std::error_code error;
  fs::file_type target = fs::status(path, error).type();
  if (type == fs::file_type::symlink && target != fs::file_type::regular &&
      target != fs::file_type::not_found) {
    return path.string() + ": a link to a " + std::string(kind_of(target)) +
           ", not to a regular file: never replaced";
  }
  return {};
}

}  // namespace

std::string check_outputs(std::span<const OutputFile> files, bool force) {
  for (const OutputFile& file : files) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(file.path, error);
    if (status.type() == fs::file_type::not_found) {
      continue;
    }
    if (error) {
      return file.path.string() + ": cannot write: " + error.message();
    }
    if (std::string refusal = never_replaced(file.path, status.type()); !refusal.empty()) {
      return refusal;
    }
    if (!force) {
      return file.path.string() + ": exists already (--force to overwrite it)";
    }
  }
  return {};
}

std::string write_all_or_nothing(std::span<const OutputFile> files, bool force) {
  if (std::string refusal = check_outputs(files, force); !refusal.empty()) {
    return refusal;
  }
  std::vector<std::unique_ptr<StagedFile>> staged;
  for (const OutputFile& file : files) {
    remove_stale_temporaries_once(folder_of(file.path));
    staged.push_back(std::make_unique<StagedFile>(file.path));
    const bool link = !file.link_to.empty();
    if (int number =
            link ? staged.back()->make_link(file.link_to) : staged.back()->write(*file.bytes);
        number != 0) {
      return file.path.string() + (link ? ": cannot make the link: " : ": cannot write: ") +
             system_error(number);
    }
  }
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string error = place(*staged[i], files[i].path, force, placed); !error.empty()) {
      undo(placed);
      return error;
    }
  }
  for (const Placed& entry : placed) {
    if (!entry.old_file.empty()) {
      ::unlink(entry.old_file.c_str());
    }
  }
  return {};
}

}  // namespace cursortool
