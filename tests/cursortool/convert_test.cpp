// qvcursor convert: transforms in the order given, usage errors, standard input and output,
// no file overwritten without --force, the X cursor pair out.
#include "tool_fixture.h"

#include "pc/picture/png_file.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::picture_of;
using testing_support::Rows;
using testing_support::shape_of;

// Sixteen rows, the ones named holding the text given.
Rows rows_with(const std::vector<std::pair<int, std::string>>& named) {
  Rows rows(16);
  for (const auto& [row, text] : named) {
    rows.at(static_cast<std::size_t>(row)) = text;
  }
  return rows;
}

struct StepsCase {
  std::string name;
  std::vector<std::string> options;
  Rows rows;
  cursor::HotSpot hot_spot;
  std::string warnings = "";  // "IN" stands for the input's path
};

void PrintTo(const StepsCase& c, std::ostream* out) {
  *out << c.name;
}

class Steps : public ToolTest, public testing::WithParamInterface<StepsCase> {};

TEST_P(Steps, ApplyInTheOrderGivenAndMoveTheHotSpot) {
  const StepsCase& c = GetParam();
  std::vector<std::string> arguments{"convert", write_record("IN.M", shape_of({"*#", "~"}, {0, 0})),
                                     path("OUT.M")};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  auto result = run(arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  std::string warnings = c.warnings;
  if (auto at = warnings.find("IN"); at != std::string::npos) {
    warnings.replace(at, 2, path("IN.M"));
  }
  EXPECT_EQ(result.err, warnings);
  cursor::Shape out = read_back("OUT.M");
  EXPECT_EQ(picture_of(out), picture_of(shape_of(c.rows)));
  EXPECT_EQ(out.hot_spot, c.hot_spot);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, Steps,
    testing::Values(
        StepsCase{"flip_h",
                  {"--flip-h"},
                  rows_with({{0, "..............#*"}, {1, "...............~"}}),
                  {15, 0}},
        StepsCase{"rotate_then_flip",
                  {"--rotate", "90", "--flip-h"},
                  rows_with({{0, "*~"}, {1, "#"}}),
                  {0, 0}},
        StepsCase{"flip_then_rotate",
                  {"--flip-h", "--rotate=90"},
                  rows_with({{14, "...............#"}, {15, "..............~*"}}),
                  {15, 15}},
        StepsCase{"rotate_180",
                  {"--rotate", "180"},
                  rows_with({{14, "...............~"}, {15, "..............#*"}}),
                  {15, 15}},
        StepsCase{"hot_spot_then_flip_v",
                  {"--hot", "3,2", "--flip-v"},
                  rows_with({{14, "~"}, {15, "*#"}}),
                  {2, 14}},
        StepsCase{"flip_v_then_hot_spot",
                  {"--flip-v", "--hot", "3,2"},
                  rows_with({{14, "~"}, {15, "*#"}}),
                  {2, 1}},
        StepsCase{"invert", {"--invert"}, rows_with({{0, "#*"}, {1, "~"}}), {0, 0}},
        StepsCase{"shift_keeps_every_pixel",
                  {"--shift", "2,3"},
                  rows_with({{3, "..*#"}, {4, "..~"}}),
                  {2, 3}},
        StepsCase{"shift_pushes_pixels_out",
                  {"--shift", "-1,0"},
                  rows_with({{0, "#"}}),
                  {-1, 0},
                  "qvcursor: IN: warning: --shift -1,0: 2 pixels pushed out of the picture and "
                  "lost\n"}),
    [](const testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

// Arguments "IN" and "OUT..." stand for files in the test's folder, "{OUT}" in the message for
// the folder's OUT.
struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string message;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
  *out << c.name;
}

class Usage : public ToolTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(Usage, StatusTwoWithTheReasonAndNoFileWritten) {
  const UsageCase& c = GetParam();
  write_record("IN.M", shape_of({"*"}));
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    arguments.push_back(argument == "IN" || argument.starts_with("OUT") ? path(argument)
                                                                        : argument);
  }
  auto result = run(arguments);
  EXPECT_EQ(result.status, 2);
  std::string message = c.message;
  if (auto at = message.find("{OUT}"); at != std::string::npos) {
    message.replace(at, 5, path("OUT"));
  }
  EXPECT_EQ(result.err, "qvcursor: " + message + "\nTry 'qvcursor --help'.\n");
  EXPECT_EQ(files(), std::set<std::string>{"IN.M"});
}

INSTANTIATE_TEST_SUITE_P(
    BadUsage, Usage,
    testing::Values(
        UsageCase{"nothing", {}, "no command given"},
        UsageCase{"unknown_command", {"draw"}, "unknown command 'draw'"},
        UsageCase{"convert_without_output",
                  {"convert", "IN"},
                  "convert takes INPUT OUTPUT (or --to FORMAT -o DIR FILE...)"},
        UsageCase{"rotate_by_45",
                  {"convert", "IN", "OUT.M", "--rotate", "45"},
                  "--rotate takes 90, 180 or 270, not '45'"},
        UsageCase{"shift_one_number",
                  {"convert", "IN", "OUT.M", "--shift", "1"},
                  "--shift takes two numbers A,B, not '1'"},
        UsageCase{"hot_without_value", {"convert", "IN", "OUT.M", "--hot"}, "--hot needs a value"},
        UsageCase{"hot_beyond_16_bits",
                  {"convert", "IN", "OUT.M", "--hot", "40000,1"},
                  "--hot 40000,1 lies beyond what the record can hold"},
        UsageCase{"shift_beyond_16_bits",
                  {"convert", "IN", "OUT.M", "--shift", "0,2147483647"},
                  "--shift 0,2147483647 lies beyond what the record can hold"},
        UsageCase{"unknown_option",
                  {"convert", "IN", "OUT.M", "--frobnicate"},
                  "unknown option --frobnicate"},
        UsageCase{"flag_with_value",
                  {"convert", "IN", "OUT.M", "--flip-h=yes"},
                  "--flip-h takes no value"},
        UsageCase{"unknown_extension",
                  {"convert", "IN", "OUT.bmp"},
                  "cannot tell the format of {OUT}.bmp from its name: give --to FORMAT"},
        UsageCase{
            "unknown_format",
            {"convert", "IN", "OUT", "--to", "gif"},
            "--to takes M, xbm, png, txt, c, h, asm, inc, cur, ico, xcursor, pascal, pas, pp, "
            "basic, bas, com or ani, not 'gif'"},
        UsageCase{"layout_for_a_picture",
                  {"convert", "IN", "OUT.png", "--layout", "driver"},
                  "--layout goes with C, assembler, Pascal or BASIC output only"},
        UsageCase{"unknown_layout",
                  {"convert", "IN", "OUT.c", "--layout", "masks"},
                  "--layout takes record or driver, not 'masks'"},
        UsageCase{"scale_for_a_record",
                  {"convert", "IN", "OUT.M", "--scale", "2"},
                  "--scale goes with PNG output only"},
        UsageCase{"scale_zero",
                  {"convert", "IN", "OUT.png", "--scale", "0"},
                  "--scale takes a whole number 1 to 64, not '0'"},
        UsageCase{"scale_past_64",
                  {"convert", "IN", "OUT.png", "--scale", "65"},
                  "--scale takes a whole number 1 to 64, not '65'"},
        UsageCase{"x_bitmap_to_standard_output",
                  {"convert", "IN", "-", "--to", "xbm"},
                  "X bitmap output is two files (NAME.xbm and NAME_mask.xbm), not standard "
                  "output"},
        UsageCase{"mask_with_a_folder",
                  {"convert", "--mask", "IN", "-o", "OUT", "IN"},
                  "--mask goes with one bitmap, not with -o DIR"},
        UsageCase{"show_nothing", {"show"}, "show needs at least one FILE"},
        UsageCase{
            "show_with_a_transform", {"show", "IN", "--flip-h"}, "--flip-h does not go with show"},
        UsageCase{"mask_and_no_mask",
                  {"convert", "IN", "OUT.M", "--mask", "IN", "--no-mask"},
                  "--mask and --no-mask do not go together"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

using Convert = ToolTest;

TEST_F(Convert, StandardInputToStandardOutput) {
  cursor::Shape shape = testing_support::sample_cursors()[0].shape;
  cursor::Record record = cursor::to_record(shape);
  auto result =
      run({"convert", "-", "-", "--to", "txt"}, std::string(record.begin(), record.end()));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, cursor::write_text(shape));
}

// 64 is the largest scale: each pixel of the cursor as a block of 64 x 64 of the same colour.
TEST_F(Convert, TheLargestScaleWritesSixtyFourPixelsForEach) {
  const std::string input = write_record("IN.M", testing_support::sample_cursors()[0].shape);
  for (const char* scale : {"1", "64"}) {
    auto result =
        run({"convert", input, path(std::string("X") + scale + ".png"), "--scale", scale});
    ASSERT_EQ(result.status, 0) << result.err;
  }
  const auto small = pc::picture::read_png(folder.path() / "X1.png");
  const auto big = pc::picture::read_png(folder.path() / "X64.png");
  ASSERT_TRUE(small.ok() && big.ok()) << small.error << big.error;
  ASSERT_EQ(small.value.width_px, 16);
  ASSERT_EQ(big.value.width_px, 1024);
  ASSERT_EQ(big.value.height_px, 1024);
  int differing = 0;
  for (int y = 0; y < 1024; ++y) {
    for (int x = 0; x < 1024; ++x) {
      differing += big.value.at(x, y) != small.value.at(x / 64, y / 64) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(Convert, ExistingFileKeptUnlessForced) {
  std::string input = write_record("IN.M", shape_of({"*"}));
  folder.write_text("OUT.M", "keep me");
  auto refused = run({"convert", input, path("OUT.M")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "qvcursor: " + path("OUT.M") + ": exists already (--force to overwrite it)\n");
  EXPECT_EQ(folder.read("OUT.M"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
  auto forced = run({"convert", input, path("OUT.M"), "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(folder.read("OUT.M"), folder.read("IN.M"));
  EXPECT_EQ(files(), (std::set<std::string>{"IN.M", "OUT.M"}));
}

TEST_F(Convert, XCursorPairOutReportsInvertedPixels) {
  std::string input = write_record("IN.M", shape_of({"*#~"}, {2, 0}));
  auto result = run({"convert", input, path("ptr.xbm")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "qvcursor: " + path("ptr.xbm") +
                            ": warning: 1 inverted pixels cannot be drawn by an X cursor: "
                            "written as black\n");
  EXPECT_EQ(files(), (std::set<std::string>{"IN.M", "ptr.xbm", "ptr_mask.xbm"}));
  auto back = run({"convert", path("ptr.xbm"), "--mask", path("ptr_mask.xbm"), path("BACK.M")});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(picture_of(read_back("BACK.M")), picture_of(shape_of({"*##"})));
  EXPECT_EQ(read_back("BACK.M").hot_spot, (cursor::HotSpot{2, 0}));
}

// What the editor leaves after saving over a longer file: the record, then the old file's end.
TEST_F(Convert, LongerRecordGivesItsFirst68BytesWithAWarning) {
  cursor::Record record = cursor::to_record(shape_of({"*#~"}, {2, 3}));
  std::vector<std::uint8_t> bytes(record.begin(), record.end());
  bytes.resize(100, 0xAA);
  std::string input = folder.write("LONG.M", bytes).string();
  auto result = run({"convert", input, path("OUT.M")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "qvcursor: " + input +
                            ": warning: 100 bytes: the 32 after the 68-byte record are ignored\n");
  EXPECT_EQ(folder.read("OUT.M"), std::vector<std::uint8_t>(record.begin(), record.end()));
}

// A hot spot the steps would carry past 16 bits is refused, not wrapped round.
TEST_F(Convert, HotSpotMovedBeyond16BitsIsRefused) {
  struct WrapCase {
    cursor::HotSpot hot_spot;
    std::vector<std::string> steps;
    std::string where;
  };
  const std::vector<WrapCase> cases{
      {{0, 0}, {"--hot", "32768,32768", "--shift", "1,1"}, "x 32768, y 32768"},
      {{-32768, 0}, {"--shift", "-1,0"}, "x -32769, y 0"},
      {{-32768, 0}, {"--rotate", "180"}, "x 32783, y 15"},
      {{0, -32768}, {"--flip-v"}, "x 0, y 32783"},
  };
  for (const WrapCase& c : cases) {
    std::string input = write_record("IN.M", shape_of({"*"}, c.hot_spot));
    std::vector<std::string> arguments{"convert", input, path("OUT.M")};
    arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
    auto result = run(arguments);
    EXPECT_EQ(result.status, 1) << c.where;
    EXPECT_NE(result.err.find(": the hot spot would be at " + c.where +
                              ", beyond what the record can hold; not converted\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(files(), std::set<std::string>{"IN.M"}) << c.where;
  }
}

TEST_F(Convert, MaskThatIsNoBitmap) {
  std::string input = write_record("IN.M", shape_of({"*"}));
  auto result = run({"convert", input, "--mask", input, path("OUT.M")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + input +
                            ": --mask goes with an X bitmap, and this is a cursor file (.M)\n");
}

using Extensions = ToolTest;

// The output's extension chooses its format: each file written is taken for that format again.
TEST_F(Extensions, ChooseTheOutputFormat) {
  const std::vector<std::pair<std::string, cursor::Format>> cases{
      {"M", cursor::Format::record},     {"m", cursor::Format::record},
      {"xbm", cursor::Format::xbm},      {"png", cursor::Format::png},
      {"txt", cursor::Format::text},     {"c", cursor::Format::c_source},
      {"h", cursor::Format::c_source},   {"asm", cursor::Format::assembler},
      {"inc", cursor::Format::assembler}};
  std::string input = write_record("IN.M", testing_support::sample_cursors()[0].shape);
  for (const auto& [extension, format] : cases) {
    std::string output = "out_" + extension;
    output += "." + extension;
    auto result = run({"convert", input, path(output)});
    ASSERT_EQ(result.status, 0) << extension << ": " << result.err;
    EXPECT_EQ(cursor::detect_format(folder.read(output)), format) << "." << extension;
  }
}

}  // namespace
