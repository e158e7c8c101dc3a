/*
 * Pins down the client's number and text helpers with tables of cases: reading a number from text,
 * rounding to 16 bits, writing a number and comparing texts. Reading has no failure result: text
 * without a usable number gives 0, and reading stops quietly at the first character that does not
 * fit. Rounding does report a value out of range, by an empty optional. The tables run through
 * parameterized tests, and plain tests cover the extreme exponents, the writing and the comparing.
 */
#include "client/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct NumberCase {
  std::string text;
  double value;
};

// The text with its tabs, line ends and carriage returns written out, so a case's name holds no
// control bytes.
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << "'";
  for (char ch : c.text) {
    switch (ch) {
      case '\t':
        *out << "\\t";
        break;
      case '\n':
        *out << "\\n";
        break;
      case '\r':
        *out << "\\r";
        break;
      default:
        *out << ch;
    }
  }
  *out << "'";
}

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsTheValue) {
  const NumberCase& c = GetParam();
  // Compares within four units in the last place, since values such as 0.02 and -0.4 have no exact
  // binary form.
  EXPECT_DOUBLE_EQ(client::read_number(c.text), c.value) << "text: '" << c.text << "'";
}

// "2d-2" is 2 times 10 to the minus 2, so 0.02; D works as E does.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadNumber,
    testing::Values(NumberCase{"12", 12}, NumberCase{"-12", -12}, NumberCase{"+7", 7},
                    NumberCase{"3.25", 3.25}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
                    NumberCase{"-.25", -0.25}, NumberCase{"0", 0}, NumberCase{"007", 7},
                    // Exponents with E or D in either case, with their own sign.
                    NumberCase{"1E3", 1000}, NumberCase{"1e3", 1000}, NumberCase{"2D2", 200},
                    NumberCase{"2d-2", 0.02}, NumberCase{"1.5E+1", 15}, NumberCase{"-4E-1", -0.4},
                    // An exponent letter without digits adds nothing.
                    NumberCase{"3E", 3}, NumberCase{"3E-", 3}, NumberCase{"3EX", 3}));

// Blanks, tabs, line feeds and carriage returns are dropped even between digits and inside an
// exponent: "1E - 2" is read as 1E-2.
INSTANTIATE_TEST_SUITE_P(SkippedCharacters, ReadNumber,
                         testing::Values(NumberCase{"   42", 42}, NumberCase{"\t\n42", 42},
                                         NumberCase{"1 2", 12}, NumberCase{"- 1 2", -12},
                                         NumberCase{"1\t2\n3", 123}, NumberCase{"1\r2", 12},
                                         NumberCase{"\r12", 12}, NumberCase{"\r 7", 7},
                                         NumberCase{"1 . 5", 1.5}, NumberCase{"1 E 2", 100},
                                         NumberCase{"1E - 2", 0.01}, NumberCase{" -12 ", -12}));

// A second point or a sign after digits ends the number as a letter does. In "--5" the second
// minus comes before any digit, so the result is 0.
INSTANTIATE_TEST_SUITE_P(StopsAtFirstForeignCharacter, ReadNumber,
                         testing::Values(NumberCase{"12AB", 12}, NumberCase{"1,5", 1},
                                         NumberCase{"1.2.3", 1.2}, NumberCase{"3-4", 3},
                                         NumberCase{"--5", 0}, NumberCase{"5%", 5},
                                         NumberCase{"12 x 3", 12}));

INSTANTIATE_TEST_SUITE_P(NoDigitsReadAsZero, ReadNumber,
                         testing::Values(NumberCase{"", 0}, NumberCase{"   ", 0},
                                         NumberCase{"ABC", 0}, NumberCase{"-", 0},
                                         NumberCase{".", 0}, NumberCase{"-.", 0},
                                         NumberCase{"E5", 0}, NumberCase{".E5", 0},
                                         NumberCase{"\r", 0}));

