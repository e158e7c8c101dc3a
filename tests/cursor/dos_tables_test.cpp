// The cursor tables of DOS programs, as each language writes them: found by content, in every
// layout the mouse driver's callers keep, whatever the spelling of the numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Format;

// A cursor whose 32 mask words all differ, so a word out of place shows.
cursor::Shape arrow() {
  return testing_support::shape_of(
      {"#", "##", "#*#", "#**#", "#***#", "#****#", "#*****#", "#******#", "#*******#", "#*****###",
       "#**#**#", "#*#.#**#", "##..#**#", "#....#**#", "~....#**#", "......##~"},
      {0, 0});
}

std::array<std::uint16_t, 32> mask_words() {
  auto words = cursor::record_words_of(arrow());
  std::array<std::uint16_t, 32> masks{};
  std::copy(words.begin() + 2, words.end(), masks.begin());
  return masks;
}

std::string printed(const char* format, unsigned value) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), format, value);  // NOLINT: a test's own formats
  return text.data();
}

std::string binary(unsigned value, int digits) {
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) {
    text += ((value >> static_cast<unsigned>(bit)) & 1U) != 0 ? '1' : '0';
  }
  return text;
}

// The words one after the other, each spelled the next of the language's ways, joined by ", ".
using Speller = std::function<std::string(unsigned value, std::size_t i)>;
std::string spelled(std::span<const std::uint16_t> words, const Speller& spell, std::size_t from) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i == 0 ? "" : ", ") + spell(words[i], from + i);
  }
  return text;
}

std::string c_number(unsigned value, std::size_t i) {
  switch (i % 5) {
    case 0:
      return printed("0x%04X", value);
    case 1:
      return printed("%u", value);
    case 2:
      return printed("0x%xu", value);
    case 3:
      return printed("0%o", value);
    default:
      return printed("0X%04XUL", value);
  }
}

std::string asm_number(unsigned value, std::size_t i) {
  switch (i % 6) {
    case 0:
      return printed("0%04Xh", value);
    case 1:
      return printed("0x%04x", value);
    case 2:
      return printed("$%04X", value);
    case 3:
      return binary(value, 16) + "b";
    case 4:
      return printed("%u", value);
    default:
      return printed("0%04XH", value);
  }
}

std::string pascal_number(unsigned value, std::size_t i) {
  return i % 3 == 0   ? printed("$%04X", value)
         : i % 3 == 1 ? printed("%u", value)
                      : "%" + binary(value, 16);
}

std::string basic_number(unsigned value, std::size_t i) {
  if (value == 0xFFFF && i % 2 == 0) {
    return "-1";
  }
  return i % 4 == 0   ? printed("&H%X", value)
         : i % 4 == 1 ? printed("%u", value)
         : i % 4 == 2 ? "&B" + binary(value, 16)
                      : printed("&O%o", value);
}

std::vector<std::uint16_t> bytes_of_words(std::span<const std::uint16_t> words) {
  std::vector<std::uint16_t> bytes;
  for (std::uint16_t word : words) {
    bytes.push_back(word & 0xFFU);
    bytes.push_back(word >> 8U);
  }
  return bytes;
}

struct DialectCase {
  std::string name;
  std::string text;
  Format format = Format::c_source;
  cursor::HotSpot hot_spot;
  bool has_hot_spot = true;
};

