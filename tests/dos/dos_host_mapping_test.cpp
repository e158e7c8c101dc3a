// What DOS paths reach on the host, and that none reaches anything outside its drive's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dos_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using dos_testing::DosDrive;
namespace error = pc::error;

class HostMapping : public DosDrive {
 protected:
  HostMapping() {
    write("README.TXT", "readme");
    write("Util/Mouse/arrow.m", "arrow");
    write("longfilename.txt", "long");
    write("con", "a host file with a device name");
    write("name.", "a name with a trailing dot");
    link("OUT", around.path() / "OTHER");
    link("UP", "..");
    link("ROOTLINK", "/");
    link("OUTFILE.M", around.path() / "SECRET.M");
    link("BADLINK", "NOWHERE");
    link("INLINK.M", "README.TXT");
    link("SELF", ".");
    link("INDIR", "Util");
    link("Util/Mouse/ESCAPE", "../../../OTHER");
    write("\xE9t\xE9.m", "bytes above 127");
    write("\xC0\xAF", "an overlong slash is no slash");
  }

  // The host path relative to the drive's folder, or the error number.
  std::string mapped(const std::string& dos_path) const {
    std::filesystem::path host;
    const int number = dos.host_path(dos_path, host);
    if (number != 0) {
      EXPECT_TRUE(host.empty());
      return "error " + std::to_string(number);
    }
    const std::filesystem::path root = std::filesystem::canonical(drive_folder);
    const std::filesystem::path relative = host.lexically_relative(root);
    EXPECT_FALSE(relative.empty() || *relative.begin() == "..") << host;
    return relative == "." ? std::string() : relative.string();
  }
};

struct MappingCase {
  std::string dos_path;
  std::string expected;  // relative host path, or "error N"
};

TEST_F(HostMapping, DosPathsReachOnlyTheDrivesFolder) {
  const std::vector<MappingCase> cases = {
      {"C:\\UTIL\\MOUSE\\ARROW.M", "Util/Mouse/arrow.m"},
      {"c:/util/mouse/Arrow.M", "Util/Mouse/arrow.m"},
      {"C:\\", ""},
      {"C:", ""},
      {"\\README.TXT", "README.TXT"},
      {"C:\\UTIL\\.\\MOUSE\\..\\MOUSE\\ARROW.M", "Util/Mouse/arrow.m"},
      // Ways up and out: ".." stops at the root, absolute host paths are DOS paths.
      {"C:\\..\\SECRET.M", "error 53"},
      {"C:..\\SECRET.M", "error 53"},
      {"C:\\..\\..\\..\\README.TXT", "README.TXT"},
      {"C:\\.\\..\\README.TXT", "README.TXT"},
      {"..\\OTHER", "error 53"},
      {"/etc/passwd", "error 76"},
      {"C:\\UTIL\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", "error 76"},
      // Symbolic links: followed inside the folder, invisible when they lead out of it.
      {"C:\\OUT", "error 53"},
      {"C:\\OUT\\X.M", "error 76"},
      {"C:\\UP\\SECRET.M", "error 76"},
      {"C:\\ROOTLINK\\ETC\\PASSWD", "error 76"},
      {"C:\\OUTFILE.M", "error 53"},
      {"C:\\BADLINK", "error 53"},
      {"C:\\INLINK.M", "README.TXT"},
      {"C:\\SELF\\SELF\\README.TXT", "README.TXT"},
      {"C:\\SELF\\..\\..\\SECRET.M", "error 53"},
      {"C:\\INDIR\\MOUSE\\ARROW.M", "Util/Mouse/arrow.m"},
      {"C:\\INDIR\\MOUSE\\ESCAPE\\X.M", "error 76"},
      {"C:\\UTIL\\MOUSE\\ESCAPE", "error 53"},
      // UNC and host-looking forms are names under the drive's root.
      {"\\\\SERVER\\SHARE\\SECRET.M", "error 76"},
      {"C:/../../OTHER", "error 53"},
      {"C:\\DRIVE\\README.TXT", "error 76"},
      // Bytes above 127 are name characters, matched byte for byte; none of them separates.
      {"C:\\\xE9T\xE9.M", "\xE9t\xE9.m"},
      {"C:\\\xC0\xAF", "\xC0\xAF"},
      {"C:\\\xC0\xAF..\\SECRET.M", "error 64"},
      // Host names that are no 8.3 names are invisible; device names are not host files.
      {"C:\\LONGFILENAME.TXT", "error 64"},
      {"C:\\LONGFILE.TXT", "error 53"},
      {"C:\\CON", "error 53"},
      {"C:\\NAME", "error 53"},
      // Names DOS refuses.
      {"C:\\..README.TXT", "error 64"},
      {"C:\\README.TXT.", "error 64"},
      {"C:\\READ ME.TXT", "error 64"},
      {"C:\\READ*.TXT", "error 64"},
      {"C:\\<>|.\"", "error 64"},
      {std::string("C:\\README.TXT\0\\..\\..", 20), "error 64"},
      {"C:\\README.TXT\r", "error 64"},
      {"C:\\\x1B[2J", "error 64"},
      {"C:\\" + std::string(70, 'A'), "error 64"},
      // A file on the way is no folder; a letter with no drive.
      {"C:\\README.TXT\\X", "error 76"},
      {"Q:\\README.TXT", "error 53"},
      {"5:\\README.TXT", "error 64"},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE("DOS path \"" + c.dos_path + "\"");
    EXPECT_EQ(mapped(c.dos_path), c.expected);
  }
}

