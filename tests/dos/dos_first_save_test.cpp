// Saving a cursor file, as the editor does (open for random access, write record 1, close), is
// whole or absent: a process killed at any point of a save, or a disk that fills up during one,
// leaves no empty or partial file, and the temporaries of ended processes go away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dos/child_process.h"
#include "dos/dos_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using dos_testing::DosDrive;
using pc::OpenMode;
namespace error = pc::error;

constexpr int record_length = 68;
using Record = std::array<std::uint8_t, record_length>;

Record record_of(char fill) {
  Record record{};
  record.fill(static_cast<std::uint8_t>(fill));
  return record;
}

char fill_of(int save_number) {
  return static_cast<char>('A' + save_number % 26);
}

int save(pc::Dos& dos, const std::string& dos_path, const Record& record) {
  if (int opened = dos.open_file(1, dos_path, OpenMode::random, record_length); opened != 0) {
    return opened;
  }
  const int written = dos.write_record(1, 1, record);
  const int closed = dos.close_file(1);
  return written != 0 ? written : closed;
}

std::vector<std::string> host_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_temporary(const std::string& host_name) {
  return host_name.starts_with('.');
}

// The ways a save is repeated until the process is killed.
enum class Saves : std::uint8_t {
  new_names,      // every save a first save, under a name of its own
  over_one_file,  // every save over the same file
};

struct KillCase {
  std::string name;
  Saves saves = Saves::new_names;
};

void PrintTo(const KillCase& c, std::ostream* out) {
  *out << c.name;
}

class KilledDuringSaves : public DosDrive, public ::testing::WithParamInterface<KillCase> {
 protected:
  static std::string name_of(Saves saves, int save_number) {
    if (saves == Saves::over_one_file) {
      return "SAME.M";
    }
    std::string digits = std::to_string(save_number);
    return std::string("S").append(7 - digits.size(), '0') + digits + ".M";
  }

  // Saves until killed; a save that fails ends the child with its error number.
  int save_until_killed(Saves saves, int first_number) {
    for (int number = first_number;; ++number) {
      if (int failed = save(dos, "C:\\" + name_of(saves, number), record_of(fill_of(number)))) {
        return failed;
      }
    }
  }

  // Every visible file holds one whole record of one fill; a new name holds its own fill.
  void expect_whole_files(Saves saves) {
    for (const std::string& name : host_names(drive_folder)) {
      if (is_temporary(name)) {
        continue;
      }
      SCOPED_TRACE(name);
      const std::string content = read(name);
      ASSERT_EQ(content.size(), std::size_t{record_length}) << "an empty or partial file";
      EXPECT_EQ(content, std::string(record_length, content[0]));
      if (saves == Saves::new_names) {
        EXPECT_EQ(content[0], fill_of(std::stoi(name.substr(1, 7))));
      }
    }
  }

  std::size_t temporaries() const {
    const std::vector<std::string> names = host_names(drive_folder);
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), is_temporary));
  }
};

TEST_P(KilledDuringSaves, LeaveWholeFilesOnly) {
  const Saves saves = GetParam().saves;
  if (saves == Saves::over_one_file) {
    write("SAME.M", std::string(record_length, fill_of(0)));
  }
  std::mt19937 random(20240613U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same points each run
  std::uniform_int_distribution<int> delay_us(0, 6000);
  constexpr int kills = 40;
  constexpr int saves_per_child = 100000;  // save numbers keep to the seven digits of a name
  std::size_t temporaries_left = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const dos_testing::ChildEnd end = dos_testing::kill_child_after(
        std::chrono::microseconds(delay_us(random)),
        [&] { return save_until_killed(saves, kill * saves_per_child); });
    ASSERT_TRUE(end.killed) << "a save failed with error " << end.status;
    expect_whole_files(saves);
    temporaries_left += temporaries();
  }
  if (saves == Saves::new_names) {
    EXPECT_EQ(temporaries_left, 0U) << "a first save leaves no temporary, wherever it is stopped";
  }
  // Whatever an overwrite stopped midway left behind goes when the drive is mapped again.
  pc::Dos again;
  ASSERT_EQ(again.map_drive('C', drive_folder), 0);
  EXPECT_EQ(temporaries(), 0U);
  expect_whole_files(saves);
}

INSTANTIATE_TEST_SUITE_P(Table, KilledDuringSaves,
                         ::testing::Values(KillCase{"FirstSavesOfNewNames", Saves::new_names},
                                           KillCase{"SavesOverOneFile", Saves::over_one_file}),
                         [](const auto& info) { return info.param.name; });

// A disk that fills up during a save: the host's file size limit stands for it.
struct FullDiskCase {
  std::string name;
  std::optional<std::size_t> old_size_bytes;  // no file before the save when empty
  rlim_t limit_bytes = 0;
  int record_number = 1;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
  *out << c.name;
}