void PrintTo(const DialectCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<DialectCase> dialects() {
  auto masks = mask_words();
  std::span<const std::uint16_t> all(masks);
  auto screen = all.first(16);
  auto pointer = all.last(16);
  std::vector<std::uint16_t> bytes = bytes_of_words(all);
  std::vector<std::uint16_t> record{5, 7};
  record.insert(record.end(), masks.begin(), masks.end());
  return {
      {"c_32_words_with_named_hot_spot",
       "/* arrow */\n#define ARROW_HOT_X 3\nconst int arrow_hot_y = 4;\n"
       "static const unsigned short arrow_masks[32] = {\n" +
           spelled(all, c_number, 0) + "\n};\n",
       Format::c_source,
       {3, 4}},
      {"c_two_arrays_of_16",
       "uint16_t screen_mask[16] = {" + spelled(screen, c_number, 0) +
           "};\n// the white\nWORD cursor_mask[] = {" + spelled(pointer, c_number, 3) + "};\n",
       Format::c_source,
       {0, 0},
       false},
      {"c_64_bytes",
       "unsigned char arrow[64] = {" +
           spelled(
               bytes, [](unsigned v, std::size_t) { return printed("0x%02X", v); }, 0) +
           "};\n",
       Format::c_source,
       {0, 0},
       false},
      {"c_array_of_arrays_in_a_function",
       "void show(void) {\n  static unsigned int masks[2][16] = {{" + spelled(screen, c_number, 1) +
           "}, {" + spelled(pointer, c_number, 2) + "}};\n  set_cursor(masks);\n}\n",
       Format::c_source,
       {0, 0},
       false},
      {"c_34_words",
       "unsigned short c[34] = {" + spelled(record, c_number, 4) + "};",
       Format::c_source,
       {5, 7}},
      {"masm_label_and_dup",
       "arrow_hot_x equ 2\narrow_hot_y equ 1\narrow label word\n  dw " +
           spelled(screen, asm_number, 0) + " ; screen\n\n  ; the white\n  DW " +
           spelled(pointer, asm_number, 1) + "\n",
       Format::assembler,
       {2, 1}},
      {"nasm_times_and_colon",
       "section .data\narrow: dw " + spelled(all.first(31), asm_number, 2) + "\n" +
           "       times 1 dw " + asm_number(masks[31], 0) + "\n",
       Format::assembler,
       {0, 0},
       false},
      {"tasm_db_bytes",
       "ARROW DB " +
           spelled(
               std::span(bytes).first(32),
               [](unsigned v, std::size_t) { return printed("0%02Xh", v); }, 0) +
           "\n      DB " +
           spelled(
               std::span(bytes).last(32),
               [](unsigned v, std::size_t) { return binary(v, 8) + "b"; }, 0) +
           "\n",
       Format::assembler,
       {0, 0},
       false},
      {"pascal_array_of_32",
       "const\n  ArrowHotX = 6; ArrowHotY = 2;\n  Arrow: array[0..31] of Word = (\n" +
           spelled(all, pascal_number, 0) + ");\n",
       Format::pascal,
       {6, 2}},
      {"pascal_two_arrays_of_16",
       "{ the masks }\nconst\n  Screen: array[1..16] of word = (" +
           spelled(screen, pascal_number, 1) +
           ");\n  (* white *)\n  Cursor: array[1..16] of word = (" +
           spelled(pointer, pascal_number, 2) + ");\n",
       Format::pascal,
       {0, 0},
       false},
      {"pascal_34_words",
       "const C: array[0..33] of integer = (" + spelled(record, pascal_number, 0) + ");",
       Format::pascal,
       {5, 7}},
      {"basic_numbered_lines",
       "10 REM arrow\n20 HOTX% = 9: HOTY% = 8\n30 DATA " + spelled(screen, basic_number, 0) +
           "\n40 ' the white\n50 DATA " + spelled(pointer, basic_number, 1) + "\n",
       Format::basic,
       {9, 8}},
      {"basic_without_numbers_after_a_label",
       "Arrow:\nDATA " + spelled(std::span(record).first(10), basic_number, 0) + "\nDATA " +
           spelled(std::span(record).subspan(10), basic_number, 3) + "\nREM end\n",
       Format::basic,
       {5, 7}},
  };
}

class Dialect : public testing::TestWithParam<DialectCase> {};

TEST_P(Dialect, ReadsTheMasksAndTheHotSpot) {
  const DialectCase& c = GetParam();
  cursor::Bytes bytes(c.text.begin(), c.text.end());
  EXPECT_EQ(cursor::detect_format(bytes), c.format);
  cursor::Reading reading = cursor::read_cursor(bytes);
  ASSERT_TRUE(reading.ok()) << reading.error << "\n" << c.text;
  cursor::Shape expected = arrow();
  expected.hot_spot = c.hot_spot;
  EXPECT_EQ(testing_support::picture_of(reading.shape), testing_support::picture_of(expected));
  EXPECT_EQ(reading.shape.hot_spot, c.hot_spot);
  EXPECT_EQ(reading.has_hot_spot, c.has_hot_spot);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, Dialect, testing::ValuesIn(dialects()),
                         [](const testing::TestParamInfo<DialectCase>& info) {
                           return info.param.name;
                         });

struct RefusalCase {
  std::string name;
  std::string text;
  std::optional<int> index;
  std::string error;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

std::string c_words(const std::string& name, std::size_t count) {
  std::string text = "unsigned short " + name + "[] = {";
  for (std::size_t i = 0; i < count; ++i) {
    text += i == 0 ? "0xFFFF" : ", 0xFFFF";
  }
  return text + "};\n";
}

std::string words_of_count(std::size_t count, const std::string& word) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "" : ", ") + word;
  }
  return text;
}

