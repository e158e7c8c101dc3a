// The utility's DOS search routine: the transfer area points at the result for each call only,
// and the result holds the drive number and the directory entry of each file found.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "file_list_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;

using Block = std::array<std::uint8_t, pc::fcb_size>;
using Result = std::array<std::uint8_t, 34>;

Block search_for(std::uint8_t drive_number, const std::string& name_and_extension) {
  Block block{};
  block[0] = drive_number;
  for (std::size_t i = 0; i < 11; ++i) {
    block[1 + i] = static_cast<std::uint8_t>(name_and_extension.at(i));
  }
  return block;
}

// An all-blank result makes a search that wrote nothing recognisable: bytes 1 to 8 are then still
// blank.
Result blanks() {
  Result result{};
  result.fill(' ');
  return result;
}

// The caller keeps from + count within the 34 bytes; nothing checks it here.
std::string bytes(const Result& result, std::size_t from, std::size_t count) {
  return {result.begin() + static_cast<std::ptrdiff_t>(from),
          result.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST(FcbSearch, FindsEachFileOnceAndThenNothing) {
  ScriptedUtility f;
  file_list_testing::write_cursor_files(f.pc, "", {"ARROW.M", "CROSS.M", "NOTE.TXT"});
  Block block = search_for(3, "????????M  ");
  std::vector<std::string> found;

  Result result = blanks();
  f.utility.fcb_find_first(block, result);
  while (bytes(result, 1, 8) != "        ") {
    EXPECT_EQ(result[0], 3) << "drive number of C:";
    EXPECT_EQ(bytes(result, 9, 3), "M  ");
    found.push_back(bytes(result, 1, 8));
    // Stops a search that never runs dry: a third find ends the test instead of looping on.
    ASSERT_LE(found.size(), 2U);
    // Blanked before each further search, since one that finds nothing leaves the result alone and
    // the previous name would keep the loop going.
    result = blanks();
    f.utility.fcb_find_next(block, result);
  }

  // DOS may return the files in either order, so only the set of names is compared.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"ARROW   ", "CROSS   "}));
  EXPECT_EQ(bytes(result, 0, 34), std::string(34, ' ')) << "nothing found writes nothing";
}

TEST(FcbSearch, TheTransferAreaIsTheCallersAgainAfterEachCall) {
  ScriptedUtility f;
  file_list_testing::write_cursor_files(f.pc, "", {"ARROW.M", "CROSS.M"});
  // At 64 bytes this area differs in size from the 34-byte result, so the size check below can
  // tell the two apart.
  std::array<std::uint8_t, 64> own_area{};
  f.pc.machine.dos.set_disk_transfer_address(own_area);
  Block block = search_for(3, "????????M  ");
  Result result = blanks();

  f.utility.fcb_find_first(block, result);
  EXPECT_EQ(f.pc.machine.dos.disk_transfer_address().data(), own_area.data());
  EXPECT_EQ(f.pc.machine.dos.disk_transfer_address().size(), own_area.size());
  result = blanks();
  f.utility.fcb_find_next(block, result);
  EXPECT_EQ(f.pc.machine.dos.disk_transfer_address().data(), own_area.data());

  EXPECT_NE(bytes(result, 1, 8), "        ") << "the second file lands in the result";
  EXPECT_EQ(own_area, (std::array<std::uint8_t, 64>{})) << "nothing lands in the caller's area";
}

TEST(FcbSearch, ADriveWithoutFolderOrAShortBlockFindsNothing) {
  struct Case {
    const char* name;
    std::uint8_t drive_number;
    std::size_t block_size;
  };
  // Each case has one thing wrong. Number 26 is Z:, 35 lies past the 26 letters, and the 12-byte
  // block has a good drive but ends right after the extension (1 + 11 bytes).
  const Case cases[] = {
      {"drive Z: is not mapped", 26, pc::fcb_size},
      {"a number beyond the letters", 35, pc::fcb_size},
      {"a block shorter than a file control block", 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUtility f;
    file_list_testing::write_cursor_files(f.pc, "", {"ARROW.M"});
    Block block = search_for(c.drive_number, "????????M  ");
    Result result = blanks();

    f.utility.fcb_find_first(std::span<std::uint8_t>(block).first(c.block_size), result);

    EXPECT_EQ(bytes(result, 0, 34), std::string(34, ' '));
  }
}

}  // namespace
