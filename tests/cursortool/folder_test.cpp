// Several inputs into a folder: each becomes NAME.M with a valid DOS name, a warning when the
// name had to change, and nothing written where a file would be overwritten without --force.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

class IntoFolder : public ToolTest {
 protected:
  void SetUp() override { folder.make_folder("out"); }

  std::string input(const std::string& name, const cursor::Shape& shape) {
    cursor::Format format = cursor::Format::record;
    if (name.ends_with(".png")) {
      format = cursor::Format::png;
    } else if (name.ends_with(".txt")) {
      format = cursor::Format::text;
    }
    return folder.write(name, cursor::write_cursor(format, shape, {}).bytes).string();
  }

  std::set<std::string> made() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "out")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(IntoFolder, NamesMadeIntoDosNamesWithAWarningWhenChanged) {
  struct NameCase {
    std::string input;
    std::string output;
    bool warned;
  };
  const std::vector<NameCase> cases{
      {"hand.png", "HAND.M", false},   {"arrow pointer.txt", "ARROW_PO.M", true},
      {"a.b.c.M", "A_B_C.M", true},    {"CON.M", "CON_.M", true},
      {"busy$1.M", "BUSY$1.M", false}, {"clock$.txt", "CLOCK$_.M", true},
      {"Lpt3.png", "LPT3_.M", true},
  };
  std::vector<std::string> arguments{"convert", "--to", "M", "-o", path("out")};
  for (const NameCase& c : cases) {
    arguments.push_back(input(c.input, shape_of({"*#"})));
  }
  auto result = run(arguments);
  EXPECT_EQ(result.status, 0) << result.err;
  std::set<std::string> expected;
  for (const NameCase& c : cases) {
    expected.insert(c.output);
    std::string warning = "qvcursor: " + path(c.input) + ": warning: named " +
                          c.output.substr(0, c.output.size() - 2) + ".M, a valid DOS name\n";
    EXPECT_EQ(result.err.find(warning) != std::string::npos, c.warned) << c.input << result.err;
    EXPECT_EQ(read_back("out/" + c.output), shape_of({"*#"})) << c.input;
  }
  EXPECT_EQ(made(), expected);
}

// Two inputs that would give one name: nothing is written, not even the first.
TEST_F(IntoFolder, SameNameTwiceConvertsNothing) {
  std::string first = input("cross.M", shape_of({"*"}));
  std::string second = input("Cross.txt", shape_of({"#"}));
  std::string third = input("hand.M", shape_of({"~"}));
  auto result = run({"convert", "-o", path("out"), first, second, third});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("out/CROSS.M") + ": would be written for both " +
                            first + " and " + second + "; nothing converted\n");
  EXPECT_TRUE(made().empty());
}

// All or none: a file in the way stops the whole call before anything is converted.
TEST_F(IntoFolder, ExistingFileIsKeptUnlessForcedAndNothingElseIsWritten) {
  std::string cross = input("cross.M", shape_of({"*"}));
  std::string hand = input("hand.M", shape_of({"~"}));
  folder.write_text("out/HAND.M", "mine");
  auto result = run({"convert", "-o", path("out"), cross, hand});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("out/HAND.M") +
                            ": exists already (--force to overwrite it); nothing converted\n");
  EXPECT_EQ(folder.read("out/HAND.M"), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(made(), (std::set<std::string>{"HAND.M"}));

  auto forced = run({"convert", "-o", path("out"), "--force", cross, hand});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(read_back("out/HAND.M"), shape_of({"~"}));
  EXPECT_EQ(read_back("out/CROSS.M"), shape_of({"*"}));
  EXPECT_EQ(made(), (std::set<std::string>{"CROSS.M", "HAND.M"}));
}

TEST_F(IntoFolder, OtherFormatsKeepTheirNamesAndTransformsApplyToEach) {
  std::string one = input("one.M", shape_of({"*"}));
  std::string two = input("two.M", shape_of({"#"}));
  auto result = run({"convert", "--to", "txt", "--flip-h", "-o", path("out"), one, two});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(made(), (std::set<std::string>{"one.txt", "two.txt"}));
  EXPECT_EQ(read_back("out/two.txt"), shape_of({"...............#"}, {15, 0}));
}

TEST_F(IntoFolder, FolderThatDoesNotExist) {
  std::string one = input("one.M", shape_of({"*"}));
  auto result = run({"convert", "-o", path("nowhere"), one});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("nowhere") + ": no such folder\n");
}

}  // namespace
