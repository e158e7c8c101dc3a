/*
 * Checks that a text converts only if all of it is one decimal number that fits an int; other
 * texts give no value.
 */
#include "text/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct NumberCase {
  std::string_view text;
  std::optional<int> value;
};

TEST(WholeNumber, TakesOnlyATextThatIsOneNumber) {
  // Leading zeros do not make a number octal, so 064 is 64. The smallest int is written as a
  // difference because 2147483648 alone does not fit an int.
  const NumberCase cases[] = {
      {"0", 0},
      {"7", 7},
      {"064", 64},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1x", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    EXPECT_EQ(text::whole_number(c.text), c.value);
  }
}

}  // namespace