class FullDisk : public DosDrive, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, LeavesNoFileAndNoTemporaryAndKeepsTheOldContent) {
  const FullDiskCase& c = GetParam();
  const std::string old_content = c.old_size_bytes ? std::string(*c.old_size_bytes, 'o') : "";
  if (c.old_size_bytes) {
    write("FULL.M", old_content);
  }
  const dos_testing::ChildEnd end = dos_testing::run_in_child([&] {
    const rlimit limit{c.limit_bytes, c.limit_bytes};
    ::signal(SIGXFSZ, SIG_IGN);  // NOLINT(cert-err33-c): the write then fails with its error
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
        dos.open_file(1, "C:\\FULL.M", OpenMode::random, record_length) != 0) {
      return 1;
    }
    const int written = dos.write_record(1, c.record_number, record_of('n'));
    dos.close_all();  // as the editor's disk error handler does
    return written;
  });
  EXPECT_FALSE(end.killed);
  EXPECT_EQ(end.status, error::disk_full);
  const std::vector<std::string> expected_names =
      c.old_size_bytes ? std::vector<std::string>{"FULL.M"} : std::vector<std::string>{};
  EXPECT_EQ(host_names(drive_folder), expected_names);
  if (c.old_size_bytes) {
    EXPECT_TRUE(read("FULL.M") == old_content) << "the old content changed";
  }
}

constexpr std::size_t large_file_bytes = std::size_t{2} << 20;

INSTANTIATE_TEST_SUITE_P(
    Table, FullDisk,
    ::testing::Values(FullDiskCase{"NewFile", std::nullopt, 16, 1},
                      FullDiskCase{"NewFileThirdRecord", std::nullopt, 100, 3},
                      FullDiskCase{"SmallFileGrowing", 68, 100, 2},
                      FullDiskCase{"LargeFileGrowing", large_file_bytes, large_file_bytes + 10,
                                   static_cast<int>(large_file_bytes / record_length) + 1}),
    [](const auto& info) { return info.param.name; });

// A file opened for random access and closed unwritten exists afterwards, empty, as DOS
// creates it at the open; a file whose only write failed does not.
TEST_F(DosDrive, UnwrittenNewFileIsCreatedEmptyAtCloseAndAFailedOneNever) {
  ASSERT_EQ(dos.open_file(1, "C:\\EMPTY.M", OpenMode::random, record_length), 0);
  Record record = record_of('?');
  ASSERT_EQ(dos.read_record(1, 1, record), 0);
  EXPECT_EQ(record, record_of('\0'));
  EXPECT_EQ(dos.close_file(1), 0);
  EXPECT_EQ(std::filesystem::file_size(in_drive("EMPTY.M")), 0U);

  ASSERT_EQ(dos.open_file(2, "C:\\FAILED.M", OpenMode::random, record_length), 0);
  set_mode(drive_folder, 0555);
  EXPECT_EQ(dos.write_record(2, 1, record_of('w')), error::permission_denied);
  set_mode(drive_folder, 0755);
  dos.close_all();
  EXPECT_EQ(host_names(drive_folder), (std::vector<std::string>{"EMPTY.M"}));
}

// Temporaries of this program in a drive's folder, left by processes that have ended, are removed
// when the drive is mapped and before the first save into their folder; nothing else is touched.
TEST_F(DosDrive, StaleTemporariesGoWhenTheDriveIsMappedOrItsFolderWritten) {
  const std::string ended = std::to_string(dos_testing::ended_process());
  const std::string running = std::to_string(::getpid());
  folder("SUB");
  const std::vector<std::string> kept = {".qvdos-write-" + running + "-7", ".qvdos-write-notes",
                                         ".qvdos-write-" + ended, "KEEP.M"};
  for (const std::string& prefix : {std::string(), std::string("SUB/")}) {
    for (const std::string& name : kept) {
      write(prefix + name, "kept");
    }
    std::string stale = prefix;
    stale.append(".qvdos-write-").append(ended);
    write(stale + "-1", "stale");
    write(stale + "-22", "stale");
  }
  write("SUB/OLD.M", std::string(record_length, 'o'));
  std::vector<std::string> expected = kept;
  expected.emplace_back("SUB");
  std::sort(expected.begin(), expected.end());

  pc::Dos mapped;
  ASSERT_EQ(mapped.map_drive('D', drive_folder), 0);
  EXPECT_EQ(host_names(drive_folder), expected);
  EXPECT_EQ(host_names(in_drive("SUB")).size(), kept.size() + 3);
  ASSERT_EQ(save(mapped, "D:\\SUB\\OLD.M", record_of('n')), 0);
  expected = kept;
  expected.emplace_back("OLD.M");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(host_names(in_drive("SUB")), expected);
}

}  // namespace
