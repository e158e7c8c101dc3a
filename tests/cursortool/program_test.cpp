// The built qvcursor as a whole process: its exit status, plain text in a pipe, binary output
// on standard output.
#include "support/run_tool.h"
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::run_tool;
using testing_support::shell_quoted;

class Program : public ToolTest {
 protected:
  testing_support::ToolRun qvcursor(const std::string& arguments) {
    return run_tool(shell_quoted(QVCURSOR) + " " + arguments + " 2>/dev/null");
  }
};

TEST_F(Program, ExitStatusForDoneBadInputAndBadUsage) {
  std::string good = write_record("GOOD.M", testing_support::shape_of({"*"}));
  folder.write_text("BAD.M", "#define a_width 16\n");
  EXPECT_EQ(qvcursor("show " + shell_quoted(good)).status, 0);
  EXPECT_EQ(qvcursor("show " + shell_quoted(path("BAD.M"))).status, 1);
  EXPECT_EQ(qvcursor("convert " + shell_quoted(good)).status, 2);
  EXPECT_EQ(qvcursor("--version").output, "qvcursor " QV_VERSION_TEXT "\n");
  EXPECT_TRUE(qvcursor("--help").output.starts_with("Usage: qvcursor show [options] FILE...\n"));
}

TEST_F(Program, PipeGetsPlainTextAndBinaryOutputUnchanged) {
  std::string good = write_record("GOOD.M", testing_support::shape_of({"*#~"}));
  auto shown = qvcursor("show " + shell_quoted(good));
  EXPECT_EQ(shown.output.find('\x1b'), std::string::npos);
  auto record = qvcursor("convert " + shell_quoted(good) + " - --to M");
  std::vector<std::uint8_t> expected = folder.read("GOOD.M");
  EXPECT_EQ(record.output, std::string(expected.begin(), expected.end()));
  auto png = qvcursor("convert - - --to png < " + shell_quoted(good));
  cursor::Reading back =
      cursor::read_cursor(std::vector<std::uint8_t>(png.output.begin(), png.output.end()));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.shape, testing_support::shape_of({"*#~"}));
}

// X cursors are written by qvcursor's own code: the program needs no X library to run.
TEST_F(Program, LinksNoXLibrary) {
  SKIP_WITHOUT(testing_support::have_tool("objdump"), "objdump missing (package binutils)");
  auto needed = run_tool("objdump -p " + shell_quoted(QVCURSOR));
  ASSERT_NE(needed.output.find("NEEDED"), std::string::npos) << needed.output;
  EXPECT_EQ(needed.output.find("libX"), std::string::npos) << needed.output;
}

// Through a link in the test's folder to the device that is always full.
TEST_F(Program, StandardOutputThatCannotBeWrittenEndsWithStatusOne) {
  SKIP_WITHOUT(std::filesystem::exists("/dev/full"), "no /dev/full");
  std::string good = write_record("GOOD.M", testing_support::shape_of({"*"}));
  std::filesystem::create_symlink("/dev/full", path("full"));
  for (const std::string& arguments :
       {"show " + shell_quoted(good), "convert " + shell_quoted(good) + " - --to txt",
        std::string("--help"), std::string("--version")}) {
    auto result =
        run_tool(shell_quoted(QVCURSOR) + " " + arguments + " 2>&1 >" + shell_quoted(path("full")));
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_EQ(result.output, "qvcursor: cannot write standard output\n") << arguments;
  }
}

}  // namespace
