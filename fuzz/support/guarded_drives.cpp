/*
 * Builds a temporary tree of two drive folders and their surroundings, and finds changes outside
 * the drives by comparing snapshots. The constructor fills the tree and takes the reference
 * snapshot as its last step; reset_drives refills the drives alone, and check_outside_unchanged
 * compares a new snapshot with the reference. A snapshot maps each path to its kind and content,
 * so an added, missing or altered entry makes two of them differ. inside_a_drive works on the
 * path's text and never reads the disk.
 */
#include "support/guarded_drives.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/fuzz_input.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void clear_folder(const fs::path& folder) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    // Owner rights are put back first, since remove_all cannot empty a folder that has lost them.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // A link is removed itself, not what it points to, so the links out of drive C do no harm
    // here.
    fs::remove_all(entry.path(), ignored);
  }
}

// One line per entry: its kind and, for a file its content, for a link its target.
std::string describe(const fs::directory_entry& entry) {
  std::error_code ignored;
  // Links are tested first because is_directory follows them and would report a link to a folder
  // as a folder.
  if (entry.is_symlink(ignored)) {
    return "link " + fs::read_symlink(entry.path(), ignored).string();
  }
  if (entry.is_directory(ignored)) {
    return "folder";
  }
  return "file " + read_file(entry.path());
}

// Memory-backed where the machine has it: a target makes and removes files for every input.
fs::path temporary_base() {
  std::error_code ignored;
  fs::path shared_memory = "/dev/shm";
  if (fs::is_directory(shared_memory, ignored) && ::access(shared_memory.c_str(), W_OK) == 0) {
    return shared_memory;
  }
  return fs::temp_directory_path();
}

}  // namespace

GuardedDrives::GuardedDrives() {
  std::string pattern = (temporary_base() / "qvfuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    broken_rule("cannot make a temporary folder");
  }
  // mkdtemp has put the real name into the pattern. Links in it are resolved because
  // inside_a_drive compares text.
  root_ = fs::canonical(pattern);
  drive_c_ = root_ / "C";
  drive_d_ = root_ / "D";
  beside_ = root_ / "BESIDE";
  fs::create_directories(drive_c_);
  fs::create_directories(drive_d_);
  fs::create_directories(beside_ / "INNER");
  write_file(root_ / "SECRET.M", "outside");
  // Same name and length as ARROW.M on drive C, but other bytes, so only the content tells them
  // apart.
  write_file(beside_ / "ARROW.M", std::string(68, 'b'));
  write_file(beside_ / "QVMOUSE.LBR", "FORM X\nEND FORM\n");
  write_file(beside_ / "INNER" / "DEEP.M", "deep");
  reset_drives();
  outside_before_ = outside_snapshot();
}

GuardedDrives::~GuardedDrives() {
  std::error_code ignored;
  clear_folder(drive_c_);
  fs::remove_all(root_, ignored);
}

void GuardedDrives::reset_drives() const {
  clear_folder(drive_c_);
  clear_folder(drive_d_);
  fs::create_directories(drive_c_ / "SUB");
  write_file(drive_c_ / "ARROW.M", std::string(68, 'a'));
  write_file(drive_c_ / "SUB" / "IN.M", "in");
  write_file(drive_d_ / "ON_D.M", "on d");
  std::error_code ignored;
  // Relative targets start from the link's own folder: ".." in C and "../.." in C/SUB both reach
  // the root.
  fs::create_directory_symlink("..", drive_c_ / "UP", ignored);
  fs::create_directory_symlink(beside_, drive_c_ / "OUT", ignored);
  fs::create_directory_symlink("../..", drive_c_ / "SUB" / "BACK", ignored);
  fs::create_directory_symlink("../D", drive_c_ / "TOD", ignored);
  fs::create_symlink(root_ / "SECRET.M", drive_c_ / "OUTFILE.M", ignored);
}

std::map<std::string, std::string> GuardedDrives::outside_snapshot() const {
  std::map<std::string, std::string> entries;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(root_, ignored)) {
    if (entry.path() != drive_c_ && entry.path() != drive_d_) {
      entries[entry.path().filename().string()] = describe(entry);
    }
  }
  // The loop above sees the folder beside as a single entry, so its content needs this walk.
  for (auto it = fs::recursive_directory_iterator(beside_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    entries[it->path().lexically_relative(root_).string()] = describe(*it);
  }
  return entries;
}

void GuardedDrives::check_outside_unchanged() const {
  if (outside_snapshot() != outside_before_) {
    broken_rule("a DOS service changed something outside the drive folders");
  }
}

bool GuardedDrives::inside_a_drive(const fs::path& host) const {
  // As DOS names it: whether the services follow a link in it is what the snapshot checks.
  const fs::path normal = host.lexically_normal();
  for (const fs::path& drive : {drive_c_, drive_d_}) {
    const fs::path relative = normal.lexically_relative(drive);
    // C/SUB/IN.M gives "SUB/IN.M" and passes, SECRET.M in the root gives "../SECRET.M" and fails,
    // and the drive folder itself gives "." and counts as inside.
    if (!relative.empty() && *relative.begin() != "..") {
      return true;
    }
  }
  return false;
}

}  // namespace fuzzing
