#include "pc/headless/scripted_front_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace {

struct PlayCase {
  std::string name;
  std::string script;
  std::string screen;             // printed on row 1 before every wait
  std::vector<std::string> keys;  // what the waits get, in order, until the stop
  std::string stop_part;          // in the stop's message; empty: no stop
  std::vector<int> sleeps_ms;     // PAUSE as it reached the clock
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PlayCase& c, std::ostream* out) {
  *out << c.name;
}

class ScriptPlay : public testing::TestWithParam<PlayCase> {};

// The script alone, as the headless programs run it: waits until the script stops them.
TEST_P(ScriptPlay, ServesKeysAtWaitsAndStopsInsteadOfHanging) {
  const PlayCase& c = GetParam();
  pc::ParsedScript parsed = pc::parse_script(c.script);
  ASSERT_FALSE(parsed.error) << pc::describe_error(*parsed.error);
  std::vector<int> sleeps_ms;
  pc::ScriptedFrontEnd front_end(std::move(parsed.steps), nullptr,
                                 [&](int ms) { sleeps_ms.push_back(ms); });
  pc::Video video;
  video.print(c.screen, false);
  pc::Mouse mouse;
  pc::Keyboard keyboard(front_end, video, mouse);
  std::vector<std::string> keys;
  std::string stop;
  try {
    for (int wait = 0; wait < 100; ++wait) {
      EXPECT_EQ(keyboard.poll(), std::nullopt) << "a poll took a scripted key";
      keys.push_back(pc::describe_key(keyboard.wait()));
    }
  } catch (const pc::ScriptExhausted& stopped) {
    stop = stopped.message;
  }
  EXPECT_EQ(keys, c.keys);
  ASSERT_FALSE(stop.empty()) << "a script without end";
  EXPECT_NE(stop.find(c.stop_part), std::string::npos) << stop;
  EXPECT_EQ(sleeps_ms, c.sleeps_ms);
}

INSTANTIATE_TEST_SUITE_P(
    KeyScripts, ScriptPlay,
    testing::Values(
        PlayCase{"KeysThenRunOut",
                 "RET \"ab\"",
                 "",
                 {"Enter", "'a'", "'b'"},
                 "ran out (3 keys served)",
                 {}},
        PlayCase{"EmptyScriptStopsTheFirstWait", "", "", {}, "ran out (0 keys served)", {}},
        PlayCase{"WaitMetGoesOn",
                 "WAIT \"Hot spot\" RET",
                 "Choose the Hot spot",
                 {"Enter"},
                 "ran out",
                 {}},
        PlayCase{"WaitNotMetStopsAtOnceWithoutSleeping",
                 "RET\nWAIT \"Never\" 600 RET",
                 "Hot spot",
                 {"Enter"},
                 "WAIT \"Never\" (line 2, column 1)",
                 {}},
        PlayCase{
            "WaitSeesOnlyOneRowAtATime", "WAIT \"spotX\"", "Hot spot", {}, "not on the screen", {}},
        PlayCase{"PausesReachTheClockBeforeTheirKey",
                 "PAUSE 20 RET PAUSE 0 PAUSE 5",
                 "",
                 {"Enter"},
                 "ran out (1 key served)",
                 {20, 0, 5}},
        PlayCase{
            "AClickIsReadAMoveIsNot", "MOVE 2 3 CLICK 4 5", "", {"Click at 4,5"}, "ran out", {}}),
    [](const testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

// On the terminal the user's own keys come after the script; the user hears the tones.
TEST(ScriptInFrontOfAUser, TheUsersKeysAndTonesComeAfterTheScript) {
  auto user = std::make_unique<pc::HeadlessFrontEnd>();
  user->script(R"("x")");
  pc::HeadlessFrontEnd& user_keys = *user;
  pc::ParsedScript parsed = pc::parse_script("ESC");
  pc::ScriptedFrontEnd front_end(std::move(parsed.steps), std::move(user));
  pc::Video video;
  pc::Mouse mouse;
  EXPECT_EQ(front_end.wait_key(video, mouse), pc::Key::of(pc::KeyName::escape));
  EXPECT_EQ(user_keys.waits(), 0U);
  EXPECT_EQ(front_end.wait_key(video, mouse), pc::Key::character('x'));
  EXPECT_EQ(user_keys.waits(), 1U);
  EXPECT_THROW(front_end.wait_key(video, mouse), pc::ScriptExhausted);  // the user's are out
}

// A MOVE reaches the mouse, never the program, which goes on waiting for its key.
TEST(ScriptMoves, ThePointerMovesAndTheWaitGoesOn) {
  pc::ParsedScript parsed = pc::parse_script("MOVE 12 40 RET");
  pc::ScriptedFrontEnd front_end(std::move(parsed.steps), nullptr);
  pc::Video video;
  pc::Mouse mouse;
  pc::Keyboard keyboard(front_end, video, mouse);
  EXPECT_EQ(keyboard.wait(), pc::Key::of(pc::KeyName::enter));
  EXPECT_EQ(mouse.cell(video.mode()).row, 12);
  EXPECT_EQ(mouse.cell(video.mode()).column, 40);
}

TEST(ScreenShows, MatchesCodePage437WithinARow) {
  pc::Video video;
  ASSERT_EQ(video.locate(25, 75), 0);
  video.print("\xC3*", false);
  EXPECT_TRUE(pc::screen_shows(video, "\xC3*"));
  EXPECT_FALSE(pc::screen_shows(video, "*\xC3"));
  EXPECT_TRUE(pc::screen_shows(video, "   "));  // blank cells count as blanks
}

}  // namespace
