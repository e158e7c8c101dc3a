// A folder or file of a drive swapped for a link leading out of the drive after it was found,
// or the drive's own folder moved away and a link to elsewhere put in its place while a program
// runs: whatever the drive does then stays inside the folder it was mapped to.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "dos/dos_fixture.h"
#include "pc/dos/error_numbers.h"
#include "pc/dos/local_drive.h"

namespace {

using dos_testing::DosDrive;
using pc::dos_rules::Failure;
using pc::dos_storage::Entry;
using pc::dos_storage::Listed;
using pc::dos_storage::LocalDrive;
using pc::dos_storage::UniqueFd;

// The two X.M files share a name but not their content, so a read tells which folder it reached.
// ONLY.M has no counterpart inside the drive, so finding it at all would prove that a link was
// followed.
class SwappedFolder : public DosDrive {
 protected:
  SwappedFolder() {
    write("SUB/X.M", "inside");
    around.write_text("OTHER/X.M", "outside");
    around.write_text("OTHER/ONLY.M", "outside");
  }

  // SUB moves away under a name DOS cannot see, and a link to the folder outside takes its name.
  void swap_sub_for_link_out() {
    // Renaming instead of deleting keeps the original file alive, so a test can still look at it
    // under moved-away.
    std::filesystem::rename(in_drive("SUB"), in_drive("moved-away"));
    link("SUB", around.path() / "OTHER");
  }

  // A write through the link could change X.M, add NEW.M or leave a file under some other name.
  // The first two are checked by name, the last by the count: X.M and ONLY.M make 2, so any
  // leftover makes it 3.
  void expect_outside_untouched() {
    const std::vector<std::uint8_t> outside = around.read("OTHER/X.M");
    EXPECT_EQ(std::string(outside.begin(), outside.end()), "outside");
    EXPECT_FALSE(std::filesystem::exists(around.path() / "OTHER" / "NEW.M"));
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(around.path() / "OTHER")) {
      names.push_back(item.path().filename().string());
    }
    EXPECT_EQ(names.size(), 2U) << "no temporary copy left outside";
  }
};

TEST_F(SwappedFolder, RecordWriteAfterTheFolderBecameALinkOut) {
  ASSERT_EQ(dos.open_file(1, "C:\\SUB\\X.M", pc::OpenMode::random, 68), 0);
  swap_sub_for_link_out();
  const std::vector<std::uint8_t> record(68, 'w');
  // File number 1 was opened while SUB was a real folder, yet the record must be refused now that
  // the name SUB leads elsewhere.
  EXPECT_EQ(dos.write_record(1, 1, record), pc::error::path_not_found);
  dos.close_all();
  expect_outside_untouched();
  // The refused record must not have landed in the moved file either, so its six bytes are still
  // the old ones.
  EXPECT_EQ(read("moved-away/X.M"), "inside");
}

TEST_F(SwappedFolder, EveryStorageOperationOnAFolderFoundBeforeTheSwap) {
  const std::optional<LocalDrive> drive = LocalDrive::open(drive_folder);
  ASSERT_TRUE(drive);
  std::filesystem::path folder;
  const std::vector<std::string> names = {"SUB"};
  ASSERT_EQ(drive->find_folder(names, folder), Failure::none);
  Entry entry;
  ASSERT_EQ(drive->find_entry(folder, "X.M", entry), Failure::none);
  std::vector<Listed> listed_before;
  ASSERT_EQ(drive->list(folder, {}, listed_before), Failure::none);
  // The first listed item is handed to read_entry after the swap, and front() needs a list that is
  // not empty.
  ASSERT_FALSE(listed_before.empty());
  swap_sub_for_link_out();

  // From here on each call gets a folder, entry or listed item obtained before the swap, so an
  // earlier successful lookup must not count as permission to go on.
  std::vector<Listed> listed;
  EXPECT_NE(drive->list(folder, {}, listed), Failure::none);
  EXPECT_TRUE(listed.empty());
  Entry read;
  EXPECT_NE(drive->read_entry(folder, listed_before.front(), read), Failure::none);
  Entry found;
  // Only the outside folder has ONLY.M, so this lookup could succeed only by going through the
  // link.
  EXPECT_NE(drive->find_entry(folder, "ONLY.M", found), Failure::none);
  UniqueFd fd;
  EXPECT_NE(drive->open_for_reading(entry, fd), Failure::none);
  EXPECT_FALSE(fd.valid());
  std::filesystem::path created;
  // Creating needs no existing file, so a followed link would leave a new NEW.M outside;
  // expect_outside_untouched looks for that name.
  EXPECT_NE(drive->create_file(folder, "NEW.M", fd, created), Failure::none);
  EXPECT_FALSE(fd.valid());
  const std::vector<std::uint8_t> data(68, 'w');
  EXPECT_NE(drive->write_bytes(entry.host_path, 0, data, fd), Failure::none);
  expect_outside_untouched();
}

