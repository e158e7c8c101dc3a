// Changing the current directory of a drive, and the directory listing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using dos_testing::DosDrive;
namespace error = pc::error;

// Checks how the DOS layer changes a drive's current directory and lists its entries, against a
// small real folder tree. The constructor builds that tree on the host before each test, partly in
// lower and mixed case, so upper-case DOS paths also have to be matched to host names. googletest
// makes a new fixture object for each test, but within a test the steps build on one another.
class Directories : public DosDrive {
 protected:
  Directories() {
    write("util/Mouse/ARROW.M", "arrow");
    write("util/Mouse/beta.m", "beta");
    write("util/Mouse/NOTES.TXT", "notes");
    folder("util/Mouse/SUB.M");
    write("README.TXT", "readme");
    folder("LOCKED/INNER");
  }
};

struct ChangeCase {
  std::string dos_path;
  int number;
  std::string current_after;  // current directory of C: after the change
};

TEST_F(Directories, ChangeDirectoryStepByStep) {
  // The order of the rows matters, as each starts where the one before ended: C:MOUSE is relative
  // and succeeds because C: is already in \UTIL. A row that fails repeats the current_after of the
  // row above it, since a refused change must leave the directory alone. Going up from the root
  // stays at the root.
  const std::vector<ChangeCase> steps = {
      {"C:\\UTIL", 0, "\\UTIL"},
      {"C:MOUSE", 0, "\\UTIL\\MOUSE"},
      {"C:\\", 0, "\\"},
      {"c:/util/mouse/", 0, "\\UTIL\\MOUSE"},
      {"C:..", 0, "\\UTIL"},
      {"C:\\NOPE", error::path_not_found, "\\UTIL"},
      {"C:\\NOPE\\DEEPER", error::path_not_found, "\\UTIL"},
      {"C:\\README.TXT", error::path_not_found, "\\UTIL"},
      {"C:\\UTIL\\MOUSE\\SUB.M", 0, "\\UTIL\\MOUSE\\SUB.M"},
      {"Q:\\", error::path_not_found, "\\UTIL\\MOUSE\\SUB.M"},
      {"C:\\BAD NAME", error::bad_file_name, "\\UTIL\\MOUSE\\SUB.M"},
      {"C:\\TOOLONGNAME", error::bad_file_name, "\\UTIL\\MOUSE\\SUB.M"},
      {"C:\\..\\..", 0, "\\"},
      {"C:", 0, "\\"},
  };
  for (const ChangeCase& step : steps) {
    SCOPED_TRACE("change to \"" + step.dos_path + "\"");
    EXPECT_EQ(dos.change_directory(step.dos_path), step.number);
    EXPECT_EQ(dos.current_directory('C'), step.current_after);
    EXPECT_EQ(dos.current_drive(), 'C');
  }
}

TEST_F(Directories, FolderWithoutOwnerReadOrSearchBitCannotBeEntered) {
  // The DOS layer honours the bits itself, so this holds for every host user, root included.
  for (mode_t mode : {0600, 0300, 0000}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // 0600 lacks the search bit, 0300 the read bit and 0000 both; either one missing is enough for
    // a refusal.
    set_mode(in_drive("LOCKED"), mode);
    EXPECT_EQ(dos.change_directory("C:\\LOCKED"), error::path_file_access_error);
    EXPECT_EQ(dos.change_directory("C:\\LOCKED\\INNER"), error::path_file_access_error);
    EXPECT_EQ(dos.current_directory('C'), "\\");
  }
  set_mode(in_drive("LOCKED"), 0500);  // read-only folders can still be entered
  EXPECT_EQ(dos.change_directory("C:\\LOCKED\\INNER"), 0);
}

