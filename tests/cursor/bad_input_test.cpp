// Files that are not cursors, or broken ones: each reader says what is wrong, in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;

Bytes bytes_of(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string xbm(const std::string& width, const std::string& height, const std::string& bits,
                const std::string& type = "static unsigned char") {
  return "#define c_width " + width + "\n#define c_height " + height + "\n" + type +
         " c_bits[] = {" + bits + "};\n";
}

std::string byte_values(int count, const std::string& value = "0x00") {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i > 0 ? ", " : "") + value;
  }
  return text;
}

std::string picture_text(int rows, const std::string& hot_spot = "column 1, row 1") {
  std::string text = "hot spot: " + hot_spot + "\n";
  for (int row = 0; row < rows; ++row) {
    text += "................\n";
  }
  return text;
}

std::string c_array(int words) {
  return "static const unsigned short c[] = {" + byte_values(words, "0xFFFF") + "};\n";
}

Bytes good_png() {
  return cursor::write_png(testing_support::sample_cursors()[0].shape, 1).bytes;
}

Bytes png_cut_to(std::size_t size) {
  Bytes png = good_png();
  png.resize(size);
  return png;
}

Bytes png_with_a_flipped_byte() {
  Bytes png = good_png();
  png.at(png.size() / 2) ^= 0x55U;  // inside the pixel data: its check sum fails
  return png;
}

struct BadCase {
  std::string name;
  Bytes bytes;
  std::string error;
  bool error_is_a_prefix = false;  // libpng's own words follow
};

