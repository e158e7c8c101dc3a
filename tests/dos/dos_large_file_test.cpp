// A record written into a large file changes its bytes and nothing else: a sparse file stays
// sparse, and its length and every other byte stay as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

#include "dos/dos_fixture.h"

namespace {

using dos_testing::DosDrive;

constexpr int record_length = 68;
// The operand is off_t before the shift because 2 << 30 is 2147483648, one more than a 32-bit int
// can hold.
constexpr off_t sparse_size_bytes = off_t{2} << 30;
// A ceiling of 1 MiB leaves the file system room to allocate whole blocks around the two written
// records, yet lies far below the 2 GiB that a filled hole would take.
constexpr off_t most_allocated_bytes = off_t{1} << 20;

std::string bytes_at(const std::filesystem::path& file, off_t offset, std::size_t count) {
  std::string bytes(count, '?');
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t read = ::pread(fd, bytes.data(), count, offset);
  ::close(fd);
  // pread returns fewer bytes than asked at the end of the file, and the string shrinks to match.
  // A comparison with the result therefore also checks where the file ends; a failed read gives an
  // empty string.
  bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
  return bytes;
}

TEST_F(DosDrive, RecordWritesKeepASparseFileSparse) {
  write("HUGE.M", std::string(record_length, 'o'));
  ASSERT_EQ(::truncate(in_drive("HUGE.M").c_str(), sparse_size_bytes), 0);
  const std::array<std::uint8_t, 3> start = {'n', 'e', 'w'};
  const std::array<std::uint8_t, 3> middle = {'m', 'i', 'd'};
  constexpr int middle_record = 10000000;  // far into the hole
  ASSERT_EQ(dos.open_file(1, "C:\\HUGE.M", pc::OpenMode::random, record_length), 0);
  ASSERT_EQ(dos.write_record(1, 1, start), 0);
  ASSERT_EQ(dos.write_record(1, middle_record, middle), 0);
  std::array<std::uint8_t, 3> read_back{};
  ASSERT_EQ(dos.read_record(1, middle_record, read_back), 0);
  EXPECT_EQ(read_back, middle);
  ASSERT_EQ(dos.close_file(1), 0);

  struct stat info {};
  ASSERT_EQ(::stat(in_drive("HUGE.M").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, sparse_size_bytes);
  // st_blocks counts units of 512 bytes, whatever the block size of the file system.
  EXPECT_LT(info.st_blocks * 512, most_allocated_bytes) << "the hole was written out";
  // Three bytes are written into a record of 68, so 65 zeros must follow. In record 1 these
  // replace the 'o's put there at the start, which shows that the whole record is rewritten, not
  // just its first bytes.
  const std::string zeros(record_length - 3, '\0');
  EXPECT_EQ(bytes_at(in_drive("HUGE.M"), 0, record_length + 1), "new" + zeros + '\0');
  // Records count from 1, so record 10000000 starts at 9999999 * 68 = 679999932. The read takes
  // one more byte on either side to catch a write that spills over.
  const off_t middle_offset = off_t{middle_record - 1} * record_length;
  EXPECT_EQ(bytes_at(in_drive("HUGE.M"), middle_offset - 1, record_length + 2),
            '\0' + std::string("mid") + zeros + '\0');
  // Four bytes are asked for two bytes before the end; getting exactly two back shows that the
  // file has not grown.
  EXPECT_EQ(bytes_at(in_drive("HUGE.M"), sparse_size_bytes - 2, 4), std::string(2, '\0'));
}

}  // namespace
