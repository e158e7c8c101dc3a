// The search by file control block, with its results at the disk transfer address.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"

namespace {

using dos_testing::DosDrive;
using Fcb = std::array<std::uint8_t, pc::fcb_size>;
// Drives the find-first and find-next calls that take a file control block and checks what they
// write to the disk transfer area. make_fcb builds the pattern block, the fixture points the
// transfer address at its result array, and name_in reads the found name back from there. A search
// begins with find_first_fcb, and find_next_fcb carries it on from the same block or a copy of it.
constexpr std::uint8_t nothing_found = 0xFF;
constexpr std::size_t result_size = 34;  // what the program sets aside: 33 bytes and one more

// The name takes bytes 1 to 8 and the extension 9 to 11, so name8 and ext3 must come blank-filled
// to exactly 8 and 3 characters: the copies check no length, and a shorter text leaves zero bytes
// where blanks belong.
Fcb make_fcb(std::uint8_t drive_number, const std::string& name8, const std::string& ext3) {
  Fcb fcb{};
  fcb[0] = drive_number;
  std::copy(name8.begin(), name8.end(), fcb.begin() + 1);
  std::copy(ext3.begin(), ext3.end(), fcb.begin() + 9);
  return fcb;
}

std::string name_in(const std::array<std::uint8_t, result_size>& result) {
  return {result.begin() + 1, result.begin() + 12};
}

// count must be at most 4, as a shift by 32 bits or more is undefined for this type. Bytes 0x2C,
// 0x01, 0, 0 give 44 + 256 = 300.
std::uint32_t little_endian(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  }
  return value;
}

class FcbSearch : public DosDrive {
 protected:
  FcbSearch() { dos.set_disk_transfer_address(result); }

  // Every name (8 + 3, blank-filled) the search returns, in order.
  std::vector<std::string> search_all(Fcb& fcb) {
    std::vector<std::string> names;
    result.fill(' ');
    std::uint8_t status = dos.find_first_fcb(fcb);
    // The cap ends the loop if a search would go on for ever; status is then still 0, so the check
    // after the loop fails.
    while (status == 0 && names.size() < 10000) {
      EXPECT_EQ(result[33], ' ') << "written past the 33 bytes";
      names.push_back(name_in(result));
      result.fill(' ');
      status = dos.find_next_fcb(fcb);
    }
    EXPECT_EQ(status, nothing_found);
    EXPECT_TRUE(std::all_of(result.begin(), result.end(), [](std::uint8_t b) { return b == ' '; }))
        << "nothing is written when nothing more is found";
    return names;
  }

  std::array<std::uint8_t, result_size> result{};
};

std::string fcb_form(const std::string& name, const std::string& ext) {
  std::string text = name;
  text.resize(8, ' ');
  std::string padded_ext = ext;
  padded_ext.resize(3, ' ');
  return text + padded_ext;
}

// Whatever order the host folder keeps, DOS hands out its files in the order of their 8 + 3
// names, blank-filled: AB before AB! before ABC.
TEST_F(FcbSearch, FindsEveryMatchOfAFolderOfManyFilesInNameOrder) {
  std::set<std::string> expected;
  // Counting down from F1229 to F1000 creates the files in the reverse of the expected order, so a
  // search that kept the order of creation would fail.
  for (int i = 229; i >= 0; --i) {
    const std::string name = std::string("F").append(std::to_string(1000 + i));
    write(name + ".M", "x");
    expected.insert(fcb_form(name, "M"));
  }
  for (const char* name : {"ARROW", "AB", "AB!", "ABC", "A$"}) {
    write(std::string(name) + ".M", "x");
    expected.insert(fcb_form(name, "M"));
  }
  write("beta.m", "beta");
  write("Mixed.M", "mixed");
  expected.insert({fcb_form("BETA", "M"), fcb_form("MIXED", "M")});
  for (const char* other : {"longfilename.m", "ARROW.MM", "ARROW.TXT", "NOEXT", "A.M.M", "X Y.M"}) {
    write(other, "not listed");
  }
  // DIR.M and OUT.M are not added to expected: a folder is no match here, nor is the link to
  // SECRET.M, while the link to ARROW.M is found under its own name.
  folder("DIR.M");
  link("OUT.M", around.path() / "SECRET.M");
  link("IN.M", "ARROW.M");
  expected.insert(fcb_form("IN", "M"));

  Fcb fcb = make_fcb(3, "????????", "M  ");
  const std::vector<std::string> names = search_all(fcb);
  // A set of blank-filled names iterates in byte order: the order DOS must keep.
  EXPECT_EQ(names, std::vector<std::string>(expected.begin(), expected.end()));
  // Sorting by host name would get this pair wrong: in AB.M and AB!.M the ! (0x21) comes before
  // the dot (0x2E), but the blank (0x20) that pads AB comes before the !.
  EXPECT_LT(std::find(names.begin(), names.end(), fcb_form("AB", "M")),
            std::find(names.begin(), names.end(), fcb_form("AB!", "M")));
}

