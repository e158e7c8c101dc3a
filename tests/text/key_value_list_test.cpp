/*
 * Checks how a comma-separated list is cut into keys and values: each part is split at its first
 * equals sign and the blanks around key and value are dropped. One part without the sign fails the
 * whole list, with an error and no pairs.
 */
#include "text/key_value_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

namespace text {

// It stands in the namespace of KeyValue because gtest finds PrintTo by the argument's type.
void PrintTo(const KeyValue& pair, std::ostream* out) {
  *out << "'" << pair.key << "'='" << pair.value << "'";
}

}  // namespace text

namespace {

// The start of the error text; the function adds the failing part in quotes.
constexpr std::string_view without_equals = "no \"=\" in ";

struct ListCase {
  std::string_view text;
  std::vector<text::KeyValue> list;
};

TEST(KeyValueList, CutsEachPartAtItsFirstEqualsSign) {
  const ListCase cases[] = {
      {"ESC=A", {{"ESC", "A"}}},
      {"ESC=A,RET=V", {{"ESC", "A"}, {"RET", "V"}}},
      {" ESC = A , RET=V ", {{"ESC", "A"}, {"RET", "V"}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"=x,k=", {{"", "x"}, {"k", ""}}},
      // Repeated keys are all kept, in order; which one counts is the caller's rule.
      {"Y=RET,y=ESC,Y=TAB", {{"Y", "RET"}, {"y", "ESC"}, {"Y", "TAB"}}},
      {"K=a b", {{"K", "a b"}}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    const text::Parsed<std::vector<text::KeyValue>> parsed =
        text::key_value_list(c.text, without_equals);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value, c.list);
  }
}

struct ErrorCase {
  std::string_view text;
  std::string_view error;
};

// The part is named without its outer blanks, and an empty part counts as one without the sign, so
// a comma at either end fails.
TEST(KeyValueList, APartWithoutEqualsSignFailsTheWholeListNamingThatPart) {
  const ErrorCase cases[] = {
      {"", "no \"=\" in \"\""},
      {"ESC", "no \"=\" in \"ESC\""},
      {"ESC=A, RET ,TAB=N", "no \"=\" in \"RET\""},
      {"ESC=A,", "no \"=\" in \"\""},
      {",ESC=A", "no \"=\" in \"\""},
      {"ESC=A,,RET=V", "no \"=\" in \"\""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    const text::Parsed<std::vector<text::KeyValue>> parsed =
        text::key_value_list(c.text, without_equals);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, c.error);
    // The pairs cut before the failing part are not handed out.
    EXPECT_TRUE(parsed.value.empty());
  }
}

}  // namespace
