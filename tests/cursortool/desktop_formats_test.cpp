// The desktop formats through the command line: .M to .cur or Xcursor and back gives the same
// 68 bytes; --size, --sizes, --index and --fit reach the writers and readers; a folder of X
// cursors has names without extensions.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;
using testing_support::shape_of;

using DesktopFormats = ToolTest;

// An icon keeps no hot spot: it comes back at column 1, row 1, said by a warning.
TEST_F(DesktopFormats, SamplesGoToCurAndXcursorAndBackByteForByte) {
  struct Way {
    std::vector<std::string> options;  // the output first
    cursor::Format format;
  };
  const std::vector<Way> ways{{{"mid.cur"}, cursor::Format::cur},
                              {{"mid.cur", "--size", "16"}, cursor::Format::cur},
                              {{"mid", "--to", "xcursor"}, cursor::Format::xcursor},
                              {{"mid.ico"}, cursor::Format::ico}};
  for (const auto& sample : testing_support::sample_cursors()) {
    std::string input = write_record("IN.M", sample.shape);
    for (const Way& way : ways) {
      const std::string& output = way.options[0];
      std::vector<std::string> there{"convert", input, path(output), "--force"};
      there.insert(there.end(), way.options.begin() + 1, way.options.end());
      auto written = run(there);
      ASSERT_EQ(written.status, 0) << sample.name << " " << output << ": " << written.err;
      cursor::Shape kept = cursor::kept_by(way.format, sample.shape);
      EXPECT_EQ(written.err.empty(), kept == sample.shape) << sample.name << " " << output;
      auto back = run({"convert", path(output), path("BACK.M"), "--force"});
      ASSERT_EQ(back.status, 0) << sample.name << " " << output << ": " << back.err;
      cursor::Record record = cursor::to_record(kept);
      EXPECT_EQ(folder.read("BACK.M"), std::vector<std::uint8_t>(record.begin(), record.end()))
          << sample.name << " " << output;
    }
  }
}

TEST_F(DesktopFormats, WhatAFormatCannotKeepIsSaid) {
  std::string input = write_record("IN.M", shape_of({"~~*#"}, {2, 3}));
  auto xcursor = run({"convert", input, path("x"), "--to", "xcursor"});
  EXPECT_EQ(xcursor.status, 0);
  EXPECT_EQ(xcursor.err, "qvcursor: " + path("x") +
                             ": warning: 2 inverted pixels have no colour in an X cursor: written "
                             "black with a white rim (--inverted black|white|outline)\n");
  auto icon = run({"convert", input, path("i.ico")});
  EXPECT_EQ(icon.err, "qvcursor: " + path("i.ico") +
                          ": warning: an icon has no hot spot: x 2, y 3 is lost (.cur keeps it)\n");
  auto cur = run({"convert", input, path("c.cur")});
  EXPECT_EQ(cur.err, "") << "a Windows cursor keeps inverted pixels and the hot spot";
  EXPECT_EQ(read_back("c.cur"), shape_of({"~~*#"}, {2, 3}));
}

TEST_F(DesktopFormats, LargerPicturesOnlyWithFit) {
  cursor::Shape shape = testing_support::sample_cursors()[3].shape;
  folder.write("big.png", cursor::write_png(shape, 3).bytes);
  auto refused = run({"convert", path("big.png"), path("OUT.M")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "qvcursor: " + path("big.png") +
                             ": PNG of 48 x 48 pixels; a cursor is 16 x 16 (--fit reduces it)\n");
  auto fitted = run({"convert", path("big.png"), path("OUT.M"), "--fit"});
  EXPECT_EQ(fitted.status, 0) << fitted.err;
  EXPECT_EQ(read_back("OUT.M"), shape);
  auto shown = run({"show", "--fit", path("big.png")});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find(cursor::write_text(shape)), std::string::npos);
}

