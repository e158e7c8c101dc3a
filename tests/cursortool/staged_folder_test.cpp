// Conversions into a folder, all or none, with each output written under a temporary name as
// soon as it is made: a failure at any point leaves neither a temporary nor a placed file, a
// temporary never meets a file of the user's, and what a killed run left is removed, never
// placed.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "cursortool/staged_outputs.h"
#include "cursortool/temporary_files.h"
#include "support/run_tool.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using cursortool_testing::ToolTest;
using testing_support::shape_of;

class StagedFolder : public ToolTest {
 protected:
  void SetUp() override { folder.make_folder("out"); }

  // Everything in out, hidden names too.
  std::set<std::string> in_out() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path() / "out")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Three records and an animation of three frames, which makes the one large output, X1.
  std::vector<std::string> small_then_large() {
    std::vector<std::string> inputs;
    for (const char* name : {"A.M", "B.M", "C.M"}) {
      inputs.push_back(write_record(name, shape_of({"*#"})));
    }
    std::string frames;
    for (const char* name : {"X1.M", "X2.M", "X3.M"}) {
      frames += (frames.empty() ? "" : ",") + write_record(name, shape_of({"#*"}));
    }
    inputs.push_back(frames);
    return inputs;
  }

  // The size of one frame as an Xcursor file.
  std::uintmax_t one_frame_bytes() {
    std::string one = write_record("ONE.M", shape_of({"*#"}));
    EXPECT_EQ(run({"convert", one, path("one"), "--to", "xcursor"}).status, 0);
    return fs::file_size(path("one"));
  }
};

TEST_F(StagedFolder, BadInputsMidBatchAreAllToldAndNothingIsPlaced) {
  std::string good = write_record("GOOD.M", shape_of({"*"}));
  std::string empty = folder.write("EMPTY.M", {}).string();
  std::string later = write_record("LATER.M", shape_of({"#"}));
  std::string short_one = folder.write("SHORT.M", std::vector<std::uint8_t>(67, 1)).string();
  auto result = run({"convert", "--to", "png", "-o", path("out"), good, empty, later, short_one});
  EXPECT_EQ(result.status, 1);
  std::size_t first = result.err.find(empty + ": not a cursor file");
  std::size_t second = result.err.find(short_one + ": not a cursor file");
  EXPECT_NE(first, std::string::npos) << result.err;
  EXPECT_NE(second, std::string::npos) << result.err;
  EXPECT_LT(first, second) << result.err;
  EXPECT_TRUE(in_out().empty());
}

// The file system refuses the large output after the small ones are written: those go too.
TEST_F(StagedFolder, AWriteRefusedMidBatchRemovesWhatWasWritten) {
  std::uintmax_t limit = one_frame_bytes() + 1;
  std::vector<std::string> arguments{"convert", "--to", "xcursor", "-o", path("out")};
  for (const std::string& input : small_then_large()) {
    arguments.push_back(input);
  }
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = limit;
  auto* old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  auto result = run(arguments);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find(path("out/X1") + ": cannot write: File too large"), std::string::npos)
      << result.err;
  EXPECT_TRUE(in_out().empty());

  auto unlimited = run(arguments);
  EXPECT_EQ(unlimited.status, 0) << unlimited.err;
  EXPECT_EQ(in_out(), (std::set<std::string>{"A", "B", "C", "X1"}));
}

// Killed while it writes the large output: only temporaries are left, and the next run into the
// folder removes them and places its own files alone.
TEST_F(StagedFolder, AKilledRunLeavesOnlyTemporariesThatTheNextRunRemoves) {
  SKIP_WITHOUT(testing_support::have_tool("prlimit"), "prlimit missing (package util-linux)");
  std::uintmax_t limit = one_frame_bytes() + 1;
  std::string command = "prlimit --fsize=" + std::to_string(limit) + " " +
                        testing_support::shell_quoted(QVCURSOR) + " convert --to xcursor -o " +
                        testing_support::shell_quoted(path("out"));
  std::vector<std::string> inputs = small_then_large();
  for (const std::string& input : inputs) {
    command += " " + testing_support::shell_quoted(input);
  }
  auto killed = testing_support::run_tool(command + " 2>/dev/null");
  EXPECT_NE(killed.status, 0);
  std::set<std::string> left = in_out();
  EXPECT_EQ(left.size(), 4U) << "three written, one being written";
  for (const std::string& name : left) {
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\.qvcursor-\d+-\d+)"))) << name;
  }

  auto again = run({"convert", "--to", "xcursor", "-o", path("out"), inputs[0], inputs[1]});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(in_out(), (std::set<std::string>{"A", "B"}));
}

