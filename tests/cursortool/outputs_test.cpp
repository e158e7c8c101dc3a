// What qvcursor writes over: only regular files (with --force) and links themselves (to a
// regular file or to nothing), never a folder, FIFO, socket or device, nor anything in /dev,
// /proc or /sys; both files of an X bitmap pair or neither; no two outputs of
// one call under one name.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/run_tool.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using cursortool_testing::ToolTest;
using testing_support::shape_of;

enum class Node { folder, fifo, socket, character_device };

struct NodeCase {
  std::string name;
  Node node;
  std::string kind;  // as the message names it
};

void PrintTo(const NodeCase& c, std::ostream* out) {
  *out << c.name;
}

class NotARegularFile : public ToolTest, public testing::WithParamInterface<NodeCase> {
 protected:
  // Makes the node; false when this machine does not let the test make it.
  bool make(Node node, const std::string& at) {
    switch (node) {
      case Node::folder:
        return fs::create_directory(at);
      case Node::fifo:
        return ::mkfifo(at.c_str(), 0600) == 0;
      case Node::socket: {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || at.size() >= sizeof address.sun_path) {
          return false;
        }
        at.copy(address.sun_path, at.size());
        bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
      }
      case Node::character_device:
        // The same device as /dev/null, made inside the test's folder.
        return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }
    return false;
  }

  static fs::file_type type_of(const std::string& at) { return fs::symlink_status(at).type(); }
};

