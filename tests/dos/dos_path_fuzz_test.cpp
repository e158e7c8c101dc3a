// Random DOS paths built from the pieces that lead out of a drive, with a fixed seed: every
// service given them stays inside the drive's folder and leaves the folder around it as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"

namespace {

using dos_testing::DosDrive;

// Every file outside the drive's folder with its content.
std::map<std::string, std::string> outside_files(const std::filesystem::path& around,
                                                 const std::filesystem::path& drive) {
  // Keys are paths relative to the outer folder and values are whole contents, so comparing two of
  // these maps with == finds a file that was added, removed, renamed or changed.
  std::map<std::string, std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(around);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    if (it->path() == drive) {
      // Without this the iterator would descend into the drive, where the services may create and
      // change files, and the two snapshots would differ for good reasons.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) {
      std::string content(static_cast<std::size_t>(it->file_size()), '\0');
      std::FILE* file = std::fopen(it->path().c_str(), "rb");
      if (file != nullptr) {
        content.resize(std::fread(content.data(), 1, content.size(), file));
        std::fclose(file);
      }
      files[it->path().lexically_relative(around).string()] = content;
    }
  }
  return files;
}

// The drive holds links that lead out of it by a relative path, by an absolute path, from a
// subfolder and straight to a file. Files outside contain the word "outside" and nothing inside is
// given that text, so content that was read tells which side it came from.
class PathFuzz : public DosDrive {
 protected:
  PathFuzz() {
    write("SUB/IN.M", "in");
    around.write_text("OTHER/X.M", "outside");
    around.write_text("OTHER/ONLYOUT.M", "outside");  // no piece names it: never made inside
    link("UP", "..");
    link("OUT", around.path() / "OTHER");
    // The target counts from the link's own folder: from DRIVE/SUB, two steps up is the folder
    // around the drive.
    link("SUB/BACK", "../..");
    link("OUTFILE.M", around.path() / "SECRET.M");
  }

  // Joins one to ten pieces with nothing between them, so a separator appears just when it is
  // drawn. "SUB", "\\" and "BACK" give SUB\BACK, a way out, while "X.M" followed by "NEW.M" gives
  // the malformed X.MNEW.M.
  std::string random_path() {
    static constexpr std::array<const char*, 22> pieces = {
        "..",  ".",     "\\",        "/",    ":",     "C:",    "c:",  "D:",
        "UP",  "OUT",   "SUB",       "BACK", "OTHER", "DRIVE", "X.M", "SECRET.M",
        "NUL", "NEW.M", "OUTFILE.M", "\xE9", "*",     "IN.M"};
    std::string path;
    const std::uint32_t count = 1 + engine() % 10;
    for (std::uint32_t i = 0; i < count; ++i) {
      // About one piece in twelve is a single arbitrary byte instead, which brings in NUL, control
      // characters and bytes above 127.
      if (engine() % 12 == 0) {
        path += static_cast<char>(engine() % 256);
      } else {
        path += pieces[engine() % pieces.size()];
      }
    }
    return path;
  }

  // The standard fixes the output of mt19937, and the paths are drawn with % rather than a library
  // distribution, so a failing step number means the same path on every run.
  std::mt19937 engine{424242U};
};

TEST_F(PathFuzz, NoServiceReachesOutsideTheDrive) {
  const std::map<std::string, std::string> before = outside_files(around.path(), drive_folder);
  const std::filesystem::path root = std::filesystem::canonical(drive_folder);
  const std::vector<std::uint8_t> record(68, 'w');
  std::array<std::uint8_t, 34> result{};
  // find_first_fcb leaves the entry it finds in this buffer, which is why the buffer is set before
  // the loop and lives as long as it.
  dos.set_disk_transfer_address(result);
  for (int step = 0; step < 3000; ++step) {
    const std::string path = random_path();
    SCOPED_TRACE("step " + std::to_string(step) + " path \"" + path + "\"");
    std::filesystem::path host;
    if (dos.host_path(path, host) == 0) {
      // A host path beside the drive becomes something like "../OTHER", and one with no relative
      // form becomes empty; both mean that the path got out.
      const std::filesystem::path relative = host.lexically_relative(root);
      ASSERT_FALSE(relative.empty() || *relative.begin() == "..") << host;
    }
    // Random mode can create a missing file, so this tries both creating and writing through the
    // path.
    if (dos.open_file(1, path, pc::OpenMode::random, 68) == 0) {
      static_cast<void>(dos.write_record(1, 1, record));  // only where it writes matters here
    }
    // File number 1 is used again in the next step, so it must be free by then.
    dos.close_all();
    std::vector<std::uint8_t> content;
    if (dos.read_whole_file(path, 100, content) == 0) {
      ASSERT_NE(std::string(content.begin(), content.end()), "outside");
    }
    std::vector<std::string> lines;
    static_cast<void>(
        dos.list_directory(path, lines));  // its lines are checked, whatever it answers
    // Names such as X.M may also be created inside the drive, so finding them proves nothing.
    // ONLYOUT.M exists outside alone, and its appearance in a listing would be a leak.
    for (const std::string& line : lines) {
      ASSERT_EQ(line.find("ONLYOUT"), std::string::npos) << line;
    }
    // A successful change stays in force for the following steps, so later relative paths start
    // from different folders.
    if (dos.change_directory(path) == 0) {
      std::array<std::uint8_t, pc::fcb_size> fcb{};
      // Byte 0 stays zero for the current drive. The eleven bytes after it are the blank-filled
      // name, eight for the base and three for the extension, so this pattern finds any file with
      // the extension M in the current directory.
      std::copy_n("????????M  ", 11, fcb.begin() + 1);
      // Clears what an earlier search left, so that an old name cannot be taken for this one.
      result.fill(' ');
      if (dos.find_first_fcb(fcb) == 0) {
        ASSERT_NE(std::string(result.begin() + 1, result.begin() + 9), "ONLYOUT ");
      }
      // "C:." names the current directory itself, so this checks where the change of directory
      // really led.
      ASSERT_EQ(dos.host_path("C:.", host), 0);
      const std::filesystem::path relative = host.lexically_relative(root);
      ASSERT_FALSE(relative.empty() || *relative.begin() == "..") << host;
    }
  }
  EXPECT_EQ(outside_files(around.path(), drive_folder), before);
}

}  // namespace
