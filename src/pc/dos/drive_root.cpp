// A drive's folder: whether a host folder can be one, mapping it, and the host permission bits
// that stand for DOS attributes.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "pc/dos/local_drive.h"

namespace pc::dos_storage {
namespace {

FolderProblem folder_problem(int number, const std::filesystem::path& folder) {
  struct stat info {};
  switch (number) {
    case ENOENT:
      return FolderProblem::missing;
    // For a plain file x, opening x ends here and stat succeeds, giving not_a_folder; opening x/y
    // ends here too, but stat fails as well, giving missing.
    case ENOTDIR:
      // The folder itself is something else, or a name on the way to it is.
      return ::stat(folder.c_str(), &info) == 0 ? FolderProblem::not_a_folder
                                                : FolderProblem::missing;
    case EACCES:
    case EPERM:
      return FolderProblem::no_permission;
    default:
      return FolderProblem::unreachable;
  }
}

}  // namespace

std::string_view describe(FolderProblem problem) {
  switch (problem) {
    case FolderProblem::none:
      return "";
    case FolderProblem::missing:
      return "no such folder";
    case FolderProblem::not_a_folder:
      return "not a folder";
    case FolderProblem::no_permission:
      return "no permission to enter it";
    case FolderProblem::unreachable:
      break;
  }
  return "it cannot be reached";
}

std::optional<LocalDrive> LocalDrive::open(const std::filesystem::path& folder,
                                           FolderProblem& problem) {
  // O_PATH needs no read permission on the folder itself, so one lacking it still gets as far as
  // the can_enter test. The descriptor cannot list the folder, but it serves fstat and is a
  // starting point for openat.
  UniqueFd fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    problem = folder_problem(errno, folder);
    return std::nullopt;
  }
  struct stat info {};
  std::error_code failed;
  std::filesystem::path root = std::filesystem::canonical(folder, failed);
  // The mode is read through the held descriptor, so it describes the folder that was opened even
  // if the path now leads elsewhere.
  if (failed || ::fstat(fd.get(), &info) != 0) {
    problem = FolderProblem::unreachable;
    return std::nullopt;
  }
  if (!can_enter(info.st_mode)) {
    problem = FolderProblem::no_permission;
    return std::nullopt;
  }
  problem = FolderProblem::none;
  LocalDrive drive(std::move(root), std::move(fd));
  // Comes after the checks, and on the drive itself, so its record of cleaned folders goes out
  // with it.
  drive.clean_up_once(drive.root_fd_.get());
  return drive;
}

std::optional<LocalDrive> LocalDrive::open(const std::filesystem::path& folder) {
  FolderProblem ignored = FolderProblem::none;
  return open(folder, ignored);
}

bool LocalDrive::can_enter(mode_t mode) {
  // Both bits are needed: 0500 passes, 0300 fails for want of read, 0600 for want of search.
  return (mode & S_IRUSR) != 0 && (mode & S_IXUSR) != 0;
}
bool LocalDrive::can_read(mode_t mode) {
  return (mode & S_IRUSR) != 0;
}
bool LocalDrive::can_write(mode_t mode) {
  return (mode & S_IWUSR) != 0;
}

}  // namespace pc::dos_storage
