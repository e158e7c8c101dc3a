// qvmouse over a folder of 50,000 cursor files: the whole run reads the folder once, when the
// drive is mapped. Those names serve the clean-up of temporaries, start-up's look-up of its form
// library (whose ten letters would be 1,024 host names to try) and its listing of kept shapes,
// the F1 list, and the look-ups of F10 and a save, for as long as the folder does not change.
// Counted by the drive layer; nothing is timed here (bench/ does that).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using pc::Key;
using pc::KeyName;

constexpr int file_count = 50000;

std::vector<Key> keys(std::initializer_list<KeyName> names) {
  std::vector<Key> result;
  for (KeyName name : names) {
    result.push_back(Key::of(name));
  }
  return result;
}

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> result;
  for (char c : text) {
    result.push_back(Key::character(static_cast<std::uint8_t>(c)));
  }
  return result;
}

std::vector<Key> operator+(std::vector<Key> first, const std::vector<Key>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Whether the temporary folder's disk has room for the files: inodes, and a few megabytes.
bool room_for_the_files(const std::filesystem::path& folder) {
  struct statvfs disk {};
  constexpr unsigned long long needed_bytes = 64ULL << 20;
  return ::statvfs(folder.c_str(), &disk) == 0 && disk.f_favail > 2ULL * file_count &&
         static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize > needed_bytes;
}

class LargeFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_folder = std::make_unique<testing_support::TempFolder>();
    if (!room_for_the_files(shared_folder->path())) {
      return;
    }
    for (int number = 1; number <= file_count; ++number) {
      char name[16];
      std::snprintf(name, sizeof name, "C%05d.M", number);
      const int fd = ::openat(AT_FDCWD, (shared_folder->path() / name).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) {
        return;
      }
      ::close(fd);
    }
    files_made = true;
  }
  static void TearDownTestSuite() { shared_folder.reset(); }

  static std::unique_ptr<testing_support::TempFolder> shared_folder;
  static bool files_made;
};

std::unique_ptr<testing_support::TempFolder> LargeFolder::shared_folder;
bool LargeFolder::files_made = false;

struct OperationCase {
  std::string name;
  std::vector<Key> keys;
  std::string shown;  // on the screen where the keys run out
};

TEST_F(LargeFolder, OneReadOfTheFolderServesTheWholeRun) {
  if (!files_made) {
    GTEST_SKIP() << "no room for " << file_count << " files in " << shared_folder->path();
  }
  if (!testing_support::on_local_file_system(shared_folder->path())) {
    GTEST_SKIP() << "names are read again for every use on the file system of "
                 << shared_folder->path();
  }
  const std::vector<Key> edit = keys({KeyName::tab}) + typed("C00001") + keys({KeyName::f10});
  const std::vector<Key> clear_name(8, Key::of(KeyName::backspace));
  const std::vector<OperationCase> cases = {
      {"start-up", {}, "Esc leave"},
      {"F1 list", keys({KeyName::f1}), "ONLY 216 OF THE FILES ARE LISTED"},
      {"F10 editor", edit, "Cursor shape"},
      {"save",
       edit + keys({KeyName::enter, KeyName::enter}) + clear_name + typed("NEWCUR") +
           keys({KeyName::enter}),
       "Cursor shape"},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltInUtility run;
    ASSERT_EQ(run.pc.machine.dos.map_drive('C', shared_folder->path()), 0);
    for (const Key& key : c.keys) {
      run.pc.front_end.script_key(key);
    }

    const mouse_testing::RunOutcome outcome = run.run();

    ASSERT_TRUE(outcome.exhausted) << outcome.status << "\n" << run.pc.screen_text();
    EXPECT_TRUE(mouse_testing::shows(run, c.shown)) << run.pc.screen_text();
    EXPECT_EQ(run.pc.machine.dos.folder_reads(), 1U);
    EXPECT_EQ(run.pc.machine.dos.names_tried(), 0U);
  }
  std::error_code failed;
  EXPECT_TRUE(std::filesystem::remove(shared_folder->path() / "NEWCUR.M", failed)) << "not saved";
}

}  // namespace