TEST_F(DesktopFormats, SizeAndIndexReachTheirFormats) {
  std::string input = write_record("IN.M", shape_of({"*#"}, {1, 0}));
  auto small = run({"convert", input, path("s.cur"), "--size", "16"});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(folder.read("s.cur").at(6), 16) << "the directory's width";
  auto wrong = run({"convert", input, path("w.cur"), "--size", "24"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "qvcursor: a Windows cursor or icon is written 16 or 32 pixels a side, not "
            "24\nTry 'qvcursor --help'.\n");
  auto index = run({"show", "--index", "2", path("s.cur")});
  EXPECT_EQ(index.status, 1);
  EXPECT_EQ(index.err, "qvcursor: " + path("s.cur") + ": --index 2: the file holds 1 images\n");
  auto zero = run({"show", "--index", "0", path("s.cur")});
  EXPECT_EQ(zero.status, 2);
  EXPECT_EQ(zero.err,
            "qvcursor: --index takes a whole number 1 to 65535, not '0'\nTry "
            "'qvcursor --help'.\n");
}

// The nominal sizes of an Xcursor file's images or the sides of a Windows file's, in order.
std::vector<int> image_sizes(const std::vector<std::uint8_t>& file) {
  auto u32 = [&](std::size_t at) {
    return file.at(at) | file.at(at + 1) << 8 | file.at(at + 2) << 16 | file.at(at + 3) << 24;
  };
  std::vector<int> sizes;
  bool xcursor = file.at(0) == 'X';
  int count = xcursor ? u32(12) : file.at(4);
  for (int i = 0; i < count; ++i) {
    auto at = static_cast<std::size_t>(i);
    sizes.push_back(xcursor ? u32(16 + 12 * at + 4) : file.at(6 + 16 * at));
  }
  return sizes;
}

TEST_F(DesktopFormats, SizesChooseTheImagesWritten) {
  std::string input = write_record("IN.M", shape_of({"*#"}, {1, 0}));
  struct SizesCase {
    std::vector<std::string> arguments;  // after the input
    std::vector<int> sizes;
  };
  const std::vector<SizesCase> cases{
      {{path("x"), "--to", "xcursor"}, {16, 24, 32, 48, 64}},
      {{path("x"), "--to", "xcursor", "--sizes", "48,24,24"}, {24, 48}},
      {{path("x"), "--to", "xcursor", "--sizes=96"}, {96}},
      {{path("c.cur")}, {16, 32, 48}},
      {{path("c.cur"), "--sizes", "24,64"}, {24, 64}},
      {{path("c.cur"), "--size", "16"}, {16}},
      {{path("i.ico"), "--sizes", "32"}, {32}},
  };
  for (const SizesCase& c : cases) {
    std::vector<std::string> arguments{"convert", input};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.emplace_back("--force");
    auto result = run(arguments);
    ASSERT_EQ(result.status, 0) << c.arguments[0] << ": " << result.err;
    EXPECT_EQ(image_sizes(folder.read(c.arguments[0])), c.sizes) << c.arguments.back();
    std::vector<std::uint8_t> file = folder.read(c.arguments[0]);
    cursor::Reading back = cursor::read_cursor(file, {.fit = true});
    EXPECT_EQ(back.shape, cursor::kept_by(*cursor::detect_format(file), shape_of({"*#"}, {1, 0})))
        << c.arguments.back() << back.error;
  }
  auto theme = run({"theme", path("t"), "left_ptr=" + input, "--sizes", "24,48"});
  ASSERT_EQ(theme.status, 0) << theme.err;
  EXPECT_EQ(image_sizes(folder.read("t/cursors/left_ptr")), (std::vector<int>{24, 48}));
}

TEST_F(DesktopFormats, WrongSizesAreBadUsage) {
  std::string input = write_record("IN.M", shape_of({"*"}));
  const std::string sizes_error =
      "--sizes takes sizes from 16 to 256 that are multiples of 8, as 16,24,32, not '";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{path("c.cur"), "--sizes", "20"}, sizes_error + "20'"},
      {{path("c.cur"), "--sizes", "16,,32"}, sizes_error + "16,,32'"},
      {{path("c.cur"), "--sizes", "264"}, sizes_error + "264'"},
      {{path("c.cur"), "--sizes", ""}, sizes_error + "'"},
      {{path("c.png"), "--sizes", "32"}, "--sizes goes with xcursor, cur and ico output only"},
      {{path("c.cur"), "--sizes", "32", "--size", "16"},
       "--size and --sizes do not go together: --size writes one image"},
  };
  for (const auto& [arguments, message] : cases) {
    std::vector<std::string> call{"convert", input};
    call.insert(call.end(), arguments.begin(), arguments.end());
    auto result = run(call);
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_EQ(result.err, "qvcursor: " + message + "\nTry 'qvcursor --help'.\n");
  }
  EXPECT_EQ(files(), (std::set<std::string>{"IN.M"})) << "nothing written";
}

TEST_F(DesktopFormats, FolderOfXCursorsHasNamesWithoutExtensions) {
  folder.make_folder("out");
  std::string left = write_record("left_ptr.M", shape_of({"*"}));
  std::string text = write_record("xterm.M", shape_of({"#"}));
  auto result = run({"convert", "--to", "xcursor", "-o", path("out"), left, text});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_back("out/left_ptr"), shape_of({"*"}));
  EXPECT_EQ(read_back("out/xterm"), shape_of({"#"}));
  auto windows = run({"convert", "--to", "cur", "-o", path("out"), left});
  EXPECT_EQ(windows.status, 0) << windows.err;
  EXPECT_EQ(read_back("out/left_ptr.cur"), shape_of({"*"}));
}

}  // namespace