TEST_F(SwappedFolder, FileSwappedForALinkOut) {
  const std::optional<LocalDrive> drive = LocalDrive::open(drive_folder);
  ASSERT_TRUE(drive);
  Entry entry;
  ASSERT_EQ(drive->find_entry(drive_folder, "README.M", entry), Failure::no_file);
  write("README.M", "inside");
  ASSERT_EQ(drive->find_entry(std::filesystem::canonical(drive_folder), "README.M", entry),
            Failure::none);
  // The regular file has to go before a link can take its name. The entry still describes the file
  // found earlier, and both calls below start from it.
  std::filesystem::remove(in_drive("README.M"));
  link("README.M", around.path() / "OTHER" / "X.M");
  UniqueFd fd;
  EXPECT_NE(drive->open_for_reading(entry, fd), Failure::none);
  const std::vector<std::uint8_t> data(68, 'w');
  EXPECT_NE(drive->write_bytes(entry.host_path, 0, data, fd), Failure::none);
  expect_outside_untouched();
}

// What a DOS service saw, as text, after the drive's folder was moved away and replaced.
struct RootCase {
  std::string name;
  std::function<std::string(pc::Dos&)> act;
  // The status number, usually followed by a space and the data read; the search by file control
  // block gives names alone.
  std::string seen;
  std::string moved_x_m = "inside";  // X.M of the moved folder afterwards
};

// Without this gtest would print a failing case as raw bytes of the struct.
void PrintTo(const RootCase& c, std::ostream* out) {
  *out << c.name;
}

class SwappedRoot : public SwappedFolder, public ::testing::WithParamInterface<RootCase> {};

// Uses file number 2 because the test body holds number 1. A failed open passes its own number on
// as the result, so the text shows the first step that went wrong. The record has one byte while
// the file's record length is 68. Closing all files also closes number 1.
std::string saved(pc::Dos& dos, const std::string& dos_path) {
  const std::array<std::uint8_t, 1> record = {'w'};
  const int opened = dos.open_file(2, dos_path, pc::OpenMode::random, 68);
  const int written = opened == 0 ? dos.write_record(2, 1, record) : opened;
  dos.close_all();
  return std::to_string(written);
}

std::string first_record(pc::Dos& dos, const std::string& dos_path) {
  // Starts as six zero bytes, the length of "inside", so a read that stores nothing cannot look
  // like file content.
  std::array<std::uint8_t, 6> record{};
  const int opened = dos.open_file(2, dos_path, pc::OpenMode::input, 68);
  const int read = opened == 0 ? dos.read_record(2, 1, record) : opened;
  EXPECT_EQ(dos.close_file(2), 0);
  return std::to_string(read) + ' ' + std::string(record.begin(), record.end());
}

// A failed load shows as its number and a space with nothing after it, such as "53 " for a name
// that only the other folder has.
std::string whole_file(pc::Dos& dos, const std::string& dos_path) {
  std::vector<std::uint8_t> content;
  const int read = dos.read_whole_file(dos_path, 100, content);
  return std::to_string(read) + ' ' + std::string(content.begin(), content.end());
}

std::string listing(pc::Dos& dos) {
  std::vector<std::string> lines;
  const int listed = dos.list_directory("C:\\*.M", lines);
  // The first file is expected in the second line, lines[1]; the size check keeps a shorter
  // listing from being read past its end.
  return std::to_string(listed) + ' ' + (lines.size() > 1 ? lines[1] : std::string());
}

// Byte 0 of the block stays 0, which DOS takes as the default drive. The name fills bytes 1 to 11,
// eight for the name and three for the extension, so the pattern matches any name with the
// extension M. Each match is read back from the same bytes of the transfer area and ended with a
// semicolon, giving "X       M  ;" for X.M.
std::string fcb_search(pc::Dos& dos) {
  std::array<std::uint8_t, 40> found{};
  std::array<std::uint8_t, pc::fcb_size> fcb{};
  const std::string pattern = "????????M  ";
  std::copy(pattern.begin(), pattern.end(), fcb.begin() + 1);
  // Set before the first search, because the loop takes each match from this buffer.
  dos.set_disk_transfer_address(found);
  std::string names;
  for (std::uint8_t status = dos.find_first_fcb(fcb); status == 0;
       status = dos.find_next_fcb(fcb)) {
    names += std::string(found.begin() + 1, found.begin() + 12) + ';';
  }
  return names;
}