void PrintTo(const BadCase& c, std::ostream* out) {
  *out << c.name;
}

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, ReaderNamesTheFault) {
  const BadCase& c = GetParam();
  cursor::Reading reading = cursor::read_cursor(c.bytes);
  EXPECT_FALSE(reading.ok());
  if (c.error_is_a_prefix) {
    EXPECT_TRUE(reading.error.starts_with(c.error)) << reading.error;
  } else {
    EXPECT_EQ(reading.error, c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, BadInput,
    testing::Values(
        BadCase{"xbm_too_wide", bytes_of(xbm("32", "16", byte_values(64))),
                "32 x 16 pixels; a cursor is 16 x 16 (--fit reduces it)"},
        BadCase{"xbm_too_small", bytes_of(xbm("8", "8", byte_values(8))),
                "8 x 8 pixels; a cursor is 16 x 16"},
        BadCase{"xbm_without_height", bytes_of("#define c_width 16\nstatic char c_bits[] = {};"),
                "not an X bitmap: no NAME_width and NAME_height"},
        BadCase{"xbm_without_bits", bytes_of("#define c_width 16\n#define c_height 16\n"),
                "no NAME_bits array"},
        BadCase{"xbm_bits_not_closed",
                bytes_of("#define c_width 16\n#define c_height 16\nstatic char c_bits[] = "
                         "{ 0x00, 0x01"),
                "the NAME_bits array has no { ... }"},
        BadCase{"xbm_bits_short", bytes_of(xbm("16", "16", byte_values(31))),
                "the NAME_bits array holds 31 values; 16 x 16 needs 32"},
        BadCase{"xbm_bits_long", bytes_of(xbm("16", "16", byte_values(33))),
                "the NAME_bits array holds 33 values; 16 x 16 needs 32"},
        BadCase{"xbm_garbled_bits", bytes_of(xbm("16", "16", byte_values(32, "0xzz"))),
                "garbled value '0xzz' in the NAME_bits array"},
        BadCase{"xbm_bits_past_a_byte", bytes_of(xbm("16", "16", byte_values(32, "0x100"))),
                "garbled value '0x100' in the NAME_bits array"},
        BadCase{"xbm_of_shorts", bytes_of(xbm("16", "16", byte_values(16), "static short")),
                "the bits are 16-bit words (short); only bytes (char) are read"},
        BadCase{"xbm_of_unsigned_shorts",
                bytes_of(xbm("16", "16", byte_values(16), "static const unsigned short int")),
                "the bits are 16-bit words (short); only bytes (char) are read"},
        BadCase{"plain_text",
                bytes_of("Dear Sir,\nthe cursor you sent is not a file I can read. It is a "
                         "letter.\n"),
                "not a cursor file"},
        BadCase{"short_binary", Bytes(40, 0xFF),
                "not a cursor file: 40 bytes, where a cursor record has 68"},
        BadCase{"empty", {}, "not a cursor file: it is empty"},
        BadCase{"xbm_garbled_define", bytes_of(xbm("sixteen", "16", byte_values(32))),
                "garbled value 'sixteen' in '#define c_width sixteen'"},
        BadCase{"png_of_32_pixels",
                cursor::write_png(testing_support::sample_cursors()[0].shape, 2).bytes,
                "PNG of 32 x 32 pixels; a cursor is 16 x 16 (--fit reduces it)"},
        BadCase{"png_cut_in_its_header", png_cut_to(20), "broken PNG: ", true},
        BadCase{"png_cut_in_its_pixels", png_cut_to(60), "broken PNG: ", true},
        BadCase{"png_with_a_flipped_byte", png_with_a_flipped_byte(), "broken PNG: ", true},
        BadCase{"png_signature_alone", png_cut_to(8), "broken PNG: ", true},
        BadCase{"text_with_15_rows", bytes_of(picture_text(15)),
                "15 picture rows; a cursor has 16"},
        BadCase{"text_with_17_rows", bytes_of(picture_text(17)),
                "more than 16 rows: '................'"},
        BadCase{"text_with_a_strange_pixel",
                bytes_of("hot spot: column 1, row 1\n..X.............\n"),
                "row 1: 'X' is none of . * # ~"},
        BadCase{"text_hot_spot_two_ways", bytes_of(picture_text(16, "column 3, row 1 (x 0, y 0)")),
                "the hot spot's column and row disagree with its x and y"},
        BadCase{"text_hot_spot_garbled", bytes_of(picture_text(16, "column three")),
                "garbled hot spot 'hot spot: column three'"},
        BadCase{"text_with_two_hot_spots",
                bytes_of("hot spot: column 1, row 1\n" + picture_text(16, "column 2, row 2")),
                "two hot spot lines"},
        BadCase{"c_array_of_33_words", bytes_of(c_array(33)),
                "the array holds 33 words; a cursor is 32 words (34 with the hot spot first), 64 "
                "bytes or two tables of 16 words"},
        BadCase{"c_array_not_closed", bytes_of("unsigned short c[] = { 0xFFFF,"),
                "no array { ... } of 32 or 34 words"},
        BadCase{"assembler_garbled_word", bytes_of("c dw 0FFFFh, 0FFFFh, zork\n"),
                "the dw lines hold 3 words; a cursor is 32 words (34 with the hot spot first), 64 "
                "bytes or two tables of 16 words"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Whether the bits are bytes is the declaration's type; the bitmap's name may hold any word.
TEST(XbmDeclaration, TheTypeDecidesNotTheName) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"static unsigned char shortcut", true}, {"static char short", true},
      {"unsigned char short_arrow", true},     {"static unsigned short shortcut", false},
      {"static short cursor", false},
  };
  for (const auto& [declaration, bytes] : cases) {
    std::string name = declaration.substr(declaration.rfind(' ') + 1);
    std::string text = "#define " + name + "_width 16\n#define ";
    text += name + "_height 16\n";
    text += declaration + "_bits[] = {";
    text += byte_values(bytes ? 32 : 16) + "};\n";
    cursor::Reading reading = cursor::read_cursor(bytes_of(text));
    EXPECT_EQ(reading.ok(), bytes) << declaration << ": " << reading.error;
  }
}

TEST(BadInput, AssemblerWordThatIsNoNumber) {
  std::string text = "c dw " + byte_values(33, "0") + ", 0FFFFFh\n";
  cursor::Reading reading = cursor::read_cursor(bytes_of(text));
  EXPECT_EQ(reading.error, "garbled word '0FFFFFh' in the dw lines");
}

// A record of the wrong size can still be shown: what is there is read, and the warning says
// what is missing or ignored.
TEST(RecordSize, ShortAndLongFilesAreReadWithAWarning) {
  struct SizeCase {
    std::size_t size;
    std::string warning;
  };
  const std::vector<SizeCase> cases{
      {0, "0 bytes, 68 missing from the 68-byte record (read as 0)"},
      {36, "36 bytes, 32 missing from the 68-byte record (read as 0)"},
      {67, "67 bytes, 1 missing from the 68-byte record (read as 0)"},
      {100, "100 bytes: the 32 after the 68-byte record are ignored"},
  };
  for (const SizeCase& c : cases) {
    Bytes bytes(c.size, 0xFF);
    cursor::Reading reading = cursor::read_record_file(bytes);
    EXPECT_TRUE(reading.ok()) << c.size;
    EXPECT_FALSE(reading.exact) << c.size;
    EXPECT_EQ(reading.warnings, std::vector<std::string>{c.warning});
    // What a 36-byte file holds is the hot spot and the screen mask; its cursor mask is 0.
    if (c.size == 36) {
      EXPECT_EQ(reading.shape.count(cursor::Pixel::screen), 256);
    }
  }
  cursor::Reading exact = cursor::read_record_file(Bytes(68, 0));
  EXPECT_TRUE(exact.exact);
  EXPECT_TRUE(exact.warnings.empty());
}

}  // namespace
