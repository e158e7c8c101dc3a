// F1's help box in the 40-column screens of display modes 3 and 5: every line of the editor's
// help shows whole, and no form of the library has a help line wider than such a screen's box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

// The box takes the screen's 40 columns: its frame and a blank each side leave 36.
constexpr std::size_t widest_help_line = 36;

struct HelpLine {
  std::string form;
  std::string text;
};

std::vector<HelpLine> help_lines() {
  std::ifstream in(std::string(QV_TEST_FORMS_DIR) + "/QVMOUSE.LBR");
  std::vector<HelpLine> lines;
  std::string form;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("FORM ")) {
      form = line.substr(5);
    } else if (line.starts_with("HELP ")) {
      lines.push_back({form, line.substr(5)});
    }
  }
  return lines;
}

std::size_t characters(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  }
  return count;
}

TEST(HelpWidth, EveryHelpLineFitsTheFortyColumnBox) {
  const std::vector<HelpLine> lines = help_lines();
  ASSERT_GT(lines.size(), 20U);
  for (const HelpLine& line : lines) {
    EXPECT_LE(characters(line.text), widest_help_line) << line.form << ": " << line.text;
  }
}

TEST(HelpWidth, TheEditorsHelpShowsWholeInTheFortyColumnModes) {
  for (const char* display_mode : {"3", "5"}) {
    SCOPED_TRACE(std::string("display mode ") + display_mode);
    BuiltInUtility run;
    run.script_keys(std::string(R"(TAB TAB BS ")") + display_mode + R"(" F10 F1)");
    ASSERT_TRUE(run.run().exhausted);
    const std::string screen = run.pc.screen_text();
    for (const HelpLine& line : help_lines()) {
      if (line.form == "QVOURIS1.AID") {
        EXPECT_NE(screen.find("\u2502 " + line.text), std::string::npos) << line.text << "\n"
                                                                         << screen;
      }
    }
  }
}

}  // namespace