TEST_P(SwappedRoot, IsNotFollowed) {
  write("X.M", "inside");
  // Opened before the move, so that one case can write through a file number that is older than
  // the swap.
  ASSERT_EQ(dos.open_file(1, "C:\\X.M", pc::OpenMode::random, 68), 0);
  std::filesystem::rename(drive_folder, around.path() / "moved-drive");
  // The link takes the very path the drive was mapped with, so opening that path again would lead
  // to OTHER.
  std::filesystem::create_symlink(around.path() / "OTHER", drive_folder);

  EXPECT_EQ(GetParam().act(dos), GetParam().seen);
  // Closing comes before the checks, so whatever it still does to the files is covered by them.
  dos.close_all();
  expect_outside_untouched();
  const std::vector<std::uint8_t> moved = around.read("moved-drive/X.M");
  // Cut to six bytes because a saved record of 68 makes the file longer than the text compared.
  EXPECT_EQ(std::string(moved.begin(), moved.end()).substr(0, 6), GetParam().moved_x_m);
}

// Expected texts with zero bytes are given an explicit length, since a plain literal would end at
// the first zero. "0 0 w" and five zeros make the 10 bytes of the new file's case.
INSTANTIATE_TEST_SUITE_P(
    Table, SwappedRoot,
    ::testing::Values(
        RootCase{"RecordWriteToAFileOpenedBefore",
                 [](pc::Dos& dos) {
                   const std::array<std::uint8_t, 1> record = {'w'};
                   return std::to_string(dos.write_record(1, 1, record));
                 },
                 "0", std::string("w\0\0\0\0\0", 6)},
        RootCase{"SaveOverAnOldFile", [](pc::Dos& dos) { return saved(dos, "C:\\X.M"); }, "0",
                 std::string("w\0\0\0\0\0", 6)},
        RootCase{"FirstSaveOfANewName",
                 [](pc::Dos& dos) {
                   // Kept in a variable of its own because the operands of + may be evaluated in
                   // either order, and the file must be saved before it is read.
                   const std::string save = saved(dos, "C:\\NEW.M");
                   return save + ' ' + first_record(dos, "C:\\NEW.M");
                 },
                 std::string("0 0 w\0\0\0\0\0", 10)},
        RootCase{"RecordRead", [](pc::Dos& dos) { return first_record(dos, "C:\\X.M"); },
                 "0 inside"},
        RootCase{"WholeFileLoad", [](pc::Dos& dos) { return whole_file(dos, "C:\\SUB\\X.M"); },
                 "0 inside"},
        RootCase{"ReadOfANameOnlyTheOtherFolderHas",
                 [](pc::Dos& dos) { return whole_file(dos, "C:\\ONLY.M"); }, "53 "},
        RootCase{"Listing", [](pc::Dos& dos) { return listing(dos); }, "0 X       .M       "},
        RootCase{"SearchByFileControlBlock", [](pc::Dos& dos) { return fcb_search(dos); },
                 "X       M  ;"},
        RootCase{"DirectoryChange",
                 [](pc::Dos& dos) {
                   // OTHER has no SUB, so the change succeeds only in the mapped folder. The path
                   // "C:X.M" has no leading backslash and is therefore taken from the current
                   // directory just set.
                   const int changed = dos.change_directory("C:\\SUB");
                   return std::to_string(changed) + ' ' + whole_file(dos, "C:X.M");
                 },
                 "0 0 inside"}),
    [](const auto& info) { return info.param.name; });

// The display manager reads its library through DOS, so it too reads the folder that was mapped.
TEST(SwappedRootLibrary, IsReadFromTheMappedFolder) {
  display_testing::DisplayFixture dm(pc::Adapter::vga, {});
  testing_support::TempFolder& around = dm.pc.drive_c;
  // Both libraries hold the same form body under different names, so the name that can be used
  // tells which library was read.
  const std::string form = "PICTURE\n|one\nEND PICTURE\nFIELD A TEXT 1 1 3\nEND FORM\n";
  around.write_text("DRIVE/MY.LBR", "FORM INSIDE.AID\n" + form);
  around.write_text("OTHER/MY.LBR", "FORM OUTSIDE.AID\n" + form);
  ASSERT_EQ(dm.pc.machine.dos.map_drive('D', around.path() / "DRIVE"), 0);
  // The swap happens after the drive is mapped but before the library is first opened.
  std::filesystem::rename(around.path() / "DRIVE", around.path() / "moved-drive");
  std::filesystem::create_symlink(around.path() / "OTHER", around.path() / "DRIVE");

  EXPECT_EQ(dm.answer("LIBR,D:MY.LBR,RC"), "0E1\r");
  EXPECT_EQ(dm.answer("USE,INSIDE.AID"), "0 \r");
  // This form is only in the library behind the link, so it must not be found.
  EXPECT_EQ(dm.answer("USE,OUTSIDE.AID"), "2 4");
}

}  // namespace