// "&17" is octal without a letter: 8 + 7 is 15. "&HFFFF" stays 65535 and does not wrap to -1. A
// blank after the H is not skipped, so "&H 1" is 0.
INSTANTIATE_TEST_SUITE_P(
    Ampersand, ReadNumber,
    testing::Values(NumberCase{"&H1F", 31}, NumberCase{"&hff", 255}, NumberCase{"&HFFFF", 65535},
                    NumberCase{"&O17", 15}, NumberCase{"&o17", 15}, NumberCase{"&17", 15},
                    NumberCase{"  &H10", 16}, NumberCase{"&H1G", 1}, NumberCase{"&O78", 7},
                    // Octal from the character after "&": a non-octal character ends it.
                    NumberCase{"&8", 0}, NumberCase{"&", 0}, NumberCase{"&H", 0},
                    NumberCase{"&X1", 0}, NumberCase{"&-1", 0}, NumberCase{"&H 1", 0}));

TEST(ReadNumberRange, HugeExponentsOverflowToInfinityAndTinyOnesToZero) {
  EXPECT_TRUE(std::isinf(client::read_number("1E99999")));
  EXPECT_LT(client::read_number("-1E400"), 0);
  EXPECT_TRUE(std::isinf(client::read_number("-1E400")));
  EXPECT_EQ(client::read_number("1E-400"), 0);
  // 0.001E312 is 1E309, above the largest double of about 1.8E308.
  EXPECT_TRUE(std::isinf(client::read_number("0.001E312")));
  // Ten to the minus 310 by itself is a subnormal double with reduced precision; scaling 1000 by
  // it could miss 1E-307, and this comparison is exact.
  EXPECT_EQ(client::read_number("1000E-310"), 1E-307);
  // Zero times an infinite power of ten would be NaN; the result has to be 0.
  EXPECT_EQ(client::read_number("0E99999"), 0);
}

struct RoundCase {
  double value;
  std::optional<std::int16_t> rounded;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
  *out << c.value;
}

class RoundToInt16 : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16, RoundsHalfToEvenWithinSixteenBits) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(client::round_to_int16(c.value), c.rounded) << "value: " << c.value;
}

// Halves go to the even neighbour, which decides the limits: 32767.5 would become 32768 and does
// not fit, while -32768.5 becomes -32768 and does. -32768.6 rounds to -32769 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToInt16,
    testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4},
                    RoundCase{0.5, 0}, RoundCase{-0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.4999, 2},
                    RoundCase{2.5001, 3}, RoundCase{-1.6, -2}, RoundCase{7, 7},
                    RoundCase{32767, 32767}, RoundCase{32767.4, 32767},
                    RoundCase{32767.5, std::nullopt}, RoundCase{-32768, -32768},
                    RoundCase{-32768.5, -32768}, RoundCase{-32768.6, std::nullopt},
                    RoundCase{-32769, std::nullopt}, RoundCase{1E10, std::nullopt},
                    RoundCase{std::numeric_limits<double>::infinity(), std::nullopt},
                    RoundCase{-std::numeric_limits<double>::infinity(), std::nullopt},
                    RoundCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt}));

TEST(NumberText, BlankBeforeZeroAndPositiveMinusBeforeNegative) {
  EXPECT_EQ(client::number_text(3), " 3");
  EXPECT_EQ(client::number_text(0), " 0");
  EXPECT_EQ(client::number_text(-1), "-1");
  EXPECT_EQ(client::number_text(32767), " 32767");
  EXPECT_EQ(client::number_text(-32768), "-32768");
}

TEST(CompareText, BytesUnsignedFromTheLeftAndPrefixFirst) {
  EXPECT_EQ(client::compare_text("ABC", "ABC"), 0);
  EXPECT_LT(client::compare_text("AB", "ABC"), 0);
  EXPECT_GT(client::compare_text("ABC", "AB"), 0);
  EXPECT_LT(client::compare_text("ABC", "ABD"), 0);
  // Case is not folded: B is 0x42 and a is 0x61.
  EXPECT_LT(client::compare_text("B", "a"), 0);
  EXPECT_LT(client::compare_text("", "A"), 0);
  // Bytes above 127 sort after ASCII.
  EXPECT_GT(client::compare_text("\xC3", "z"), 0);
  EXPECT_LT(client::compare_text("5.00E", "5.00F"), 0);
  // The third characters decide, 1 against 0, although the second text is longer.
  EXPECT_GT(client::compare_text("5.10", "5.00E"), 0);
}

}  // namespace