TEST_F(HostMapping, UpperCaseHostNameWinsOverOtherCases) {
  write("dup.m", "lower");
  write("DUP.M", "upper");
  write("Dup.M", "mixed");
  EXPECT_EQ(mapped("C:\\dup.m"), "DUP.M");
  std::vector<std::uint8_t> content;
  ASSERT_EQ(dos.read_whole_file("C:DUP.M", 100, content), 0);
  EXPECT_EQ(std::string(content.begin(), content.end()), "upper");
  // Without an upper-case one, the first in name order, whatever order the host lists them in.
  write("two.m", "lower");
  write("Two.M", "mixed");
  EXPECT_EQ(mapped("C:TWO.M"), "Two.M");
  std::vector<std::string> lines;
  ASSERT_EQ(dos.list_directory("C:*.M", lines), 0);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[1].find("DUP     .M"), lines[1].rfind("DUP     .M")) << lines[1];
  EXPECT_EQ(lines[1].find("TWO     .M"), lines[1].rfind("TWO     .M")) << lines[1];
}

// A name looked up alone and the same name in a listing are the same entry: of the host names
// that differ only in case, the first visible one in name order. One the drive cannot show (a
// link out of it, a pipe) gives way to the next.
struct CaseChoiceCase {
  std::vector<std::string> files;  // each holds its own name
  std::vector<std::string> links_out;
  std::vector<std::string> pipes;
  std::string chosen;  // empty: no entry
};

// How a name is looked up: among the folder's names, read once, when the folder is small or its
// names are at hand and the name has many letters (ARROW.M has six); else by trying its case
// variants one by one. Every way chooses alike.
struct LookUpWay {
  std::string label;
  bool large_folder = false;
  std::string prefix;                  // before each name of the table: "Q" makes ARROW.M QARROW.M
  bool written_after_mapping = false;  // the names read at the mapping are out of date
  bool tries_names = false;            // tries host names one by one
};

// Past 64 KB a folder counts as large; the size of a folder grows with its names, by how much
// depends on the file system.
void make_large(const std::filesystem::path& folder) {
  constexpr off_t large_bytes = off_t{64} * 1024;
  struct stat info {};
  for (int number = 0; ::stat(folder.c_str(), &info) == 0 && info.st_size <= large_bytes;
       ++number) {
    const std::string name = "PADDING" + std::to_string(number) + ".TXT";
    const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
  }
}

void PrintTo(const LookUpWay& way, std::ostream* out) {
  *out << way.label;
}

class HostMappingCases : public testing::TestWithParam<LookUpWay> {};

