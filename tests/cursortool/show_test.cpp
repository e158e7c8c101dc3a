// qvcursor show: the file's name and format, its hot spot both ways, the picture and the
// legend; warnings for a record of the wrong size; colour only on a terminal.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using Show = ToolTest;

TEST_F(Show, NameHotSpotPictureAndLegend) {
  std::string file = write_record("ARROW.M", shape_of({"*#", "~"}, {1, 0}));
  auto result = run({"show", file});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, file +
                            ": cursor file (.M)\n"
                            "hot spot: column 2, row 1 (x 1, y 0)\n"
                            "    1234567890123456\n"
                            " 1  *#..............\n"
                            " 2  ~...............\n"
                            " 3  ................\n"
                            " 4  ................\n"
                            " 5  ................\n"
                            " 6  ................\n"
                            " 7  ................\n"
                            " 8  ................\n"
                            " 9  ................\n"
                            "10  ................\n"
                            "11  ................\n"
                            "12  ................\n"
                            "13  ................\n"
                            "14  ................\n"
                            "15  ................\n"
                            "16  ................\n"
                            "legend: . screen shows through, * white, # black, ~ inverted\n");
}

TEST_F(Show, StandardOutputThatFailsIsReported) {
  std::string file = write_record("A.M", shape_of({"*"}));
  std::istringstream in;
  std::ostream broken(nullptr);  // every write fails
  std::ostringstream err;
  cursortool::Console console{in, broken, err, false};
  EXPECT_EQ(cursortool::run_qvcursor(std::vector<std::string>{"show", file}, console),
            cursortool::Status::bad_input);
  EXPECT_EQ(err.str(), "qvcursor: cannot write standard output\n");
}

TEST_F(Show, ColourOnlyOnATerminal) {
  std::string file = write_record("A.M", shape_of({"*#~."}));
  std::string plain = run({"show", file}, "", false).out;
  std::string coloured = run({"show", file}, "", true).out;
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[30;107m*\x1b[0m"), std::string::npos) << "white";
  EXPECT_NE(coloured.find("\x1b[97;40m#\x1b[0m"), std::string::npos) << "black";
  EXPECT_NE(coloured.find("\x1b[30;105m~\x1b[0m"), std::string::npos) << "inverted";
}

TEST_F(Show, LongerRecordIsShownWithWhatIsIgnored) {
  std::string long_file = folder.write("LONG.M", std::vector<std::uint8_t>(100, 0)).string();
  auto result = run({"show", long_file});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find(long_file + ": cursor file (.M)\nwarning: 100 bytes: the 32 after "
                                        "the 68-byte record are ignored\nhot spot:"),
            std::string::npos)
      << result.out;
}

// Only a file that some format takes is shown: a shorter record or any other text is refused.
TEST_F(Show, WhatNoFormatTakesIsNotACursorFile) {
  std::string short_file = folder.write("SHORT.M", std::vector<std::uint8_t>(40, 0)).string();
  std::string text = folder
                         .write_text("passwd",
                                     "root:x:0:0:root:/root:/bin/bash\n"
                                     "daemon:x:1:1:daemon:/usr/sbin:/bin/false\n")
                         .string();
  auto result = run({"show", short_file, text});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "qvcursor: " + short_file +
                            ": not a cursor file: 40 bytes, where a cursor record has 68\n"
                            "qvcursor: " +
                            text + ": not a cursor file\n");
}

TEST_F(Show, MissingFileIsNamedAndTheOthersAreStillShown) {
  std::string good = write_record("GOOD.M", shape_of({"*"}));
  auto result = run({"show", path("NONE.M"), good});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "qvcursor: " + path("NONE.M") + ": cannot read: No such file or directory\n");
  EXPECT_TRUE(result.out.starts_with(good + ": cursor file (.M)\n")) << result.out;
}

TEST_F(Show, WhatItPrintsConvertsBackToTheSameRecord) {
  for (const auto& sample : testing_support::sample_cursors()) {
    std::string file = write_record("IN.M", sample.shape);
    auto shown = run({"show", file});
    folder.write_text("shown.txt", shown.out);
    auto converted = run({"convert", path("shown.txt"), path("BACK.M"), "--force"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(folder.read("BACK.M"), folder.read("IN.M")) << sample.name;
  }
}

TEST_F(Show, XCursorPairWithItsMask) {
  cursor::Writing pair = cursor::write_xbm_pair(shape_of({"*#"}, {1, 0}), "pointer");
  std::string source = folder.write("pointer.xbm", pair.bytes).string();
  std::string mask = folder.write("pointer_mask.xbm", pair.mask_bytes).string();
  auto result = run({"show", "--mask", mask, source});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(source + ": X cursor pair\nhot spot: column 2, row 1 (x 1, y 0)\n"
                                     "    1234567890123456\n 1  *#......"),
            std::string::npos)
      << result.out;
}

}  // namespace