// A search of a folder holding more than one listing keeps: every file once and in order, each
// listing of the folder twice as long as the one before; the folders and the names of other
// extensions among them cost nothing, and a file removed before its turn is passed over. A
// listing reads the host folder again only when it has changed since the last read.
TEST_F(FcbSearch, ALongSearchListsTheFolderAFewTimesAndKeepsItsOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 1500; ++i) {
    const std::string name = std::string("N").append(std::to_string(10000 + i));
    if (i % 3 == 0) {
      folder(name + ".M");
    } else if (i % 3 == 1) {
      write(name + ".M", "x");
      expected.push_back(fcb_form(name, "M"));
    } else {
      write(name + ".TXT", "x");
    }
  }
  write("n10301.m", "a second case of one name: one entry");
  const std::uint64_t reads_before = dos.folder_reads();
  Fcb fcb = make_fcb(0, "????????", "M  ");
  result.fill(' ');
  ASSERT_EQ(dos.find_first_fcb(fcb), 0);
  EXPECT_EQ(dos.folder_reads() - reads_before, 1U);
  std::vector<std::string> names{name_in(result)};
  std::filesystem::remove(in_drive("N10007.M"));  // listed, not yet handed out
  expected.erase(std::find(expected.begin(), expected.end(), fcb_form("N10007", "M")));
  for (result.fill(' '); dos.find_next_fcb(fcb) == 0; result.fill(' ')) {
    names.push_back(name_in(result));
  }
  EXPECT_EQ(names, expected);
  // 1,000 entries of extension M: listings of 256, 512 and 1,024 of them, the last from the names
  // the second read after the removal.
  EXPECT_EQ(dos.folder_reads() - reads_before,
            testing_support::on_local_file_system(drive_folder) ? 2U : 3U);
}

struct PatternCase {
  std::string name8;
  std::string ext3;
  std::set<std::string> found;
};

TEST_F(FcbSearch, PatternsWithQuestionMarks) {
  for (const char* file : {"ARROW.M", "ARROW.MM", "ARROW.TXT", "NOEXT", "AB.M", "ABC.M"}) {
    write(file, "x");
  }
  folder("FOLDER");
  const std::vector<PatternCase> cases = {
      {"ARROW   ", "M  ", {fcb_form("ARROW", "M")}},
      {"arrow   ", "m  ", {fcb_form("ARROW", "M")}},
      {"ARROW   ",
       "???",
       {fcb_form("ARROW", "M"), fcb_form("ARROW", "MM"), fcb_form("ARROW", "TXT")}},
      {"????????", "   ", {fcb_form("NOEXT", "")}},
      {"AB??????", "M  ", {fcb_form("AB", "M"), fcb_form("ABC", "M")}},
      {"AB      ", "M  ", {fcb_form("AB", "M")}},
      {"????????", "X  ", {}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE("pattern \"" + c.name8 + "." + c.ext3 + "\"");
    Fcb fcb = make_fcb(0, c.name8, c.ext3);
    const std::vector<std::string> names = search_all(fcb);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.found);
    // The set above hides duplicates; comparing the counts shows a file returned twice.
    EXPECT_EQ(names.size(), c.found.size());
  }
}

