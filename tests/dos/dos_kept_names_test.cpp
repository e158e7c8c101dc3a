// A drive reads a host folder's names once and uses them until the folder changes: the clean-up
// when the drive is mapped, listings, searches and look-ups of long names all come from one read.
// Whatever changes the folder, this process or another, the next use sees the change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dos/child_process.h"
#include "pc/dos/dos.h"
#include "pc/dos/error_numbers.h"
#include "pc/dos/unique_fd.h"
#include "support/temp_folder.h"

namespace {

namespace error = pc::error;
namespace fs = std::filesystem;

constexpr std::size_t entry_stride = 18;  // "ALPHA   .M       " and a blank

// The entries a listing shows, "ALPHA.M" for a file and "SUB/" for a folder, in its order.
std::vector<std::string> listed(pc::Dos& dos, const std::string& pattern) {
  std::vector<std::string> lines;
  std::vector<std::string> entries;
  if (const int number = dos.list_directory(pattern, lines); number != 0) {
    return {"error " + std::to_string(number)};
  }
  for (std::size_t line = 1; line + 1 < lines.size(); ++line) {
    for (std::size_t at = 0; at < lines[line].size(); at += entry_stride) {
      const std::string entry = lines[line].substr(at, entry_stride - 1);
      std::string base = entry.substr(0, 8);
      base.erase(base.find_last_not_of(' ') + 1);
      std::string extension = entry.substr(9, 3);
      extension.erase(extension.find_last_not_of(' ') + 1);
      std::string name = base;
      if (!extension.empty()) {
        name.append(".").append(extension);
      }
      if (entry.ends_with("<DIR>")) {
        name += '/';
      }
      entries.push_back(name);
    }
  }
  return entries;
}

// The host name a DOS path reaches, relative to the drive's folder, or "error N".
std::string reached(const pc::Dos& dos, const fs::path& drive, const std::string& dos_path) {
  fs::path host;
  if (const int number = dos.host_path(dos_path, host); number != 0) {
    return "error " + std::to_string(number);
  }
  return host.lexically_relative(fs::canonical(drive)).string();
}

class KeptNames : public ::testing::Test {
 protected:
  KeptNames() : drive(around.make_folder("DRIVE")) {
    around.write_text("DRIVE/ALPHA.M", "alpha");
    around.write_text("DRIVE/qvmouse.lbr", "lower");
    around.write_text("DRIVE/SUB/BETA.M", "beta");
  }

