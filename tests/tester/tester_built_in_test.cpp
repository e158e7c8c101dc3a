/*
 * Drives the tester with typed keys on a headless PC whose channel leads to the built-in display
 * manager, and reads the outcome from the screen and the video mode. A run can end in two ways:
 * the key script runs out while the tester waits for a line, which keeps the last answer on the
 * screen, or an empty line ends it with a status.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/numbers.h"
#include "pc/headless/headless_front_end.h"
#include "support/built_in_display.h"
#include "support/headless_pc.h"
#include "tester/tester.h"

namespace {

// qvtest against the built-in display manager, as a user runs it.
class TesterWithBuiltInDisplay : public testing::Test {
 protected:
  // Types the keys and stops while the tester waits for the next line.
  void run_until_next_prompt(const std::string& keys) {
    pc.front_end.script(keys);
    bool exhausted = false;
    try {
      pc::run_program([&] { qvtest::run(pc.machine, display.channel); });
    } catch (const pc::ScriptExhausted&) {
      exhausted = true;
    }
    ASSERT_TRUE(exhausted) << pc.screen_text();
  }

  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display{pc};
};

TEST_F(TesterWithBuiltInDisplay, VersionAnswerIsShownOnLineTwo) {
  run_until_next_prompt(R"("VERSION" RET)");
  std::string shown = pc.screen()[1];
  ASSERT_FALSE(shown.empty()) << pc.screen_text();
  // A lower bound, so a later version still passes.
  EXPECT_GE(client::compare_text(shown, "5.00E"), 0) << shown;
  EXPECT_EQ(pc.screen()[0], "Command:");
  EXPECT_EQ(pc.screen_text().find("DISPLAY.COM MUST BE LOADED"), std::string::npos);
}

TEST_F(TesterWithBuiltInDisplay, ModeLineSwitchesThenGoesToTheDisplayManagerAndTheRunEnds) {
  pc.front_end.script(R"("mode,13" RET RET)");
  int status = -1;
  try {
    status = pc::run_program([&] { qvtest::run(pc.machine, display.channel); });
  } catch (const pc::ScriptExhausted& exhausted) {
    FAIL() << exhausted.message << "\n" << pc.screen_text();
  }
  EXPECT_EQ(status, 0);
  // The number in a mode line is not the screen mode: 13 gives screen mode 7 in 40 columns.
  EXPECT_EQ(pc.machine.video.mode().screen_mode, 7);
  EXPECT_EQ(pc.machine.video.columns(), 40);
}

}  // namespace