constexpr const char* sizes =
    "a cursor is 32 words (34 with the hot spot first), 64 bytes or two tables of 16 words";

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhy) {
  const RefusalCase& c = GetParam();
  cursor::Reading reading =
      cursor::read_cursor(cursor::Bytes(c.text.begin(), c.text.end()), {.index = c.index});
  EXPECT_EQ(reading.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguage, Refusal,
    testing::Values(
        RefusalCase{"two_cursors", c_words("arrow", 32) + c_words("hand", 34), std::nullopt,
                    "2 cursors in the file: 1 arrow (32 words, line 1), 2 hand (34 words, line 2); "
                    "--index N picks one"},
        RefusalCase{"index_past_the_cursors", c_words("arrow", 32) + c_words("hand", 32), 3,
                    "--index 3: the file holds 2 cursors: 1 arrow (32 words, line 1), 2 hand (32 "
                    "words, line 2)"},
        RefusalCase{"index_past_the_only_cursor", c_words("arrow", 32), 2,
                    "--index 2: the file holds 1 cursor: 1 arrow (32 words, line 1)"},
        RefusalCase{"no_table_a_cursor", c_words("a", 10) + c_words("b", 12), std::nullopt,
                    std::string("none of the 2 tables is a cursor: a (10 words, line 1), b (12 "
                                "words, line 2); ") +
                        sizes},
        RefusalCase{"one_mask_alone", c_words("screen", 16), std::nullopt,
                    std::string("the array holds 16 words; ") + sizes},
        RefusalCase{"pascal_garbled_word",
                    "const A: array[0..31] of word = (" + words_of_count(31, "$FFFF") + ", zork);",
                    std::nullopt, "garbled word 'zork' in the typed constant"},
        RefusalCase{"pascal_word_too_large",
                    "const A: array[0..31] of word = (" + words_of_count(31, "$FFFF") + ", 65536);",
                    std::nullopt, "garbled word '65536' in the typed constant"},
        RefusalCase{"asm_byte_too_large", "a db " + words_of_count(63, "0") + ", 256\n",
                    std::nullopt, "garbled byte '256' in the dw lines"},
        RefusalCase{"basic_33_values", "10 DATA " + words_of_count(33, "&HFFFF") + "\n",
                    std::nullopt, std::string("the DATA lines hold 33 words; ") + sizes},
        RefusalCase{"basic_parted_by_code",
                    "10 DATA " + words_of_count(16, "0") + "\n20 PRINT\n30 DATA " +
                        words_of_count(17, "0") + "\n",
                    std::nullopt,
                    std::string("none of the 2 tables is a cursor: line 10 (16 words, line 1), "
                                "line 30 (17 words, line 3); ") +
                        sizes}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Of several cursors --index takes one, with the hot spot named for it.
TEST(DosTables, IndexPicksACursorAndItsNamedHotSpot) {
  std::string text =
      "#define arrow_HOT_X 1\n#define arrow_HOT_Y 2\n#define hand_HOT_X 5\n"
      "#define hand_HOT_Y 0\n" +
      c_words("arrow_masks", 32) + "unsigned short hand_masks[32] = {" +
      words_of_count(16, "0x0FFF") + ", " + words_of_count(16, "0") + "};\n";
  cursor::Bytes bytes(text.begin(), text.end());
  for (int index : {1, 2}) {
    cursor::Reading reading = cursor::read_cursor(bytes, {.index = index});
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.shape.hot_spot, (index == 1 ? cursor::HotSpot{1, 2} : cursor::HotSpot{5, 0}));
    EXPECT_EQ(reading.shape.screen_mask.rows[0], index == 1 ? 0xFFFF : 0x0FFF);
  }
}

}  // namespace