TEST_P(HostMappingCases, OneNameInManyCases) {
  const LookUpWay& way = GetParam();
  const std::vector<CaseChoiceCase> cases = {
      {{"aRrOw.m", "ArRoW.M", "arrow.m"}, {}, {}, "ArRoW.M"},
      {{"arrow.m", "Arrow.m"}, {"ARROW.M"}, {}, "Arrow.m"},
      {{"arrow.m"}, {"ARROW.M", "Arrow.M"}, {"ARrow.M"}, "arrow.m"},
      {{}, {"ARROW.M"}, {"arrow.m"}, ""},
      {{"ARROW.M", "arrow.M"}, {}, {}, "ARROW.M"},
      {{"arrow.mm", "arrowm", "arro.m", "xarrow.m"}, {}, {}, ""},
  };
  testing_support::TempFolder around;
  const std::filesystem::path drive = around.make_folder("DRIVE");
  around.write_text("SECRET.M", "outside");
  if (way.large_folder) {
    make_large(drive);
  }
  const std::string wanted = way.prefix + "ARROW.M";
  for (const CaseChoiceCase& c : cases) {
    const auto in_drive = [&](const std::string& name) { return drive / (way.prefix + name); };
    pc::Dos dos;
    if (way.written_after_mapping) {
      ASSERT_EQ(dos.map_drive('C', drive), 0);
    }
    for (const std::string& name : c.files) {
      around.write_text("DRIVE/" + way.prefix + name, way.prefix + name);
    }
    for (const std::string& name : c.links_out) {
      std::filesystem::create_symlink(around.path() / "SECRET.M", in_drive(name));
    }
    for (const std::string& name : c.pipes) {
      ASSERT_EQ(::mkfifo(in_drive(name).c_str(), 0644), 0);
    }
    const std::string chosen = c.chosen.empty() ? "" : way.prefix + c.chosen;
    SCOPED_TRACE("chosen " + chosen);
    if (!way.written_after_mapping) {
      ASSERT_EQ(dos.map_drive('C', drive), 0);
    }
    std::vector<std::uint8_t> content;
    const int number = dos.read_whole_file("C:\\" + wanted, 100, content);
    EXPECT_EQ(number, chosen.empty() ? error::file_not_found : 0);
    EXPECT_EQ(std::string(content.begin(), content.end()), chosen);
    // The upper-case name is tried first whatever the way, and counts for none.
    EXPECT_EQ(dos.names_tried() > 0, way.tries_names && c.chosen != "ARROW.M");
    std::vector<std::string> lines;
    EXPECT_EQ(dos.list_directory("C:\\" + wanted, lines),
              chosen.empty() ? error::file_not_found : 0);
    const std::string listed = lines.size() == 3 ? lines[1] : "";
    const std::string entry = (way.prefix + "ARROW").append(8 - way.prefix.size() - 5, ' ');
    EXPECT_EQ(listed, chosen.empty() ? "" : entry + ".M       ");
    for (const auto& names : {c.files, c.links_out, c.pipes}) {
      for (const std::string& name : names) {
        std::filesystem::remove(in_drive(name));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, HostMappingCases,
    testing::Values(LookUpWay{"SmallFolder", false, "", false, false},
                    LookUpWay{"LargeFolder", true, "", false, false},
                    LookUpWay{"SmallFolderChangedSinceItsNamesWereRead", false, "Q", true, false},
                    LookUpWay{"LargeFolderChangedSinceItsNamesWereRead", true, "Q", true, true}),
    [](const testing::TestParamInfo<LookUpWay>& info) { return info.param.label; });

TEST_F(HostMapping, NoServiceReachesOutside) {
  const std::string secret_before = "outside";
  EXPECT_EQ(dos.change_directory("C:\\UP"), error::path_not_found);
  EXPECT_EQ(dos.change_directory("C:\\OUT"), error::path_not_found);
  EXPECT_EQ(dos.change_directory("C:\\.."), 0);
  EXPECT_EQ(dos.current_directory('C'), "\\");
  EXPECT_EQ(dos.open_file(1, "C:\\UP\\SECRET.M", pc::OpenMode::input, 68), error::path_not_found);
  EXPECT_EQ(dos.open_file(1, "C:\\UP\\NEW.M", pc::OpenMode::random, 68), error::path_not_found);
  EXPECT_FALSE(std::filesystem::exists(around.path() / "NEW.M"));
  // The link's name is taken on the host: a new file of that name cannot be made either.
  EXPECT_EQ(dos.open_file(1, "C:\\OUTFILE.M", pc::OpenMode::random, 68),
            error::path_file_access_error);
  std::vector<std::uint8_t> content;
  EXPECT_EQ(dos.read_whole_file("C:\\OUTFILE.M", 100, content), error::file_not_found);
  EXPECT_TRUE(content.empty());
  std::vector<std::string> lines;
  EXPECT_EQ(dos.list_directory("C:\\UP\\*.*", lines), error::path_not_found);
  const std::vector<std::uint8_t> secret = around.read("SECRET.M");
  EXPECT_EQ(std::string(secret.begin(), secret.end()), secret_before);
}

TEST_F(HostMapping, DriveLettersAndCurrentDrive) {
  EXPECT_TRUE(dos.has_drive('C'));
  EXPECT_TRUE(dos.has_drive('c'));
  EXPECT_FALSE(dos.has_drive('D'));
  EXPECT_EQ(dos.map_drive('D', around.path() / "NO-SUCH-FOLDER"), error::device_unavailable);
  EXPECT_EQ(dos.map_drive('D', in_drive("README.TXT")), error::device_unavailable);
  EXPECT_EQ(dos.map_drive('1', drive_folder), error::device_unavailable);
  ASSERT_EQ(dos.map_drive('d', in_drive("Util")), 0);
  EXPECT_TRUE(dos.has_drive('D'));
  EXPECT_EQ(mapped("D:MOUSE\\ARROW.M"), "Util/Mouse/arrow.m");
  EXPECT_EQ(dos.current_drive(), 'C');
}

// Why a folder cannot be a drive, in the words the machine's set-up shows.
struct UnusableCase {
  std::string name;
  std::string folder;  // inside the drive's folder
  std::string why;     // empty for a folder that can be a drive
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnusableFolder : public HostMapping, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFolder, SaysWhy) {
  folder("SHUT");
  set_mode(in_drive("SHUT"), 0300);
  const std::filesystem::path host_folder = in_drive(GetParam().folder);
  EXPECT_EQ(pc::describe_drive_failure('D', host_folder), GetParam().why);
  EXPECT_EQ(dos.map_drive('D', host_folder),
            GetParam().why.empty() ? 0 : error::device_unavailable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusableFolder,
    ::testing::Values(UnusableCase{"Missing", "NO-SUCH-FOLDER", "no such folder"},
                      UnusableCase{"BelowAFolderThatIsMissing", "NONE/SUB", "no such folder"},
                      UnusableCase{"AFile", "README.TXT", "not a folder"},
                      UnusableCase{"BelowAFile", "README.TXT/SUB", "no such folder"},
                      UnusableCase{"WithoutReadAndSearchBits", "SHUT", "no permission to enter it"},
                      UnusableCase{"ALinkToNowhere", "BADLINK", "no such folder"},
                      UnusableCase{"Usable", "Util", ""},
                      UnusableCase{"ALinkToAFolder", "INDIR", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostMapping, ADriveLetterMustBeALetter) {
  EXPECT_EQ(pc::describe_drive_failure('1', drive_folder), "not a drive letter");
}

TEST_F(HostMapping, DriveWhoseFolderIsGoneIsNotReady) {
  around.make_folder("GONE");
  ASSERT_EQ(dos.map_drive('E', around.path() / "GONE"), 0);
  std::filesystem::remove(around.path() / "GONE");
  EXPECT_EQ(dos.change_directory("E:\\"), error::disk_not_ready);
  EXPECT_EQ(dos.open_file(1, "E:X.M", pc::OpenMode::input, 68), error::disk_not_ready);
}

}  // namespace