// Files of the user's under the very names this process would take next: each stays as it was.
TEST_F(StagedFolder, TemporaryNamesNeverMeetTheUsersFiles) {
  std::uint32_t next = cursortool::new_temporary_number() + 1;
  std::set<std::string> expected{"ONE.M", "TWO.M", "THREE.M"};
  for (std::uint32_t number = next; number < next + 10; ++number) {
    std::string name = cursortool::temporary_name("", number).string();
    folder.write_text("out/" + name, "mine");
    expected.insert(name);
  }
  auto result =
      run({"convert", "-o", path("out"), write_record("one.M", shape_of({"*"})),
           write_record("two.M", shape_of({"#"})), write_record("three.M", shape_of({"*#"}))});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(in_out(), expected);
  EXPECT_EQ(read_back("out/TWO.M"), shape_of({"#"}));
  for (std::uint32_t number = next; number < next + 10; ++number) {
    EXPECT_EQ(folder.read("out/" + cursortool::temporary_name("", number).string()),
              (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  }
}

TEST_F(StagedFolder, EveryClashIsToldInTheOrderOfTheInputs) {
  std::vector<std::string> inputs;
  for (const char* name : {"b.M", "a.M", "B.txt", "c.M", "A.png", "b.png"}) {
    std::string file = name;
    inputs.push_back(
        file.ends_with(".M")
            ? write_record(name, shape_of({"*"}))
            : folder
                  .write(name, cursor::write_cursor(file.ends_with(".png") ? cursor::Format::png
                                                                           : cursor::Format::text,
                                                    shape_of({"*"}), {})
                                   .bytes)
                  .string());
  }
  std::vector<std::string> arguments{"convert", "-o", path("out")};
  arguments.insert(arguments.end(), inputs.begin(), inputs.end());
  auto result = run(arguments);
  EXPECT_EQ(result.status, 1);
  auto clash = [&](const std::string& name, std::size_t earlier, std::size_t later) {
    return "qvcursor: " + path("out/" + name) + ": would be written for both " + inputs[earlier] +
           " and " + inputs[later] + "; nothing converted\n";
  };
  EXPECT_EQ(result.err, clash("B.M", 0, 2) + clash("A.M", 1, 4) + clash("B.M", 0, 5));
  EXPECT_TRUE(in_out().empty());
}

// The writer itself, where a name is taken between the check and the end.
class Staged : public ToolTest {
 protected:
  cursor::Bytes bytes{'n', 'e', 'w'};
  std::vector<std::uint8_t> old{'o', 'l', 'd'};
};

TEST_F(Staged, ANameTakenSinceTheCheckUndoesThoseAlreadyPlaced) {
  cursortool::StagedOutputs staged(false);
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_EQ(staged.stage({folder.path() / name, &bytes}), "");
  }
  folder.write_text("c", "old");
  EXPECT_EQ(staged.place_all(), path("c") + ": exists already (--force to overwrite it)");
  EXPECT_EQ(files(), std::set<std::string>{"c"});
  EXPECT_EQ(folder.read("c"), old);
}

TEST_F(Staged, WithForceWhatAFileReplacedComesBackWhenALaterOneFails) {
  folder.write_text("a", "old");
  cursortool::StagedOutputs staged(true);
  ASSERT_EQ(staged.stage({folder.path() / "a", &bytes}), "");
  ASSERT_EQ(staged.stage({folder.path() / "b", &bytes}), "");
  ASSERT_EQ(staged.stage({folder.path() / "sub" / "c", &bytes}), path("sub/c") +
                                                                     ": cannot write: No such "
                                                                     "file or directory");
  folder.make_folder("c");
  ASSERT_EQ(staged.stage({folder.path() / "c", &bytes}), "");
  EXPECT_NE(staged.place_all(), "");
  EXPECT_EQ(files(), (std::set<std::string>{"a", "c"}));
  EXPECT_EQ(folder.read("a"), old);
  EXPECT_TRUE(fs::is_directory(path("c")));
}

TEST_F(Staged, NothingPlacedWhenGoneBeforeTheEnd) {
  {
    cursortool::StagedOutputs staged(false);
    ASSERT_EQ(staged.stage({folder.path() / "a", &bytes}), "");
    ASSERT_EQ(staged.stage({folder.path() / "link", nullptr, "a"}), "");
    EXPECT_EQ(files().size(), 2U) << "under temporary names";
  }
  EXPECT_TRUE(files().empty());
}

}  // namespace
