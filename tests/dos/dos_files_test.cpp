// Files by number: opening for reading, random access with 68-byte records, whole-file loads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using dos_testing::DosDrive;
using pc::OpenMode;
namespace error = pc::error;

// Checks file access by number: opening in a mode, reading and writing records, closing, and also
// loading a whole file without a number. The fixture lays out files and folders on the host, and
// tests take permission bits away where they need a refusal. Records count from 1, so record n
// starts at byte (n - 1) * 68. After a successful write the tests close the file before reading it
// back from the host.
constexpr int record_length = 68;
using Record = std::array<std::uint8_t, record_length>;

// Neighbouring bytes differ, so data read from a wrong offset shows up; the letters start over
// after 26, and index 68 from 'a' holds q (68 % 26 = 16).
std::string bytes_of(std::size_t count, char first) {
  std::string text(count, ' ');
  for (std::size_t i = 0; i < count; ++i) {
    text[i] = static_cast<char>(first + static_cast<char>(i % 26));
  }
  return text;
}

Record record_of(char fill) {
  Record record{};
  record.fill(static_cast<std::uint8_t>(fill));
  return record;
}

class Files : public DosDrive {
 protected:
  Files() {
    write("UTIL/ARROW.M", "arrow");
    write("lower.m", bytes_of(100, 'a'));
    write("UNREAD.M", "x");
    folder("LOCKED");
    write("LOCKED/IN.M", "in");
    folder("SHUT");
    write("SHUT/OLD.M", bytes_of(100, 'A'));
    write("RO.M", bytes_of(100, 'A'));
  }