TEST_P(NotARegularFile, IsNeverReplacedWithOrWithoutForce) {
  const NodeCase& c = GetParam();
  std::string input = write_record("IN.M", shape_of({"*#"}));
  std::string node = path("node.png");
  if (!make(c.node, node)) {
    GTEST_SKIP() << "cannot make a " << c.kind << " here";
  }
  fs::file_type before = type_of(node);
  for (bool force : {false, true}) {
    std::vector<std::string> arguments{"convert", input, node};
    if (force) {
      arguments.emplace_back("--force");
    }
    auto result = run(arguments);
    EXPECT_EQ(result.status, 1) << force;
    EXPECT_EQ(result.err,
              "qvcursor: " + node + ": a " + c.kind + ", not a regular file: never replaced\n")
        << force;
    EXPECT_EQ(type_of(node), before) << force;
    EXPECT_EQ(files(), (std::set<std::string>{"IN.M", "node.png"})) << force;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    testing::Values(NodeCase{"folder", Node::folder, "folder"},
                    NodeCase{"fifo", Node::fifo, "FIFO"},
                    NodeCase{"socket", Node::socket, "socket"},
                    NodeCase{"character_device", Node::character_device, "device"}),
    [](const testing::TestParamInfo<NodeCase>& info) { return info.param.name; });

using Outputs = ToolTest;

// A link to a file or to nothing is replaced itself, by the new file; what it points at is never
// written.
TEST_F(Outputs, ForceReplacesALinkNeverItsTarget) {
  std::string input = write_record("IN.M", shape_of({"*#"}));
  folder.write_text("target.M", "keep me");
  const std::vector<std::pair<std::string, std::string>> links{{"to_file.M", path("target.M")},
                                                               {"to_nothing.M", path("missing.M")}};
  for (const auto& [link, target] : links) {
    fs::create_symlink(target, path(link));
    auto refused = run({"convert", input, path(link)});
    EXPECT_EQ(refused.err,
              "qvcursor: " + path(link) + ": exists already (--force to overwrite it)\n");
    auto forced = run({"convert", input, path(link), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(fs::symlink_status(path(link)).type(), fs::file_type::regular) << link;
    EXPECT_EQ(folder.read(link), folder.read("IN.M")) << link;
  }
  EXPECT_EQ(folder.read("target.M"),
            (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
  EXPECT_FALSE(fs::exists(path("missing.M")));
}

// A file of this test's own in /dev/shm, removed afterwards: something in /dev that replacing
// would harm no one, where the system's own names (/dev/stdout) would.
class FileInDevShm {
 public:
  FileInDevShm() {
    std::string name = "/dev/shm/qvcursor-test-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = name;
    }
  }
  ~FileInDevShm() {
    if (!path_.empty()) {
      ::unlink(path_.c_str());
    }
  }
  FileInDevShm(const FileInDevShm&) = delete;
  FileInDevShm& operator=(const FileInDevShm&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A link to what is not a regular file, and anything in the system's folders of devices,
// processes and the kernel however the path reaches them, stays as it is, with --force too.
TEST_F(Outputs, LinkToANonFileAndTheSystemsFoldersAreNeverReplaced) {
  std::string input = write_record("IN.M", shape_of({"*#"}));
  FileInDevShm shm;
  if (shm.path().empty()) {
    GTEST_SKIP() << "no /dev/shm here";
  }
  folder.make_folder("sub");
  fs::create_symlink("/dev/null", path("to_null.M"));
  fs::create_symlink(path("sub"), path("to_folder.M"));
  fs::create_symlink("/dev/shm", path("shm"));
  const std::string shm_name = fs::path(shm.path()).filename().string();
  const std::string in_system = ": lies in /dev, /proc or /sys: never replaced\n";
  const std::vector<std::pair<std::string, std::string>> cases{
      {path("to_null.M"), ": a link to a device, not to a regular file: never replaced\n"},
      {path("to_folder.M"), ": a link to a folder, not to a regular file: never replaced\n"},
      {shm.path(), in_system},
      {path("shm") + "/" + shm_name, in_system},
      {path("sub") + "/../shm/" + shm_name, in_system},
      {"/proc/self/comm", in_system},
  };
  for (const auto& [output, message] : cases) {
    const fs::file_type before = fs::symlink_status(output).type();
    for (bool force : {false, true}) {
      std::vector<std::string> arguments{"convert", input, output, "--to", "M"};
      if (force) {
        arguments.emplace_back("--force");
      }
      auto result = run(arguments);
      EXPECT_EQ(result.status, 1) << output;
      EXPECT_EQ(result.err, std::string("qvcursor: ").append(output).append(message)) << force;
      EXPECT_EQ(fs::symlink_status(output).type(), before) << output;
    }
  }
  EXPECT_EQ(fs::read_symlink(path("to_null.M")), "/dev/null");
  EXPECT_TRUE(fs::is_empty(path("sub")));
  EXPECT_EQ(fs::file_size(shm.path()), 0U);
}

TEST_F(Outputs, BitmapPairWhoseMaskCannotBeWrittenWritesNeither) {
  std::string input = write_record("HAND.M", shape_of({"*#"}));
  folder.write_text("cur.xbm", "old");
  folder.make_folder("cur_mask.xbm");
  auto result = run({"convert", input, path("cur.xbm"), "--force"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("cur_mask.xbm") +
                            ": a folder, not a regular file: never replaced\n");
  EXPECT_EQ(folder.read("cur.xbm"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(files(), (std::set<std::string>{"HAND.M", "cur.xbm", "cur_mask.xbm"}));
}

// a.M's mask would be out/a_mask.xbm, which is also a_mask.M's bitmap.
TEST_F(Outputs, TwoOutputsOfOneCallUnderOneNameStopTheWholeCall) {
  folder.make_folder("out");
  std::string a = write_record("a.M", shape_of({"*"}));
  std::string a_mask = write_record("a_mask.M", shape_of({"#"}));
  auto result = run({"convert", "--to", "xbm", "-o", path("out"), a, a_mask, "--force"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("out/a_mask.xbm") + ": would be written for both " + a +
                            " and " + a_mask + "; nothing converted\n");
  EXPECT_TRUE(fs::is_empty(path("out")));
}

// A process that has ended, for the names of temporaries it would have left.
pid_t ended_process() {
  pid_t child = ::fork();
  if (child == 0) {
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST_F(Outputs, RunKilledWhileWritingLeavesNothing) {
  SKIP_WITHOUT(testing_support::have_tool("prlimit"), "prlimit missing (package util-linux)");
  std::string input = write_record("ARROW.M", shape_of({"*#"}));
  auto killed = testing_support::run_tool(
      "cd " + testing_support::shell_quoted(folder.path().string()) + " && prlimit --fsize=1000 " +
      testing_support::shell_quoted(QVCURSOR) + " convert ARROW.M big.png --scale 64 2>/dev/null");
  EXPECT_NE(killed.status, 0);
  EXPECT_EQ(files(), std::set<std::string>{"ARROW.M"});
}

// What a killed run of an older kind left (a temporary with a name) goes at the next write into
// that folder; a live process's, another program's, and a folder of that name stay.
TEST_F(Outputs, TemporariesOfEndedRunsAreRemoved) {
  std::string input = write_record("IN.M", shape_of({"*#"}));
  std::string dead = std::to_string(ended_process());
  std::string live = std::to_string(::getppid());
  folder.write_text(".qvcursor-" + dead + "-1", "left by a killed run");
  folder.write_text(".qvcursor-" + live + "-1", "still being written");
  folder.write_text(".qvcursor-notes", "someone else's");
  folder.make_folder(".qvcursor-" + dead + "-2");
  auto result = run({"convert", input, path("OUT.M")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(files(), (std::set<std::string>{"IN.M", "OUT.M", ".qvcursor-" + live + "-1",
                                            ".qvcursor-notes", ".qvcursor-" + dead + "-2"}));
}

}  // namespace
