// File names and the user's words with control bytes in them (a terminal's title set, a screen
// cleared) are shown escaped in every message and heading: none reaches the user's terminal.
#include <algorithm>

#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using ControlBytes = ToolTest;

TEST_F(ControlBytes, ShownEscapedInEveryMessage) {
  const std::string evil = "a\x1B]0;owned\x07\x1B[2J";
  const std::string shown = "a\\x1B]0;owned\\x07\\x1B[2J";
  const std::string good = write_record(evil + ".M", shape_of({"*"}));
  folder.write_text(evil + ".txt", "not a cursor\n");
  struct MessageCase {
    std::vector<std::string> arguments;
    std::string expected;  // in the output or the messages
  };
  const std::vector<MessageCase> cases{
      {{"show", good}, path(shown + ".M") + ": cursor file (.M)\n"},
      {{"show", path(evil + ".txt")}, "qvcursor: " + path(shown + ".txt") + ": not a cursor file"},
      {{"convert", path(evil + "gone.M"), path("out.M")},
       "qvcursor: " + path(shown + "gone.M") + ": cannot read: "},
      {{"convert", path("out.M"), good}, "qvcursor: " + path(shown + ".M") + ": exists already"},
      {{"convert", good, path("out." + evil)}, "cannot tell the format of " + path("out." + shown)},
      {{"convert", "--to", "M", "-o", path(evil), good}, path(shown) + ": no such folder"},
      {{"theme", path("theme"), evil + "=" + good}, "'" + shown + "' is no cursor name"},
      {{"show", "--" + evil}, shown},
  };
  write_record("out.M", shape_of({"#"}));
  for (const MessageCase& c : cases) {
    auto result = run(c.arguments);
    std::string everything = result.out + result.err;
    EXPECT_NE(everything.find(c.expected), std::string::npos) << c.expected << "\n" << everything;
    EXPECT_TRUE(std::none_of(everything.begin(), everything.end(), [](char byte) {
      return byte != '\n' && byte >= 0 && byte < ' ';
    })) << everything;
  }
}

}  // namespace
