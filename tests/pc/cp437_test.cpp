/*
 * Checks the conversion between code page 437 bytes and Unicode in both directions, then the UTF-8
 * text built from it. Fixed samples pin the table, a sweep over the codes proves that the two
 * lookups are inverses, and the last tests cover whole strings and single code points.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Glyph {
  int code;
  char32_t shown;
};

TEST(Cp437, KnownCodesShowTheirStandardCharacters) {
  const std::vector<Glyph> cases = {
      {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {3, U'\u2665'},   {7, U'\u2022'},
      {13, U'\u266A'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},
      {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {154, U'\u00DC'},
      {176, U'\u2591'}, {179, U'\u2502'}, {195, U'\u251C'}, {196, U'\u2500'}, {197, U'\u253C'},
      {205, U'\u2550'}, {219, U'\u2588'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {227, U'\u03C0'},
      {249, U'\u2219'}, {250, U'\u00B7'}, {251, U'\u221A'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const Glyph& c : cases) {
    EXPECT_EQ(pc::cp437_to_unicode(static_cast<std::uint8_t>(c.code)), c.shown) << c.code;
  }
}

TEST(Cp437, EveryCodeAboveZeroHasItsOwnCharacterAndMapsBack) {
  std::set<char32_t> seen;
  // Starts at 1 because codes 0 and 32 both show a space: code 0 would repeat a character, and a
  // space maps back to 32.
  for (int code = 1; code < 256; ++code) {
    const char32_t shown = pc::cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(shown).second) << "code " << code << " repeats a character";
    const std::optional<std::uint8_t> back = pc::unicode_to_cp437(shown);
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, CharactersOutsideThePageHaveNoCode) {
  // Control characters have no code even though the bytes 9 and 127 do: byte 127 shows U+2302, so
  // U+007F itself is not on the page.
  for (const char32_t outside : {U'\u20AC', U'\u00E3', U'\U0001F600', U'\0', U'\t', U'\x7F'}) {
    EXPECT_FALSE(pc::unicode_to_cp437(outside).has_value()) << static_cast<unsigned>(outside);
  }
}

TEST(Cp437, TextBecomesUtf8) {
  EXPECT_EQ(pc::cp437_to_utf8("A\xC3\xFA\x01\x9C"), "A├·☺£");
  // The length is given because a plain literal would end at the zero byte, which must come out as
  // a space.
  EXPECT_EQ(pc::cp437_to_utf8(std::string("a\0b", 3)), "a b");
  EXPECT_EQ(pc::cp437_to_utf8(""), "");
}

TEST(Cp437, Utf8EncodingOfEachLengthAndOfNonCharacters) {
  // One sample for each UTF-8 length from one to four bytes. A surrogate (0xD800) and a value
  // above 0x10FFFF come out as U+FFFD, EF BF BD.
  const std::vector<std::pair<char32_t, std::string>> cases = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u2500', "\xE2\x94\x80"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {char32_t{0xD800}, "\xEF\xBF\xBD"},
      {char32_t{0x110000}, "\xEF\xBF\xBD"},
  };
  for (const auto& [code_point, utf8] : cases) {
    std::string out;
    pc::append_utf8(out, code_point);
    EXPECT_EQ(out, utf8) << static_cast<unsigned>(code_point);
  }
}

}  // namespace