TEST_F(FcbSearch, DriveNumberChoosesTheDrive) {
  write("ARROW.M", "x");
  // 0 stands for the current drive and 3 for C:, counting from A as 1. The lower-case letter gives
  // 99 - 65 + 1 = 35, which is past Z at 26.
  const std::vector<std::pair<std::uint8_t, bool>> cases = {
      {0, true},
      {3, true},
      {1, false},
      {4, false},
      {26, false},
      {27, false},
      {static_cast<std::uint8_t>('c' - 'A' + 1), false},
      {255, false},
  };
  for (const auto& [drive_number, finds] : cases) {
    SCOPED_TRACE("drive number " + std::to_string(drive_number));
    Fcb fcb = make_fcb(drive_number, "????????", "M  ");
    result.fill(' ');
    EXPECT_EQ(dos.find_first_fcb(fcb), finds ? 0 : nothing_found);
    EXPECT_EQ(result[0], finds ? 3 : ' ');
  }
}

TEST_F(FcbSearch, DirectoryEntryFields) {
  write("ARROW.M", std::string(300, 'x'));
  write("RO.M", "ro");
  set_mode(in_drive("RO.M"), 0444);
  std::tm local{};
  local.tm_year = 1995 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 30;
  // A negative value lets mktime work out whether summer time applies, so the file's local time is
  // 13:45:30 in whatever zone the host uses.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const std::array<timespec, 2> times = {timespec{when, 0}, timespec{when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, in_drive("ARROW.M").c_str(), times.data(), 0), 0);

  Fcb fcb = make_fcb(0, "ARROW   ", "M  ");
  ASSERT_EQ(dos.find_first_fcb(fcb), 0);
  // Skips the drive byte, so the offsets below count from the start of the directory entry. The
  // second search writes to the same place.
  const std::uint8_t* entry = result.data() + 1;
  EXPECT_EQ(name_in(result), "ARROW   M  ");
  EXPECT_EQ(entry[11], 0x20);
  // Time packs hours, minutes and halved seconds: 30 seconds become 15, for 28079 in all. The date
  // below counts years from 1980, so 1995 is 15, and months from 1, so tm_mon 5 becomes 6.
  EXPECT_EQ(little_endian(entry + 22, 2), (13U << 11) | (45U << 5) | 15U);
  EXPECT_EQ(little_endian(entry + 24, 2), (15U << 9) | (6U << 5) | 15U);
  EXPECT_EQ(little_endian(entry + 28, 4), 300U);

  Fcb read_only = make_fcb(0, "RO      ", "M  ");
  ASSERT_EQ(dos.find_first_fcb(read_only), 0);
  EXPECT_EQ(entry[11], 0x21);
  EXPECT_EQ(little_endian(entry + 28, 4), 2U);
}

struct SpellingsCase {
  std::vector<std::string> spellings;  // each file as long as its place in the list, plus one
  std::size_t chosen;                  // the one the search hands out
};

// Host names that differ only in case are one entry, the first of them in name order, whatever
// the order the host lists them in and however many files a listing gathers: its size is the one
// the search hands out.
TEST_F(FcbSearch, OfManySpellingsOfANameTheFirstInNameOrderIsTheEntry) {
  const std::vector<SpellingsCase> cases = {
      {{"dup.m", "Dup.M", "dUp.m"}, 1},
      {{"dup.m", "DUP.M", "Dup.M"}, 1},
      {{"dUP.M", "dup.m", "DuP.m", "duP.M"}, 2},
  };
  for (const std::size_t others : {std::size_t{0}, std::size_t{700}}) {
    for (std::size_t i = 0; i < others; ++i) {
      // After DUP: the first listing gathers more than twice what it keeps.
      write("Z" + std::to_string(10000 + i) + ".M", "z");
    }
    for (const SpellingsCase& c : cases) {
      SCOPED_TRACE(c.spellings[c.chosen] + " after " + std::to_string(others));
      for (std::size_t i = 0; i < c.spellings.size(); ++i) {
        write(c.spellings[i], std::string(i + 1, 'x'));
      }
      Fcb fcb = make_fcb(0, "????????", "M  ");
      std::vector<std::uint32_t> sizes;
      result.fill(' ');
      for (std::uint8_t status = dos.find_first_fcb(fcb); status == 0;
           status = dos.find_next_fcb(fcb)) {
        if (name_in(result) == "DUP     M  ") {
          sizes.push_back(little_endian(result.data() + 1 + 28, 4));
        }
      }
      EXPECT_EQ(sizes, std::vector<std::uint32_t>{static_cast<std::uint32_t>(c.chosen + 1)});
      for (const std::string& name : c.spellings) {
        std::filesystem::remove(in_drive(name));
      }
    }
  }
}

