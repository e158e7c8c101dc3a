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
                            "warning: the hot spot's x 1 is odd: in the 4-colour modes (04h, "
                            "05h) two mask bits make one pixel, and the driver asks for an even "
                            "x\n"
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

// What a DOS program's author should know of the hot spot, above the picture.
TEST_F(Show, HotSpotWarningsForTheMouseDriver) {
  const std::string odd =
      "warning: the hot spot's x {X} is odd: in the 4-colour modes (04h, 05h) two mask bits "
      "make one pixel, and the driver asks for an even x\n";
  const std::string outside =
      "warning: the hot spot (x {X}, y {Y}) lies outside -16 ... 16, the range the mouse driver "
      "takes\n";
  struct Case {
    cursor::HotSpot hot_spot;
    bool odd = false;
    bool outside = false;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}},
                                         {{-16, 16}},
                                         {{16, -16}},
                                         {{-1, 3}, true},
                                         {{15, 15}, true},
                                         {{17, 0}, true, true},
                                         {{0, -17}, false, true},
                                         {{-18, 40}, false, true}}) {
    auto with = [&](std::string text) {
      for (auto [key, value] : {std::pair{"{X}", c.hot_spot.x}, std::pair{"{Y}", c.hot_spot.y}}) {
        if (auto at = text.find(key); at != std::string::npos) {
          text.replace(at, 3, std::to_string(value));
        }
      }
      return text;
    };
    std::string file = write_record("A.M", shape_of({"*"}, c.hot_spot));
    std::string out = run({"show", file}).out;
    std::string title = ": cursor file (.M)\n";
    std::size_t from = out.find(title) + title.size();
    EXPECT_EQ(out.substr(from, out.find("hot spot: column") - from),
              (c.odd ? with(odd) : "") + (c.outside ? with(outside) : ""))
        << c.hot_spot.x << "," << c.hot_spot.y;
  }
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
  EXPECT_NE(
      result.out.find(source + ": X cursor pair\nwarning: the hot spot's x 1 is odd: in the "
                               "4-colour modes (04h, 05h) two mask bits make one pixel, and the "
                               "driver asks for an even x\nhot spot: column 2, row 1 (x 1, y 0)\n"
                               "    1234567890123456\n 1  *#......"),
      std::string::npos)
      << result.out;
}

}  // namespace
