// Reading a host folder's names: every name once, in a few calls however many there are.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "pc/dos/folder_reader.h"
#include "pc/dos/unique_fd.h"
#include "support/temp_folder.h"

namespace {

using pc::dos_storage::FolderName;
using pc::dos_storage::FolderReader;
using pc::dos_storage::UniqueFd;

// Names of every length a DOS name has and beyond, so that the host's records differ in size.
std::set<std::string> fill(const std::filesystem::path& folder, int count) {
  std::set<std::string> names{".", ".."};
  for (int number = 0; number < count; ++number) {
    std::string name = "F" + std::to_string(number) + std::string(number % 9, 'x') + ".M";
    if (std::FILE* file = std::fopen((folder / name).c_str(), "wb"); file != nullptr) {
      std::fclose(file);
      names.insert(name);
    }
  }
  ::mkdir((folder / "SUB").c_str(), 0755);
  names.insert("SUB");
  return names;
}

struct ReadCase {
  int files;
  std::size_t most_calls;  // the names' pieces and the call that finds the end
};

TEST(FolderReader, GivesEveryNameOnceInAFewCalls) {
  for (const ReadCase& c : {ReadCase{0, 2}, ReadCase{100, 2}, ReadCase{30000, 4}}) {
    SCOPED_TRACE(c.files);
    testing_support::TempFolder folder;
    const std::set<std::string> expected = fill(folder.path(), c.files);
    UniqueFd folder_fd(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder_fd.valid());

    FolderReader reader(folder_fd.get());
    ASSERT_TRUE(reader.valid());
    std::multiset<std::string> read;
    bool sub_is_folder = false;
    for (FolderName item = reader.next(); item.name != nullptr; item = reader.next()) {
      read.emplace(item.name);
      sub_is_folder = sub_is_folder || (std::string(item.name) == "SUB" &&
                                        (item.type == DT_DIR || item.type == DT_UNKNOWN));
    }

    EXPECT_EQ(std::set<std::string>(read.begin(), read.end()), expected);
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(sub_is_folder);
    EXPECT_LE(reader.host_calls(), c.most_calls);
    EXPECT_EQ(reader.next().name, nullptr);  // and stays at the end
  }
}

TEST(FolderReader, NothingToReadWhereTheFolderCannotBeOpened) {
  testing_support::TempFolder folder;
  UniqueFd file_fd(::open(folder.write_text("PLAIN.M", "x").c_str(), O_RDONLY | O_CLOEXEC));
  FolderReader reader(file_fd.get());
  EXPECT_FALSE(reader.valid());
  EXPECT_EQ(reader.next().name, nullptr);
}

}  // namespace
