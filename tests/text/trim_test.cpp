/*
 * Checks trimming at both ends and at the end alone against one table, with the characters to drop
 * given by the caller, then the default of blanks.
 */
#include "text/trim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct TrimCase {
  std::string_view text;
  // A set of single characters: with blank and tab in it, a mixed run of both is dropped.
  std::string_view drop;
  std::string_view trimmed;
  std::string_view trimmed_end;
};

TEST(Trim, DropsOnlyTheGivenCharactersAndOnlyAtTheEnds) {
  const TrimCase cases[] = {
      {"", " ", "", ""},
      {"   ", " ", "", ""},
      {"a", " ", "a", "a"},
      {"  a b  ", " ", "a b", "  a b"},
      {" a\t", " ", "a\t", " a\t"},
      {"\tA\t", " ", "\tA\t", "\tA\t"},
      {"  mode,3  ", " ", "mode,3", "  mode,3"},
      {"\t a \t", " \t", "a", "\t a"},
      {"xxaxx", "x", "a", "xxa"},
      // A blank inside the text is kept, and so are characters that are not dropped.
      {"  C:\\A B\\ ", " ", "C:\\A B\\", "  C:\\A B\\"},
      {"\xC3 \xC3", " ", "\xC3 \xC3", "\xC3 \xC3"},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' without '" << c.drop << "'");
    EXPECT_EQ(text::trim(c.text, c.drop), c.trimmed);
    EXPECT_EQ(text::trim_end(c.text, c.drop), c.trimmed_end);
  }
}

TEST(Trim, BlanksAreTheDefaultAndTheResultStaysInsideTheText) {
  const std::string_view padded = "  name  ";
  const std::string_view trimmed = text::trim(padded);
  EXPECT_EQ(trimmed, "name");
  // The result is a view into the caller's text, here two characters in, so it is valid only as
  // long as that text.
  EXPECT_EQ(trimmed.data(), padded.data() + 2);
  EXPECT_EQ(text::trim_end(padded).data(), padded.data());
}

}  // namespace