TEST_F(Directories, EachDriveKeepsItsOwnCurrentDirectory) {
  // The host folder util is C:\UTIL and the root of D: at once, so \MOUSE on D: is \UTIL\MOUSE on
  // C:.
  ASSERT_EQ(dos.map_drive('D', in_drive("util")), 0);
  EXPECT_EQ(dos.current_directory('D'), "\\");
  ASSERT_EQ(dos.change_directory("C:\\UTIL"), 0);
  ASSERT_EQ(dos.change_directory("D:\\MOUSE"), 0);
  EXPECT_EQ(dos.current_directory('D'), "\\MOUSE");
  EXPECT_EQ(dos.current_directory('C'), "\\UTIL");
  EXPECT_EQ(dos.current_drive(), 'C');
  std::filesystem::path host;
  // No backslash follows the colon, so the name is looked up in \MOUSE, the directory of D:, and
  // not in that of C:, the current drive.
  ASSERT_EQ(dos.host_path("D:ARROW.M", host), 0);
  EXPECT_EQ(host, std::filesystem::canonical(in_drive("util/Mouse/ARROW.M")));
}

TEST_F(Directories, CurrentDirectoryRemovedOnTheHost) {
  folder("GONE");
  ASSERT_EQ(dos.change_directory("C:\\GONE"), 0);
  std::filesystem::remove(in_drive("GONE"));
  EXPECT_EQ(dos.open_file(1, "C:X.M", pc::OpenMode::input, 68), error::path_not_found);
  EXPECT_EQ(dos.change_directory("C:\\"), 0);
}

TEST_F(Directories, NulListingShowsTheCurrentDirectoryAndFreeSpace) {
  const std::regex free_line(R"( \d+ Bytes free)");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\", "C:\\"},
      {"C:\\UTIL\\MOUSE", "C:\\UTIL\\MOUSE"},
      {"c:/util", "C:\\UTIL"},
  };
  for (const auto& [directory, first_line] : cases) {
    SCOPED_TRACE(directory);
    ASSERT_EQ(dos.change_directory(directory), 0);
    std::vector<std::string> lines;
    ASSERT_EQ(dos.list_directory("NUL", lines), 0);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], first_line);
    EXPECT_TRUE(std::regex_match(lines[1], free_line)) << lines[1];
  }
}

TEST_F(Directories, ListingOfMatchingEntries) {
  ASSERT_EQ(dos.change_directory("C:\\UTIL\\MOUSE"), 0);
  std::vector<std::string> lines;
  ASSERT_EQ(dos.list_directory("*.M", lines), 0);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], "C:\\UTIL\\MOUSE");
  // Host order is not fixed: check each entry is there, in the padded form.
  for (const char* entry : {"ARROW   .M       ", "BETA    .M       ", "SUB     .M  <DIR>"}) {
    EXPECT_NE(lines[1].find(entry), std::string::npos) << lines[1];
  }
  // An entry takes 17 characters: 8 for the name, the dot, 3 for the extension and 5 for the
  // folder mark or blanks. Three entries and 2 characters between them make 53.
  EXPECT_EQ(lines[1].size(), 3 * 17 + 2U);
  EXPECT_EQ(lines[1].find("NOTES"), std::string::npos);

  // lines still holds the earlier listing; the call has to replace it, or lines[1] would be the
  // old row of *.M entries.
  ASSERT_EQ(dos.list_directory("C:\\*.*", lines), 0);
  EXPECT_EQ(lines[0], "C:\\UTIL\\MOUSE");  // the drive's current directory, as DOS prints it
  EXPECT_NE(lines[1].find("README  .TXT     "), std::string::npos);
  EXPECT_NE(lines[1].find("UTIL    .   <DIR>"), std::string::npos);
}

TEST_F(Directories, ListingFailures) {
  ASSERT_EQ(dos.change_directory("C:\\UTIL\\MOUSE"), 0);
  // Q: is a letter with no drive behind it and gives path_not_found, but 1: makes the name itself
  // bad. *.XYZ is well formed and matches nothing, while *.MMMM has an extension of four
  // characters.
  const std::vector<std::pair<std::string, int>> cases = {
      {"*.XYZ", error::file_not_found}, {"C:\\NOPE\\*.*", error::path_not_found},
      {"Q:*.*", error::path_not_found}, {"C:\\A B\\*.*", error::bad_file_name},
      {"*.MMMM", error::bad_file_name}, {"1:*.*", error::bad_file_name},
  };
  for (const auto& [pattern, number] : cases) {
    SCOPED_TRACE(pattern);
    std::vector<std::string> lines;
    EXPECT_EQ(dos.list_directory(pattern, lines), number);
  }
}

}  // namespace