  // Hidden names are included, so a temporary file left by a write would show up. The names are
  // sorted because directory_iterator gives no fixed order.
  std::vector<std::string> folder_names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(in_drive(relative))) {
      names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct OpenCase {
  std::string dos_path;
  int number;
};

TEST_F(Files, OpenForReadingErrors) {
  // 0200 leaves UNREAD.M without read permission and 0600 leaves LOCKED without the search bit;
  // the bits go now, after the constructor has put IN.M inside.
  set_mode(in_drive("UNREAD.M"), 0200);
  set_mode(in_drive("LOCKED"), 0600);
  // The number tells which part failed: a missing last name is file_not_found, a missing folder
  // before it, or a file used as one, path_not_found. The unmapped drive Q: counts as
  // file_not_found here, and the device names NUL and CON are bad names even after a folder or
  // with an extension.
  const std::vector<OpenCase> cases = {
      {"C:\\UTIL\\ARROW.M", 0},
      {"c:util\\arrow.m", 0},
      {"C:\\UTIL\\NONE.M", error::file_not_found},
      {"C:\\NOPE\\ARROW.M", error::path_not_found},
      {"C:\\RO.M\\ARROW.M", error::path_not_found},
      {"Q:ARROW.M", error::file_not_found},
      {"C:\\UTIL\\BAD NAME.M", error::bad_file_name},
      {"C:\\UTIL\\TOOLONGNAME.M", error::bad_file_name},
      {"C:\\UTIL", error::path_file_access_error},
      {"C:\\", error::path_file_access_error},
      {"C:\\UNREAD.M", error::path_file_access_error},
      {"C:\\LOCKED\\IN.M", error::path_file_access_error},
      {"C:\\NUL", error::bad_file_name},
      {"C:\\UTIL\\CON.M", error::bad_file_name},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE("open \"" + c.dos_path + "\"");
    EXPECT_EQ(dos.open_file(1, c.dos_path, OpenMode::input, record_length), c.number);
    // Frees number 1 for the next row; after a successful open it would otherwise answer
    // file_already_open.
    dos.close_all();
    std::vector<std::uint8_t> content;
    EXPECT_EQ(dos.read_whole_file(c.dos_path, 1000, content), c.number);
  }
}

TEST_F(Files, FileNumbersAndModes) {
  Record record{};
  EXPECT_EQ(dos.open_file(0, "C:RO.M", OpenMode::input, record_length), error::bad_file_number);
  EXPECT_EQ(dos.open_file(pc::max_file_number + 1, "C:RO.M", OpenMode::input, record_length),
            error::bad_file_number);
  EXPECT_EQ(dos.read_record(2, 1, record), error::bad_file_number);
  EXPECT_EQ(dos.read_record(99, 1, record), error::bad_file_number);
  EXPECT_EQ(dos.write_record(2, 1, record), error::bad_file_number);
  EXPECT_EQ(dos.close_file(0), error::bad_file_number);
  // This refusal must leave number 2 free, as it is opened further down.
  EXPECT_EQ(dos.open_file(2, "C:LOWER.M", OpenMode::random, 0), error::illegal_function_call);

  ASSERT_EQ(dos.open_file(pc::max_file_number, "C:RO.M", OpenMode::input, record_length), 0);
  ASSERT_EQ(dos.open_file(1, "C:UTIL\\ARROW.M", OpenMode::input, record_length), 0);
  // Number 1 is taken by ARROW.M; the refusal concerns the number, as LOWER.M itself is not open.
  EXPECT_EQ(dos.open_file(1, "C:LOWER.M", OpenMode::input, record_length),
            error::file_already_open);
  EXPECT_EQ(dos.read_record(1, 0, record), error::bad_record_number);
  EXPECT_EQ(dos.write_record(1, 1, record), error::bad_file_mode);

  ASSERT_EQ(dos.open_file(2, "C:LOWER.M", OpenMode::random, record_length), 0);
  const std::array<std::uint8_t, record_length + 1> too_long{};
  // One byte over the record length is refused outright and not cut; shorter data is accepted and
  // zero-filled, as LaterRecordsAndReadBuffers shows.
  EXPECT_EQ(dos.write_record(2, 1, too_long), error::illegal_function_call);
  EXPECT_EQ(dos.write_record(2, 0, record), error::bad_record_number);
  EXPECT_EQ(read("lower.m"), bytes_of(100, 'a'));

  dos.close_all();
  for (int number : {1, 2, pc::max_file_number}) {
    EXPECT_EQ(dos.read_record(number, 1, record), error::bad_file_number) << number;
  }
  EXPECT_EQ(dos.open_file(1, "C:LOWER.M", OpenMode::input, record_length), 0);
  EXPECT_EQ(dos.close_file(1), 0);
  EXPECT_EQ(dos.close_file(1), 0);  // closing a closed file is no error
}

TEST_F(Files, FirstRecordOfShortExactAndLongerFiles) {
  for (std::size_t size : {0U, 10U, 36U, 67U, 68U, 100U}) {
    SCOPED_TRACE("file of " + std::to_string(size) + " bytes");
    const std::string old_content = bytes_of(size, 'A');
    write("CASE.M", old_content);
    ASSERT_EQ(dos.open_file(1, "C:CASE.M", OpenMode::random, record_length), 0);
    // The '?' fill shows any byte the read fails to set: with a file of 10 bytes the record must
    // hold those 10 and then 58 zeros.
    Record record = record_of('?');
    ASSERT_EQ(dos.read_record(1, 1, record), 0);
    std::string expected = old_content.substr(0, record_length);
    expected.resize(record_length, '\0');
    EXPECT_EQ(std::string(record.begin(), record.end()), expected);

    const Record new_record = record_of('n');
    ASSERT_EQ(dos.write_record(1, 1, new_record), 0);
    ASSERT_EQ(dos.read_record(1, 1, record), 0);  // the open file sees the new bytes
    EXPECT_EQ(record, new_record);
    dos.close_all();
    const std::string after = read("CASE.M");
    // Writing record 1 extends a shorter file to 68 bytes and does not shorten a longer one: 10
    // becomes 68, while 100 stays 100 and keeps its last 32 bytes. The min below keeps substr from
    // starting past the end of a short file, which would throw.
    ASSERT_EQ(after.size(), std::max<std::size_t>(size, record_length));
    EXPECT_EQ(after.substr(0, record_length), std::string(record_length, 'n'));
    EXPECT_EQ(after.substr(record_length),
              old_content.substr(std::min<std::size_t>(size, record_length)));
    EXPECT_EQ(folder_names(""), (std::vector<std::string>{"CASE.M", "LOCKED", "RO.M", "SHUT",
                                                          "UNREAD.M", "UTIL", "lower.m"}));
  }
}

TEST_F(Files, LaterRecordsAndReadBuffers) {
  ASSERT_EQ(dos.open_file(3, "C:LOWER.M", OpenMode::random, record_length), 0);
  Record record{};
  ASSERT_EQ(dos.read_record(3, 2, record), 0);  // bytes 68..99, then zeros
  EXPECT_EQ(std::string(record.begin(), record.begin() + 32), bytes_of(100, 'a').substr(68));
  EXPECT_EQ(std::string(record.begin() + 32, record.end()), std::string(36, '\0'));
  std::array<std::uint8_t, 4> small{};
  ASSERT_EQ(dos.read_record(3, 1, small), 0);
  EXPECT_EQ(std::string(small.begin(), small.end()), "abcd");
  const std::array<std::uint8_t, 3> short_data = {'x', 'y', 'z'};
  ASSERT_EQ(dos.write_record(3, 3, short_data), 0);  // written whole: the rest is zeros
  dos.close_all();
  const std::string after = read("lower.m");
  // Record 3 starts at byte 136, beyond the old end at 100, so the 36 bytes between are filled
  // with zeros. The write ends at 3 * 68 = 204 bytes.
  ASSERT_EQ(after.size(), 3U * record_length);
  EXPECT_EQ(after.substr(0, 100), bytes_of(100, 'a'));
  EXPECT_EQ(after.substr(100, 36), std::string(36, '\0'));
  EXPECT_EQ(after.substr(136, 3), "xyz");
  EXPECT_EQ(after.substr(139), std::string(record_length - 3, '\0'));
}

TEST_F(Files, RandomOpenCreatesUpperCaseNamesAndKeepsHostNames) {
  ASSERT_EQ(dos.open_file(1, "c:util\\new.m", OpenMode::random, record_length), 0);
  dos.close_all();
  // A new file gets an upper-case host name even when typed in lower case, and it stays at 0 bytes
  // as no record was written.
  EXPECT_TRUE(std::filesystem::exists(in_drive("UTIL/NEW.M")));
  EXPECT_EQ(std::filesystem::file_size(in_drive("UTIL/NEW.M")), 0U);

  // An existing file keeps its host name and its permissions through a write.
  set_mode(in_drive("lower.m"), 0640);
  ASSERT_EQ(dos.open_file(1, "C:LOWER.M", OpenMode::random, record_length), 0);
  ASSERT_EQ(dos.write_record(1, 1, record_of('w')), 0);
  dos.close_all();
  EXPECT_FALSE(std::filesystem::exists(in_drive("LOWER.M")));
  EXPECT_EQ(read("lower.m").substr(0, 2), "ww");
  struct stat info {};
  ASSERT_EQ(::stat(in_drive("lower.m").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640U);
}

// A new file only: a name that is taken, however written and even by a file made after the open,
// is refused and left as it is.
TEST_F(Files, NewFileOnlyNeverWritesOverAFileThatIsThere) {
  EXPECT_EQ(dos.open_file(1, "C:\\UTIL\\arrow.m", OpenMode::new_file, record_length),
            error::path_file_access_error);
  EXPECT_EQ(read("UTIL/ARROW.M"), "arrow");
  EXPECT_EQ(dos.open_file(1, "C:LOWER.M", OpenMode::new_file, record_length),
            error::path_file_access_error);

  ASSERT_EQ(dos.open_file(1, "C:FRESH.M", OpenMode::new_file, record_length), 0);
  ASSERT_EQ(dos.write_record(1, 1, record_of('n')), 0);
  EXPECT_EQ(dos.close_file(1), 0);
  EXPECT_EQ(read("FRESH.M"), std::string(record_length, 'n'));

  ASSERT_EQ(dos.open_file(1, "C:LATE.M", OpenMode::new_file, record_length), 0);
  // The name was free at the open, so the refusal has to come from a check made at the write.
  write("LATE.M", "made meanwhile");
  EXPECT_NE(dos.write_record(1, 1, record_of('n')), 0);
  dos.close_all();
  EXPECT_EQ(read("LATE.M"), "made meanwhile");
}

TEST_F(Files, ReadOnlyFileIsRefusedAndKeptWhole) {
  set_mode(in_drive("RO.M"), 0444);
  // Random access also means writing, so a file without the write bit is refused at the open,
  // while input mode accepts it.
  EXPECT_EQ(dos.open_file(1, "C:RO.M", OpenMode::random, record_length),
            error::path_file_access_error);
  EXPECT_EQ(dos.open_file(1, "C:RO.M", OpenMode::input, record_length), 0);
  dos.close_all();
  // Made read-only while open: the write is refused and nothing changes.
  set_mode(in_drive("RO.M"), 0644);
  ASSERT_EQ(dos.open_file(1, "C:RO.M", OpenMode::random, record_length), 0);
  set_mode(in_drive("RO.M"), 0444);
  EXPECT_EQ(dos.write_record(1, 1, record_of('w')), error::path_file_access_error);
  EXPECT_EQ(read("RO.M"), bytes_of(100, 'A'));
}

TEST_F(Files, WriteProtectedFolderRefusesNewFilesAndWrites) {
  // Writing needs the folder's write permission even for a file that is itself writable: NEW.M is
  // refused at the open, OLD.M opens and fails at the write. A read-only file gives
  // path_file_access_error instead.
  set_mode(in_drive("SHUT"), 0555);
  EXPECT_EQ(dos.open_file(1, "C:\\SHUT\\NEW.M", OpenMode::random, record_length),
            error::permission_denied);
  ASSERT_EQ(dos.open_file(1, "C:\\SHUT\\OLD.M", OpenMode::random, record_length), 0);
  EXPECT_EQ(dos.write_record(1, 1, record_of('w')), error::permission_denied);
  EXPECT_EQ(read("SHUT/OLD.M"), bytes_of(100, 'A'));
  EXPECT_EQ(folder_names("SHUT"), std::vector<std::string>{"OLD.M"});
  // Once the protection is gone the same open file is written.
  set_mode(in_drive("SHUT"), 0755);
  EXPECT_EQ(dos.write_record(1, 1, record_of('w')), 0);
  dos.close_all();
  EXPECT_EQ(read("SHUT/OLD.M").substr(0, record_length), std::string(record_length, 'w'));
  EXPECT_EQ(read("SHUT/OLD.M").substr(record_length), bytes_of(100, 'A').substr(record_length));
  EXPECT_EQ(folder_names("SHUT"), std::vector<std::string>{"OLD.M"});
}

TEST_F(Files, WholeFileIsCappedAtTheGivenSize) {
  // Starts with bytes in it to show that a read replaces the content and does not append. A file
  // over the cap is not an error: 10 gives the first 10 bytes, 0 gives none.
  std::vector<std::uint8_t> content = {1, 2, 3};
  ASSERT_EQ(dos.read_whole_file("C:\\LOWER.M", 1000, content), 0);
  EXPECT_EQ(std::string(content.begin(), content.end()), bytes_of(100, 'a'));
  ASSERT_EQ(dos.read_whole_file("C:\\LOWER.M", 10, content), 0);
  EXPECT_EQ(std::string(content.begin(), content.end()), bytes_of(10, 'a'));
  ASSERT_EQ(dos.read_whole_file("C:\\LOWER.M", 0, content), 0);
  EXPECT_TRUE(content.empty());
  // The read with cap 0 left content empty; without a byte in it the last check could not show
  // that a failed read clears it.
  content = {1};
  EXPECT_EQ(dos.read_whole_file("C:\\NONE.M", 10, content), error::file_not_found);
  EXPECT_TRUE(content.empty());
}

}  // namespace
