#include "text/escape_control.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct EscapeCase {
  std::string_view text;
  std::string_view shown;
};

TEST(EscapeControl, WritesEveryControlAndStrayByteAsHexAndKeepsTheRest) {
  const EscapeCase cases[] = {
      {"", ""},
      {"/tmp/cursors/A.M", "/tmp/cursors/A.M"},
      {"C:\\CURSOR~1.M", "C:\\CURSOR~1.M"},  // the backslash stands
      {"caf\xC3\xA9 \xE2\x94\x9C \xF0\x9F\x90\xAD", "caf\xC3\xA9 \xE2\x94\x9C \xF0\x9F\x90\xAD"},
      // A title sequence, a bell, a line end, a tab, DEL: none reaches the terminal.
      {"a\x1B]0;owned\x07z", "a\\x1B]0;owned\\x07z"},
      {"line\nnext\tcell\r", "line\\x0Anext\\x09cell\\x0D"},
      {"\x7F", "\\x7F"},
      // C1 written in UTF-8 (CSI is U+009B) and a lone C1 byte, which is no UTF-8.
      {"\xC2\x9B"
       "31m",
       "\\xC2\\x9B31m"},
      {"\x9B"
       "31m",
       "\\x9B31m"},
      {"\xC2\xA0", "\xC2\xA0"},  // the first character past C1 stands
      // Broken UTF-8: a cut sequence, an overlong one, a surrogate, a byte that never starts one.
      {"\xE2\x94", "\\xE2\\x94"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xFF", "\\xFF"},
      {std::string_view("a\0b", 3), "a\\x00b"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(text::escape_control(c.text), c.shown) << c.text;
  }
}

}  // namespace
