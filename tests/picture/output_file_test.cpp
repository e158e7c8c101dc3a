// How the dump and the trace open what their path names: a new or plain file, a character
// device; never a block device (nor a link to one), never a wait on a FIFO nobody reads. What
// is opened blocks again, as any file does.
#include "pc/picture/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using pc::picture::Creation;
using testing_support::TempFolder;

constexpr const char* disk = "it is a block device (a disk), not a file";
constexpr const char* unread = "it is a pipe (FIFO) that no program reads";

struct OpenCase {
  const char* name;
  std::function<fs::path(TempFolder&)> make;  // empty path: the case cannot be made here
  Creation creation;
  std::string error;  // empty: opened
};

// A block device node of the loop driver's in the test's folder; it is never opened.
fs::path block_node(TempFolder& folder) {
  const fs::path node = folder.path() / "disk";
  return ::mknod(node.c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0 ? node : fs::path();
}

TEST(OutputFile, OpensFilesAndCharacterDevicesButNeverADiskNorAnUnreadFifo) {
  const OpenCase cases[] = {
      {"a new file", [](TempFolder& f) { return f.path() / "new.txt"; }, Creation::create_or_empty,
       ""},
      {"a plain file, emptied", [](TempFolder& f) { return f.write_text("old.txt", "old"); },
       Creation::create_or_empty, ""},
      {"/dev/null", [](TempFolder&) { return fs::path("/dev/null"); }, Creation::existing_only, ""},
      {"a missing file, not made", [](TempFolder& f) { return f.path() / "none"; },
       Creation::existing_only, "No such file or directory"},
      {"a FIFO nobody reads",
       [](TempFolder& f) {
         fs::path fifo = f.path() / "pipe";
         return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : fs::path();
       },
       Creation::create_or_empty, unread},
      {"a block device", block_node, Creation::create_or_empty, disk},
      {"a link to a block device",
       [](TempFolder& f) {
         fs::path node = block_node(f);
         if (node.empty()) {
           return node;
         }
         fs::create_symlink(node, f.path() / "link");
         return f.path() / "link";
       },
       Creation::existing_only, disk},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = c.make(folder);
    if (path.empty()) {
      continue;  // no block device nodes without root
    }
    const text::Parsed<int> opened = pc::picture::open_for_writing(path, c.creation);
    EXPECT_EQ(opened.error, c.error);
    if (opened.ok()) {
      EXPECT_EQ(::fcntl(opened.value, F_GETFL) & O_NONBLOCK, 0) << "it blocks as any file";
      ::close(opened.value);
      if (fs::is_regular_file(path)) {
        EXPECT_EQ(fs::file_size(path), 0U);
      }
    }
  }
}

}  // namespace