  testing_support::TempFolder around;
  fs::path drive;
};

TEST_F(KeptNames, OneReadServesTheCleanUpListingsSearchesAndLookUps) {
  if (!testing_support::on_local_file_system(drive)) {
    GTEST_SKIP() << "names are read again for every use on the file system of " << drive;
  }
  pc::Dos dos;
  ASSERT_EQ(dos.map_drive('C', drive), 0);
  EXPECT_EQ(dos.folder_reads(), 1U);  // the clean-up of temporaries

  EXPECT_EQ(listed(dos, "C:*.*"), (std::vector<std::string>{"ALPHA.M", "QVMOUSE.LBR", "SUB/"}));
  EXPECT_EQ(listed(dos, "C:*.M"), (std::vector<std::string>{"ALPHA.M"}));
  EXPECT_EQ(reached(dos, drive, "C:\\QVMOUSE.LBR"), "qvmouse.lbr");
  EXPECT_EQ(reached(dos, drive, "C:\\NOTHERE.LBR"), "error 53");
  std::array<std::uint8_t, 64> found{};
  dos.set_disk_transfer_address(found);
  std::array<std::uint8_t, pc::fcb_size> fcb{};
  std::copy_n("????????M  ", 11, fcb.begin() + 1);
  EXPECT_EQ(dos.find_first_fcb(fcb), 0);
  EXPECT_NE(dos.find_next_fcb(fcb), 0);
  EXPECT_EQ(dos.folder_reads(), 1U);
  // Ten letters: 1,024 host names to try one by one without the folder's names.
  EXPECT_EQ(dos.names_tried(), 0U);

  EXPECT_EQ(listed(dos, "C:\\SUB\\*.*"), (std::vector<std::string>{"BETA.M"}));
  EXPECT_EQ(listed(dos, "C:\\SUB\\*.M"), (std::vector<std::string>{"BETA.M"}));
  EXPECT_EQ(dos.folder_reads(), 2U);
}

struct ChangeCase {
  std::string name;
  std::function<void(const fs::path& drive)> change;
  std::string pattern;  // listed after the change
  std::vector<std::string> listing;
  std::string library;  // what C:\QVMOUSE.LBR reaches after it
};

void make_file(const fs::path& path) {
  fs::create_directories(path.parent_path());
  pc::dos_storage::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  ASSERT_TRUE(fd.valid()) << path;
}

// Each change is made by another process after the names were read and used.
TEST_F(KeptNames, AChangeByAnotherProcessIsSeenByTheNextUse) {
  const std::string not_found = "error " + std::to_string(error::file_not_found);
  const std::vector<ChangeCase> cases = {
      {"a file made",
       [](const fs::path& d) { make_file(d / "GAMMA.M"); },
       "C:*.M",
       {"ALPHA.M", "GAMMA.M"},
       "qvmouse.lbr"},
      {"a file removed",
       [](const fs::path& d) { fs::remove(d / "ALPHA.M"); },
       "C:*.*",
       {"QVMOUSE.LBR", "SUB/"},
       "qvmouse.lbr"},
      {"a file renamed",
       [](const fs::path& d) { fs::rename(d / "ALPHA.M", d / "DELTA.M"); },
       "C:*.M",
       {"DELTA.M"},
       "qvmouse.lbr"},
      {"a file replaced by a folder",
       [](const fs::path& d) {
         fs::remove(d / "ALPHA.M");
         fs::create_directory(d / "ALPHA.M");
       },
       "C:A*.*",
       {"ALPHA.M/"},
       "qvmouse.lbr"},
      {"a spelling that comes first",
       [](const fs::path& d) { make_file(d / "Qvmouse.lbr"); },
       "C:*.LBR",
       {"QVMOUSE.LBR"},
       "Qvmouse.lbr"},
      {"the only spelling removed",
       [](const fs::path& d) { fs::remove(d / "qvmouse.lbr"); },
       "C:*.LBR",
       {not_found},
       not_found},
      {"a file made in a folder below",
       [](const fs::path& d) { make_file(d / "SUB/GAMMA.M"); },
       "C:\\SUB\\*.M",
       {"BETA.M", "GAMMA.M"},
       "qvmouse.lbr"},
      {"a folder below swapped for another",
       [](const fs::path& d) {
         fs::rename(d / "SUB", d / "OLD");
         make_file(d / "NEWSUB/EPSILON.M");
         fs::rename(d / "NEWSUB", d / "SUB");
       },
       "C:\\SUB\\*.M",
       {"EPSILON.M"},
       "qvmouse.lbr"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder each;
    const fs::path folder = each.path() / "DRIVE";
    fs::copy(drive, folder, fs::copy_options::recursive);
    pc::Dos dos;
    ASSERT_EQ(dos.map_drive('C', folder), 0);
    ASSERT_FALSE(listed(dos, c.pattern).empty());
    ASSERT_EQ(listed(dos, "C:\\SUB\\*.M"), (std::vector<std::string>{"BETA.M"}));
    ASSERT_EQ(reached(dos, folder, "C:\\QVMOUSE.LBR"), "qvmouse.lbr");

    const dos_testing::ChildEnd end = dos_testing::run_in_child([&] {
      c.change(folder);
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    ASSERT_EQ(end.status, 0);

    EXPECT_EQ(listed(dos, c.pattern), c.listing);
    EXPECT_EQ(reached(dos, folder, "C:\\QVMOUSE.LBR"), c.library);
  }
}

// A child process shares the parent's means of hearing of changes: what it makes and reads there
// must leave the parent hearing of its changes all the same.
TEST_F(KeptNames, AChildProcessUsingTheDrivesLeavesTheParentItsNews) {
  pc::Dos dos;
  ASSERT_EQ(dos.map_drive('C', drive), 0);
  ASSERT_EQ(listed(dos, "C:*.M"), (std::vector<std::string>{"ALPHA.M"}));
  const dos_testing::ChildEnd end = dos_testing::run_in_child([&] {
    std::vector<std::uint8_t> content;
    if (dos.open_file(1, "C:\\CHILD.M", pc::OpenMode::new_file, 4) != 0 ||
        dos.write_record(1, 1, std::vector<std::uint8_t>(4, 'c')) != 0 || dos.close_file(1) != 0) {
      return 1;
    }
    // The child's own listings see its file, and take in whatever news there is.
    return listed(dos, "C:*.M") == std::vector<std::string>{"ALPHA.M", "CHILD.M"} &&
                   dos.read_whole_file("C:\\QVMOUSE.LBR", 10, content) == 0
               ? 0
               : 2;
  });
  ASSERT_EQ(end.status, 0);
  EXPECT_EQ(listed(dos, "C:*.M"), (std::vector<std::string>{"ALPHA.M", "CHILD.M"}));
}

}  // namespace
