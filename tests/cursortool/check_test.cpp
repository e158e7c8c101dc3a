// qvcursor check and --inverted: what stays visible of each cursor over white, black and grey,
// and an Xcursor that draws inverted pixels so that they stay visible everywhere.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using Check = ToolTest;

// Fills the whole 16 x 16 picture, so no transparent pixel is left to change the counts.
testing_support::Rows all(char glyph) {
  return testing_support::Rows(16, std::string(16, glyph));
}

TEST_F(Check, SamplesStayVisibleAndNoneVanishesUnsaid) {
  std::vector<std::string> arguments{"check"};
  for (const auto& sample : testing_support::sample_cursors()) {
    arguments.push_back(write_record(sample.name + ".M", sample.shape));
  }
  auto samples = run(arguments);
  EXPECT_EQ(samples.status, 0) << samples.err;
  EXPECT_EQ(samples.out.find("warning"), std::string::npos) << samples.out;
  // 27 + 63 = 90: black pixels show over white, white ones over black, and an inverted one would
  // count in both. This sample therefore has none.
  EXPECT_NE(samples.out.find(": 90 pixels drawn; visible over white 27, black 63, grey 90\n"),
            std::string::npos)
      << samples.out;

  // Seven inverted pixels and one black. Over white all 8 show, over black the 7 inverted ones.
  // Over grey 128 an inverted pixel becomes 127, which the eye cannot tell apart, so only the
  // black one is left.
  std::string bar = write_record("BAR.M", shape_of({"~~~~", "~~#~"}));
  std::string white = write_record("WHITE.M", shape_of(all('*')));
  std::string empty = write_record("EMPTY.M", shape_of({}));
  auto vanishing = run({"check", bar, white, empty});
  // Warnings are advice: the status stays 0 even for a cursor that cannot be seen.
  EXPECT_EQ(vanishing.status, 0) << vanishing.err;
  EXPECT_EQ(vanishing.out,
            bar + ": 8 pixels drawn; visible over white 8, black 7, grey 1\n" +
                "warning: over grey (128, 128, 128) only 1 of its 8 pixels stay visible\n" + white +
                ": 256 pixels drawn; visible over white 0, black 256, grey 256\n" +
                "warning: over white (255, 255, 255) only 0 of its 256 pixels stay visible\n" +
                empty + ": 0 pixels drawn; visible over white 0, black 0, grey 0\n" +
                "warning: the cursor draws no pixel: it cannot be seen at all\n");
}

TEST_F(Check, BadInputsAndUsage) {
  folder.write_text("bad.txt", "no cursor\n");
  std::string good = write_record("GOOD.M", shape_of({"*#"}));
  // The bad file comes first, so the good one is reported only if check goes on after an error.
  // The status still tells of the failure.
  auto bad = run({"check", path("bad.txt"), good});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "qvcursor: " + path("bad.txt") + ": not a cursor file\n");
  EXPECT_NE(bad.out.find(good + ": 2 pixels drawn"), std::string::npos) << "the rest checked";
  EXPECT_EQ(run({"check"}).err,
            "qvcursor: check needs at least one FILE\nTry 'qvcursor --help'.\n");
  // check refuses an option that does not belong to it as a usage error, status 2, and does not
  // ignore it.
  EXPECT_EQ(run({"check", good, "--flip-h"}).status, 2);
}

// An inverted shape vanishes over grey; as an Xcursor it is drawn as --inverted says, and the
// outline (the default) stays visible over all three.
TEST_F(Check, InvertedAsOutlineStaysVisibleInXcursor) {
  // A block of 3 x 3 inverted pixels with a free row above and a free column to the left, so that
  // the white rim fits on every side.
  std::string bar = write_record("BAR.M", shape_of({"", ".~~~", ".~~~", ".~~~"}));
  struct InvertedCase {
    std::vector<std::string> options;
    std::string vanishes;  // the background where it does, or empty
  };
  // No option and outline must give the same result. The last case writes option and value as one
  // argument, to cover that form too.
  const std::vector<InvertedCase> cases{{{}, ""},
                                        {{"--inverted", "outline"}, ""},
                                        {{"--inverted", "black"}, "black"},
                                        {{"--inverted=white"}, "white"}};
  for (const InvertedCase& c : cases) {
    // Each round writes the same file x, which the tool refuses to replace without --force.
    std::vector<std::string> arguments{"convert", bar, path("x"), "--to", "xcursor", "--force"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    auto converted = run(arguments);
    ASSERT_EQ(converted.status, 0) << converted.err;
    auto checked = run({"check", path("x")});
    EXPECT_EQ(checked.out.find("warning: over grey"), std::string::npos) << checked.out;
    // Holds in both directions: a warning where one is expected, and none at all for the outline.
    EXPECT_EQ(checked.out.find("warning") != std::string::npos, !c.vanishes.empty()) << checked.out;
    if (!c.vanishes.empty()) {
      EXPECT_NE(checked.out.find("warning: over " + c.vanishes), std::string::npos) << checked.out;
    }
  }
  // The theme command takes the option as well. Its file is read back to see the white pixels
  // themselves, in place of the inverted ones and without a rim.
  auto theme = run({"theme", path("t"), "xterm=" + bar, "--inverted", "white"});
  ASSERT_EQ(theme.status, 0) << theme.err;
  EXPECT_EQ(read_back("t/cursors/xterm"), shape_of({"", ".***", ".***", ".***"}));
  // A value that is not known, and a known value with an output that can hold inverted pixels or
  // has no use for the option. Both are usage errors.
  const std::vector<std::pair<std::vector<std::string>, std::string>> wrong{
      {{"convert", bar, path("x"), "--to", "xcursor", "--inverted", "grey"},
       "--inverted takes black, white or outline, not 'grey'"},
      {{"convert", bar, path("x.png"), "--inverted", "black"},
       "--inverted goes with xcursor output only"}};
  for (const auto& [arguments, message] : wrong) {
    auto result = run(arguments);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_EQ(result.err, "qvcursor: " + message + "\nTry 'qvcursor --help'.\n");
  }
}

}  // namespace
