// A folder or file of a drive swapped for a link leading out of the drive after it was found:
// whatever the drive does with what it found then stays inside the drive's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"
#include "pc/dos/local_drive.h"
#include "pc/errors.h"

namespace {

using dos_testing::DosDrive;
using pc::dos_rules::Failure;
using pc::dos_storage::Entry;
using pc::dos_storage::LocalDrive;
using pc::dos_storage::UniqueFd;

class SwappedFolder : public DosDrive {
 protected:
  SwappedFolder() {
    write("SUB/X.M", "inside");
    around.write_text("OTHER/X.M", "outside");
    around.write_text("OTHER/ONLY.M", "outside");
  }

  // SUB moves away under a name DOS cannot see, and a link to the folder outside takes its name.
  void swap_sub_for_link_out() {
    std::filesystem::rename(in_drive("SUB"), in_drive("moved-away"));
    link("SUB", around.path() / "OTHER");
  }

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
  EXPECT_EQ(dos.write_record(1, 1, record), pc::error::path_not_found);
  dos.close_all();
  expect_outside_untouched();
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
  swap_sub_for_link_out();

  std::vector<Entry> listed;
  EXPECT_NE(drive->list(folder, listed), Failure::none);
  EXPECT_TRUE(listed.empty());
  Entry found;
  EXPECT_NE(drive->find_entry(folder, "ONLY.M", found), Failure::none);
  UniqueFd fd;
  EXPECT_NE(drive->open_for_reading(entry, fd), Failure::none);
  EXPECT_FALSE(fd.valid());
  std::filesystem::path created;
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
  std::filesystem::remove(in_drive("README.M"));
  link("README.M", around.path() / "OTHER" / "X.M");
  UniqueFd fd;
  EXPECT_NE(drive->open_for_reading(entry, fd), Failure::none);
  const std::vector<std::uint8_t> data(68, 'w');
  EXPECT_NE(drive->write_bytes(entry.host_path, 0, data, fd), Failure::none);
  expect_outside_untouched();
}

}  // namespace
