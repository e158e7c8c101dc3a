#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct EscapeCase {
  std::string_view text;
  std::string_view shown;
};

// Every byte a terminal could take for a control comes out as \xNN; letters of any script stay.
TEST(EscapedControls, ControlsAndBrokenUtf8AreShownAsHexOthersStand) {
  const EscapeCase cases[] = {
      {"", ""},
      {"ARROW.M", "ARROW.M"},
      {"fl\xC3\xA8"
       "che \xE2\x86\x92 \xF0\x9F\x96\xB1",
       "fl\xC3\xA8"
       "che \xE2\x86\x92 \xF0\x9F\x96\xB1"},
      {"a\x1B]0;owned\x07.M", "a\\x1B]0;owned\\x07.M"},  // a terminal's title set
      {"\x1B[2J", "\\x1B[2J"},
      {"line\nnext\ttab\r", "line\\x0Anext\\x09tab\\x0D"},
      {"del\x7F", "del\\x7F"},
      {"c1 \xC2\x9B"
       "31m",
       "c1 \\xC2\\x9B31m"},  // CSI as a UTF-8 character
      {"lone \x9B"
       "31m",
       "lone \\x9B31m"},  // CSI as one byte
      {"cut \xC3", "cut \\xC3"},
      {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
      {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
      {std::string_view("nul\0!", 5), "nul\\x00!"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(text::escaped_controls(c.text), c.shown) << c.shown;
  }
}

}  // namespace