TEST_F(FcbSearch, EachBlockKeepsItsOwnPlace) {
  for (const char* file : {"A.M", "B.M", "C.M", "D.TXT", "E.TXT"}) {
    write(file, "x");
  }
  Fcb m_files = make_fcb(0, "????????", "M  ");
  Fcb txt_files = make_fcb(0, "????????", "TXT");
  std::set<std::string> m_found;
  std::set<std::string> txt_found;
  ASSERT_EQ(dos.find_first_fcb(m_files), 0);
  m_found.insert(name_in(result));
  // Starting this search between two steps of the other would lose the first one's place if the
  // DOS layer kept a single position.
  ASSERT_EQ(dos.find_first_fcb(txt_files), 0);
  txt_found.insert(name_in(result));
  // A copy of a block carries the search on as the block itself would.
  Fcb m_copy = m_files;
  ASSERT_EQ(dos.find_next_fcb(m_copy), 0);
  m_found.insert(name_in(result));
  ASSERT_EQ(dos.find_next_fcb(txt_files), 0);
  txt_found.insert(name_in(result));
  ASSERT_EQ(dos.find_next_fcb(m_copy), 0);
  m_found.insert(name_in(result));
  EXPECT_EQ(dos.find_next_fcb(m_copy), nothing_found);
  EXPECT_EQ(dos.find_next_fcb(txt_files), nothing_found);
  EXPECT_EQ(m_found,
            (std::set<std::string>{fcb_form("A", "M"), fcb_form("B", "M"), fcb_form("C", "M")}));
  EXPECT_EQ(txt_found, (std::set<std::string>{fcb_form("D", "TXT"), fcb_form("E", "TXT")}));

  Fcb never_started = make_fcb(0, "????????", "M  ");
  result.fill(' ');
  EXPECT_EQ(dos.find_next_fcb(never_started), nothing_found);
  EXPECT_EQ(result[0], ' ');
}

TEST_F(FcbSearch, SearchesTheCurrentDirectoryOfTheDrive) {
  write("TOP.M", "x");
  write("SUB/INNER.M", "x");
  ASSERT_EQ(dos.change_directory("C:\\SUB"), 0);
  Fcb fcb = make_fcb(3, "????????", "M  ");
  ASSERT_EQ(dos.find_first_fcb(fcb), 0);
  EXPECT_EQ(name_in(result), fcb_form("INNER", "M"));
  // A later change of directory does not move a search under way.
  write("SUB/LATER.M", "x");
  ASSERT_EQ(dos.change_directory("C:\\"), 0);
  // TOP.M here would mean the search had moved to the new directory, LATER.M that the folder had
  // been listed again.
  EXPECT_EQ(dos.find_next_fcb(fcb), nothing_found);
}

TEST_F(FcbSearch, SmallTransferAreaIsNeverOverrun) {
  write("ARROW.M", "x");
  std::array<std::uint8_t, 40> area{};
  area.fill(0xEE);
  // Ten bytes hold the drive number and nine characters of the name, up to the M; the other 30
  // must keep 0xEE. The search still reports success, as it does below with an empty area.
  dos.set_disk_transfer_address(std::span<std::uint8_t>(area).first(10));
  EXPECT_EQ(dos.disk_transfer_address().size(), 10U);
  Fcb fcb = make_fcb(0, "????????", "M  ");
  EXPECT_EQ(dos.find_first_fcb(fcb), 0);
  EXPECT_EQ(std::string(area.begin() + 1, area.begin() + 10), "ARROW   M");
  EXPECT_TRUE(std::all_of(area.begin() + 10, area.end(), [](std::uint8_t b) { return b == 0xEE; }));
  dos.set_disk_transfer_address({});
  Fcb again = make_fcb(0, "????????", "M  ");
  EXPECT_EQ(dos.find_first_fcb(again), 0);
}

}  // namespace
