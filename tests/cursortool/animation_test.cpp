// Animations through the command line: F1,F2,... as the input of an .ani or Xcursor, and an .ani
// split into a file a step with -o DIR.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using Animation = ToolTest;

TEST_F(Animation, FramesToAniAndBackAFileEach) {
  // Pictures and hot spots all differ, so frames that are swapped or repeated do not compare
  // equal.
  std::vector<cursor::Shape> frames{shape_of({"*#"}, {1, 0}), shape_of({"~~"}, {0, 1}),
                                    shape_of({"#", "*"}, {2, 2})};
  std::string list;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    list += (i == 0 ? "" : ",") + write_record("HOURGLAS" + std::to_string(i) + ".M", frames[i]);
  }
  auto written = run({"convert", list, path("busy.ani"), "--delay", "250"});
  ASSERT_EQ(written.status, 0) << written.err;
  cursor::AniReading ani = cursor::read_ani_frames(folder.read("busy.ani"));
  ASSERT_TRUE(ani.ok()) << ani.error;
  EXPECT_EQ(ani.frames, frames);
  // One --delay holds for all frames. An .ani counts time in sixtieths of a second, and 250 ms is
  // exactly 15 of them, so nothing is lost by rounding.
  EXPECT_EQ(ani.delays_ms, (std::vector<int>{250, 250, 250}));

  folder.make_folder("out");
  auto split = run({"convert", "--to", "M", "-o", path("out"), path("busy.ani")});
  ASSERT_EQ(split.status, 0) << split.err;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Steps are numbered from 1, and the name comes from busy.ani in capitals.
    std::string name = "out/BUSY-" + std::to_string(i + 1) + ".M";
    cursor::Record record = cursor::to_record(frames[i]);
    EXPECT_EQ(folder.read(name), std::vector<std::uint8_t>(record.begin(), record.end())) << name;
  }
  auto named = run({"convert", "--to", "png", "-o", path("out"), list});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(read_back("out/HOURGLAS0-3.png"), frames[2]) << "named after the first frame's file";
  auto dos = run({"convert", "--to", "M", "-o", path("out"), list});
  ASSERT_EQ(dos.status, 0) << dos.err;
  // The stem HOURGLAS0 is cut to six letters so that it makes eight characters together with -2.
  // The PNG above keeps the long name.
  EXPECT_EQ(read_back("out/HOURGL-2.M"), frames[1]) << "an 8.3 name";

  auto xcursor = run({"convert", path("busy.ani"), path("busy"), "--to", "xcursor"});
  ASSERT_EQ(xcursor.status, 0) << xcursor.err;
  std::vector<std::uint8_t> file = folder.read("busy");
  // Byte 12 is the low byte of the table's entry count, enough for a number below 256.
  EXPECT_EQ(file.at(12), 15) << "5 sizes of 3 frames";
  // Reading an animated Xcursor gives its first frame, here through the file made from the .ani.
  EXPECT_EQ(read_back("busy"), cursor::kept_by(cursor::Format::xcursor, frames[0]));
}

TEST_F(Animation, FramesGoOnlyWhereTheyCanBeHeld) {
  std::string a = write_record("A.M", shape_of({"*"}));
  std::string b = write_record("B.M", shape_of({"#"}));
  // Both are mistakes in the command line, found although the input files are good: status 2 and
  // the hint about --help.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"convert", a + "," + b, path("x.png")},
       "several frames go to ani or xcursor output, not one PNG"},
      {{"convert", a + "," + b, path("x.ani"), "--delay", "0"},
       "--delay takes a whole number 1 to 60000, not '0'"},
  };
  for (const auto& [arguments, message] : cases) {
    auto result = run(arguments);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_EQ(result.err, "qvcursor: " + message + "\nTry 'qvcursor --help'.\n");
  }
  // The first frame is readable and only the second is missing. That is a file error, status 1,
  // and no animation with the remaining frame may appear.
  auto missing = run({"convert", a + "," + path("none.M"), path("x.ani")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(std::filesystem::exists(path("x.ani"))) << "nothing written";
}

}  // namespace
