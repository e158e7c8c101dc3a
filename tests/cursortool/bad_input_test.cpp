// Bad input files: qvcursor names the file and what is wrong, ends with status 1, and leaves no
// output file, not even a temporary one.
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;

struct BadFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string message;  // after "qvcursor: FILE: "
};

void PrintTo(const BadFile& c, std::ostream* out) {
  *out << c.name;
}

std::vector<std::uint8_t> bytes_of(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> garbage(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  unsigned value = 12345;
  for (std::uint8_t& byte : bytes) {
    value = value * 1103515245U + 12345U;
    byte = static_cast<std::uint8_t>(value >> 16U);
  }
  return bytes;
}

std::vector<std::uint8_t> png_of_32_pixels() {
  return cursor::write_png(testing_support::sample_cursors()[1].shape, 2).bytes;
}

std::vector<std::uint8_t> broken_png() {
  std::vector<std::uint8_t> png =
      cursor::write_png(testing_support::sample_cursors()[1].shape, 1).bytes;
  png.resize(50);
  return png;
}

// Another kind of file: its signature, then bytes that no text holds.
std::vector<std::uint8_t> file_starting(const std::string& signature) {
  std::vector<std::uint8_t> bytes = bytes_of(signature);
  std::vector<std::uint8_t> rest = garbage(300);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// A Windows cursor of eight images whose directory holds one entry: it runs past the end.
std::vector<std::uint8_t> cursor_cut_in_its_directory() {
  std::vector<std::uint8_t> bytes{0, 0, 2, 0, 8, 0};
  std::vector<std::uint8_t> entry = garbage(16);
  std::vector<std::uint8_t> rest(60, 0);
  bytes.insert(bytes.end(), entry.begin(), entry.end());
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

class BadInputFile : public ToolTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadInputFile, MessageStatusOneAndNoOutputLeft) {
  const BadFile& c = GetParam();
  std::string input = folder.write("input", c.bytes).string();
  for (const char* output : {"OUT.M", "OUT.png", "OUT.xbm", "OUT.txt", "OUT.c", "OUT.asm"}) {
    auto result = run({"convert", input, path(output)});
    EXPECT_EQ(result.status, 1) << output;
    EXPECT_TRUE(result.err.starts_with("qvcursor: " + input + ": " + c.message))
        << output << ": " << result.err;
    EXPECT_EQ(files(), std::set<std::string>{"input"}) << output;
  }
  folder.make_folder("out");
  auto into_folder = run({"convert", "--to", "M", "-o", path("out"), input});
  EXPECT_EQ(into_folder.status, 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, BadInputFile,
    testing::Values(
        BadFile{"empty_file", {}, "not a cursor file: it is empty"},
        BadFile{"truncated_record", std::vector<std::uint8_t>(67, 0xFF),
                "not a cursor file: 67 bytes, where a cursor record has 68"},
        BadFile{"binary_garbage", garbage(50),
                "not a cursor file: 50 bytes, where a cursor record has 68"},
        BadFile{"plain_text",
                bytes_of("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:"
                         "/usr/sbin/nologin\n"),
                "not a cursor file"},
        BadFile{"xbm_of_the_wrong_size",
                bytes_of("#define x_width 8\n#define x_height 8\nstatic char x_bits[] = {0};\n"),
                "8 x 8 pixels; a cursor is 16 x 16"},
        BadFile{"xbm_without_bits", bytes_of("#define x_width 16\n#define x_height 16\n"),
                "no NAME_bits array"},
        BadFile{"xbm_with_garbled_bits",
                bytes_of("#define x_width 16\n#define x_height 16\nstatic char x_bits[] = "
                         "{0x00, 0xQQ};\n"),
                "the NAME_bits array holds 2 values; 16 x 16 needs 32"},
        BadFile{"png_of_32_pixels", png_of_32_pixels(),
                "PNG of 32 x 32 pixels; a cursor is 16 x 16"},
        BadFile{"broken_png", broken_png(), "broken PNG: "},
        BadFile{"bmp", file_starting("BM"), "not a cursor file: a BMP picture"},
        BadFile{"sound", file_starting(std::string("RIFF\x10\x01\0\0WAVE", 12)),
                "not a cursor file: a RIFF file (a sound, a video)"},
        BadFile{"broken_animated_cursor", file_starting(std::string("RIFF\x10\x01\0\0ACON", 12)),
                "broken Windows animated cursor: "},
        BadFile{"gzip", file_starting("\x1F\x8B\x08"), "not a cursor file: a gzip file"},
        BadFile{"program",
                file_starting("\x7F"
                              "ELF\x02\x01"),
                "not a cursor file: a program (ELF)"},
        BadFile{"zip", file_starting("PK\x03\x04"), "not a cursor file: a ZIP archive"},
        BadFile{"windows_cursor_cut_in_its_directory", cursor_cut_in_its_directory(),
                "not a cursor file: a Windows cursor whose directory runs past the file's end"},
        BadFile{"text_with_a_short_picture", bytes_of("hot spot: column 1, row 1\n*\n"),
                "row 1 garbled: '*'"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

using BadOutput = ToolTest;

TEST_F(BadOutput, FolderThatDoesNotExistLeavesNothing) {
  std::string input = write_record("IN.M", testing_support::shape_of({"*"}));
  auto result = run({"convert", input, path("missing/OUT.M")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "qvcursor: " + path("missing/OUT.M") + ": cannot write: No such file or directory\n");
  EXPECT_EQ(files(), std::set<std::string>{"IN.M"});
}

TEST_F(BadOutput, SecondFileOfAPairThatExistsStopsBoth) {
  std::string input = write_record("IN.M", testing_support::shape_of({"*"}));
  folder.write_text("ptr_mask.xbm", "mine");
  auto result = run({"convert", input, path("ptr.xbm")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "qvcursor: " + path("ptr_mask.xbm") + ": exists already (--force to overwrite it)\n");
  EXPECT_EQ(files(), (std::set<std::string>{"IN.M", "ptr_mask.xbm"}));
}

TEST_F(BadOutput, InputThatIsAFolder) {
  folder.make_folder("dir");
  auto result = run({"convert", path("dir"), path("OUT.M")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "qvcursor: " + path("dir") + ": a folder, not a file\n");
}

}  // namespace
