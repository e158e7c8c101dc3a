#include "tester/tester.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "support/headless_pc.h"
#include "support/scripted_channel.h"

namespace {

using testing_support::ScriptedChannel;
using Lines = std::vector<std::string>;

// The typed lines as keys: each line followed by Enter.
std::string typed(const Lines& lines) {
  std::string keys;
  for (const std::string& line : lines) {
    // The blank after RET keeps the key names apart when a caller appends another one.
    keys += testing_support::quoted_text(line) + " RET ";
  }
  return keys;
}

// The tester sends COLO,N by itself before it reads a line, so the expected commands start with
// it.
Lines with_start(Lines sent) {
  sent.insert(sent.begin(), "COLO,N");
  return sent;
}

// Runs the tester on a headless PC with the scripted display manager.
class TesterRun : public testing::Test {
 protected:
  explicit TesterRun(pc::Adapter adapter = pc::Adapter::vga) : pc(adapter) {}

  // Types the lines and then an empty one; returns the exit status.
  int run_to_end(const Lines& lines, client::Channel* use = nullptr) {
    // The last RET is typed on an empty line and ends the tester.
    pc.front_end.script(typed(lines) + "RET");
    return run(use);
  }

  // Types the lines and stops while the tester waits for the next one, to look at the screen.
  void run_until_next_prompt(const Lines& lines) {
    pc.front_end.script(typed(lines));
    bool exhausted = false;
    try {
      pc::run_program([&] { qvtest::run(pc.machine, channel); });
    } catch (const pc::ScriptExhausted&) {
      exhausted = true;
    }
    ASSERT_TRUE(exhausted) << "the tester ended before the script ran out";
    ASSERT_EQ(pc.screen()[0], "Command:");
  }

  int screen_mode() const { return pc.machine.video.mode().screen_mode; }
  int columns() const { return pc.machine.video.columns(); }
  std::string line_2() const { return pc.screen()[1]; }

  testing_support::HeadlessPc pc;
  ScriptedChannel channel;

 private:
  // Without a channel of the caller's the scripted one is used. If the keys run out, the failure
  // is recorded and -1 returned; FAIL cannot be used in a function that returns a value.
  int run(client::Channel* use) {
    client::Channel& target = use != nullptr ? *use : channel;
    int status = -1;
    try {
      status = pc::run_program([&] { qvtest::run(pc.machine, target); });
    } catch (const pc::ScriptExhausted& exhausted) {
      ADD_FAILURE() << exhausted.message;
    }
    return status;
  }
};

TEST_F(TesterRun, StartsInEightyColumnTextSendsColoAndEndsOnAnEmptyLine) {
  // The screen starts in graphics mode 12, so finding mode 0 afterwards shows that the tester
  // switched it.
  ASSERT_EQ(pc.machine.video.set_mode(12), 0);
  run_until_next_prompt({});
  EXPECT_EQ(screen_mode(), 0);
  EXPECT_EQ(columns(), 80);
  EXPECT_EQ(channel.commands(), Lines{"COLO,N"});
}

TEST_F(TesterRun, EmptyLineOrBlanksClearTheScreenAndEndWithZero) {
  for (const std::string& last : {std::string(), std::string("    ")}) {
    // Each ending gets a new PC and channel, so the commands and the screen of the first pass
    // cannot satisfy the second.
    testing_support::HeadlessPc fresh;
    ScriptedChannel scripted;
    fresh.front_end.script(typed({"X", last}));
    int status = pc::run_program([&] { qvtest::run(fresh.machine, scripted); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(scripted.commands(), with_start({"X"}));
    // The screen text separates its rows by newlines, so a cleared screen holds nothing else.
    EXPECT_EQ(fresh.screen_text().find_first_not_of('\n'), std::string::npos)
        << fresh.screen_text();
    EXPECT_EQ(fresh.front_end.keys_left(), 0U);
  }
}

TEST_F(TesterRun, LinesAreSentWithOnlyTheOuterBlanksRemoved) {
  EXPECT_EQ(run_to_end({"  disp,Rep = a  ", "RECO,REP"}), 0);
  EXPECT_EQ(channel.commands(), with_start({"disp,Rep = a", "RECO,REP"}));
}

TEST_F(TesterRun, UpRecallsAnEarlierCommand) {
  // UP brings the first command back, the next RET sends it again, and the last RET is the empty
  // line that ends the run.
  pc.front_end.script(R"("RECO,REP" RET UP RET RET)");
  EXPECT_EQ(pc::run_program([&] { qvtest::run(pc.machine, channel); }), 0);
  EXPECT_EQ(channel.commands(), with_start({"RECO,REP", "RECO,REP"}));
}

// Mode and columns are those after the last line, when the tester waits again.
struct SwitchCase {
  std::string name;
  Lines lines;
  int screen_mode;
  int columns;
  Lines sent;  // after "COLO,N"
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenSwitch : public TesterRun, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ScreenSwitch, LeavesTheScreenAndSendsTheLines) {
  const SwitchCase& c = GetParam();
  run_until_next_prompt(c.lines);
  EXPECT_EQ(screen_mode(), c.screen_mode);
  EXPECT_EQ(columns(), c.columns);
  EXPECT_EQ(channel.commands(), with_start(c.sent));
}

// A line of one or two characters that reads as a mode number switches the screen and is not sent;
// 123 and 1.5 have three characters and are sent. The half in .5 goes to the even 0, and &7 is
// octal. Modes 4 and 5 are missing, so nothing changes and nothing is sent. Many cases start with
// 12, because a screen left alone in mode 0 would look like a switch to 0.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, ScreenSwitch,
    testing::Values(SwitchCase{"Twelve", {"12"}, 12, 80, {}},
                    SwitchCase{"ZeroSwitchesBack", {"12", "0"}, 0, 80, {}},
                    SwitchCase{"DoubleZeroIsSent", {"12", "00"}, 12, 80, {"00"}},
                    SwitchCase{"MinusOneIsSent", {"12", "-1"}, 12, 80, {"-1"}},
                    SwitchCase{
                        "ThreeCharactersAreSent", {"12", "123", "1.5"}, 12, 80, {"123", "1.5"}},
                    SwitchCase{"TrimmedBeforeTheTest", {" 13 "}, 13, 40, {}},
                    SwitchCase{"HalfRoundsToEven", {"12", ".5"}, 0, 80, {}},
                    SwitchCase{"PointAfterTheDigit", {"1."}, 1, 40, {}},
                    SwitchCase{"OctalForm", {"&7"}, 7, 40, {}},
                    SwitchCase{"MissingModeIsSkippedQuietly", {"12", "4", "5"}, 12, 80, {}},
                    SwitchCase{"WordOfTwoLettersIsSent", {"12", "AB"}, 12, 80, {"AB"}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

// A mode line is sent as typed whether or not it switches the screen. The number after the first
// comma decides: 19 gives mode 13, 6 gives mode 2, and in "MODE 3,4,19" the 4 counts. Text that is
// no number reads as 0, which is 40-column text, while a number out of range or too large leaves
// the screen alone. The keyword needs four letters in either case, then one character of any kind.
INSTANTIATE_TEST_SUITE_P(
    ModeLines, ScreenSwitch,
    testing::Values(
        SwitchCase{"NineteenIsMode13In40Columns", {"MODE,19"}, 13, 40, {"MODE,19"}},
        SwitchCase{"LowerCaseSentUnchanged", {"12", "mode,3"}, 0, 80, {"mode,3"}},
        SwitchCase{"MixedCase", {"Mode,13"}, 7, 40, {"Mode,13"}},
        SwitchCase{"Forty", {"MODE,1"}, 0, 40, {"MODE,1"}},
        SwitchCase{"GraphicsTwoColours", {"MODE,6"}, 2, 80, {"MODE,6"}},
        SwitchCase{"FourteenToEighteen",
                   {"MODE,14", "MODE,15", "MODE,16", "MODE,17", "MODE,18"},
                   12,
                   80,
                   {"MODE,14", "MODE,15", "MODE,16", "MODE,17", "MODE,18"}},
        SwitchCase{"TwentyOutOfRange", {"12", "MODE,20"}, 12, 80, {"MODE,20"}},
        SwitchCase{"MinusOneOutOfRange", {"12", "MODE,-1"}, 12, 80, {"MODE,-1"}},
        SwitchCase{"NonNumberReadsAsZero", {"12", "MODE,X"}, 0, 40, {"MODE,X"}},
        SwitchCase{"EmptyAfterTheComma", {"12", "MODE,"}, 0, 40, {"MODE,"}},
        SwitchCase{"OverflowSkipsTheSwitch",
                   {"MODE,4", "12", "MODE,99999", "MODE,1E9"},
                   12,
                   80,
                   {"MODE,4", "MODE,99999", "MODE,1E9"}},
        SwitchCase{"HalfRoundsToEven", {"MODE,2.5", "MODE,4.5"}, 1, 40, {"MODE,2.5", "MODE,4.5"}},
        SwitchCase{"NumberAfterTheFirstComma", {"MODE 3,4,19"}, 1, 40, {"MODE 3,4,19"}},
        SwitchCase{"AnyFifthCharacter", {"MODEX,6"}, 2, 80, {"MODEX,6"}},
        SwitchCase{"NoCommaNoSwitch", {"12", "MODE 3"}, 12, 80, {"MODE 3"}},
        SwitchCase{"ShortKeywordNoSwitch", {"12", "MOD,3"}, 12, 80, {"MOD,3"}},
        SwitchCase{"MissingModeKeepsScreenAndWidth",
                   {"MODE,19", "MODE,8"},
                   13,
                   40,
                   {"MODE,19", "MODE,8"}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(TesterRun, ShortcutKeepsTheClearingWidthOfEightyColumns) {
  // On a 40-column screen, 80 blanks clear line 1 and line 2 too.
  channel.queue("X", ScriptedChannel::done("ABC"));
  run_until_next_prompt({"13", "X"});
  EXPECT_EQ(columns(), 40);
  EXPECT_EQ(line_2(), "");
}

TEST_F(TesterRun, ModeLineSetsTheClearingWidthToForty) {
  channel.queue("X", ScriptedChannel::done("ABC"));
  run_until_next_prompt({"MODE,13", "X"});
  EXPECT_EQ(columns(), 40);
  EXPECT_EQ(line_2(), "ABC");
}

TEST_F(TesterRun, RefusedModeLineKeepsTheClearingWidth) {
  // The Hercules screen that MODE,8 asks for is missing on a VGA: 40 blanks still clear line 1,
  // so the next answer stays on line 2.
  channel.queue("X", ScriptedChannel::done("ABC"));
  run_until_next_prompt({"MODE,19", "MODE,8", "X"});
  EXPECT_EQ(screen_mode(), 13);
  EXPECT_EQ(columns(), 40);
  EXPECT_EQ(line_2(), "ABC");
}

struct AnswerCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> steps;  // typed line, raw answer
  std::string line_2;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class AnswerShown : public TesterRun, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerShown, OnLineTwo) {
  const AnswerCase& c = GetParam();
  Lines lines;
  for (const auto& [line, answer] : c.steps) {
    // The answers are queued under the typed line before the run, because the tester runs without
    // a break until the keys end.
    channel.queue(line, answer);
    lines.push_back(line);
  }
  run_until_next_prompt(lines);
  EXPECT_EQ(line_2(), c.line_2);
}

// A number keeps a place for its sign, so column 12 shows as "L5  12" with two blanks and -3 as
// "L5 -3" with one. Column 0 is not shown. The cases with two steps check that the exit key, the
// column and a longer text of the first answer are gone when the second is shown. 99999 is too
// large for a 16-bit integer, and its text is shown all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerShown,
    testing::Values(
        AnswerCase{"ExitKeyAndData", {{"SCRE", ScriptedChannel::ended("RET", "ABC")}}, "RET ABC"},
        AnswerCase{"FieldAndColumn", {{"CURR", ScriptedChannel::current("L5", 12)}}, "L5  12"},
        AnswerCase{"NegativeColumn", {{"CURR", ScriptedChannel::current("L5", -3)}}, "L5 -3"},
        AnswerCase{"ColumnZeroNotShown", {{"CURR", "0CF\r 0"}}, "F"},
        AnswerCase{"DataOnly", {{"RECO,REP", ScriptedChannel::done("C:\\UTIL")}}, "C:\\UTIL"},
        AnswerCase{"NumberShownAsItsText", {{"RECO,MODE", ScriptedChannel::number(42)}}, "42"},
        AnswerCase{
            "RefusalShowsTheDigitAlone",
            {{"RECO,REP", ScriptedChannel::done("ABC")}, {"LIBR,X", ScriptedChannel::refused('3')}},
            "3"},
        AnswerCase{"ExitKeyEmptiedBeforeEachCommand",
                   {{"SCRE", ScriptedChannel::ended("RET", "A")},
                    {"RECO,REP", ScriptedChannel::done("B")}},
                   "B"},
        AnswerCase{"ColumnEmptiedBeforeEachCommand",
                   {{"CURR", ScriptedChannel::current("L5", 12)},
                    {"RECO,REP", ScriptedChannel::done("B")}},
                   "B"},
        AnswerCase{"LongerAnswerClearedFirst",
                   {{"RECO,A", ScriptedChannel::done(std::string(70, 'A'))},
                    {"RECO,B", ScriptedChannel::done("B")}},
                   "B"},
        AnswerCase{"OverflowGoesOnWithTheDecode",
                   {{"RECO,MODE", ScriptedChannel::number(99999)}},
                   "99999"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// After "MODE,13" and the shortcut "12" the screen has 80 columns but the tester clears only the
// first 40 of line 2, so a long answer leaves its tail there. An answer that ends at column 40
// then shows its trailing blank at column 41, over that tail.
struct TrailingBlankCase {
  std::string name;
  std::string command;
  std::string answer;
  std::string line_2;
};

void PrintTo(const TrailingBlankCase& c, std::ostream* out) {
  *out << c.name;
}

class TrailingBlank : public TesterRun, public testing::WithParamInterface<TrailingBlankCase> {};

TEST_P(TrailingBlank, ShowsOverTheTailOfALongerAnswer) {
  const TrailingBlankCase& c = GetParam();
  channel.queue("RECO,A", ScriptedChannel::done(std::string(70, 'A')));
  channel.queue(c.command, c.answer);
  // The order matters: MODE,13 sets the clearing width to 40, then the shortcut 12 brings 80
  // columns back without touching that width. The other way round the screen would stay at 40
  // columns.
  run_until_next_prompt({"MODE,13", "12", "RECO,A", c.command});
  ASSERT_EQ(columns(), 80);
  EXPECT_EQ(line_2(), c.line_2);
}

// Both answers end at column 40: 40 letters B, or 36 letters F, a blank and " 12". The trailing
// blank takes column 41, and of the 70 letters A those from column 42 on remain, which is 29.
INSTANTIATE_TEST_SUITE_P(
    Table, TrailingBlank,
    testing::Values(TrailingBlankCase{"AfterTheData", "RECO,B",
                                      ScriptedChannel::done(std::string(40, 'B')),
                                      std::string(40, 'B') + " " + std::string(29, 'A')},
                    TrailingBlankCase{"AfterTheColumn", "CURR",
                                      ScriptedChannel::current(std::string(36, 'F'), 12),
                                      std::string(36, 'F') + "  12 " + std::string(29, 'A')}),
    [](const testing::TestParamInfo<TrailingBlankCase>& info) { return info.param.name; });

TEST_F(TesterRun, ModeLineIsSentAfterTheSwitch) {
  // The scripted answer records the screen mode at the moment the line arrives.
  struct Observer : client::Channel {
    // It forwards to the scripted channel, which records the commands and gives the answers as in
    // the other tests. The video is held by reference, so the mode is read at the moment of
    // sending.
    Observer(ScriptedChannel& inner, pc::Video& video) : inner(inner), video(video) {}
    void display_send(std::span<std::uint8_t> request) override {
      modes.push_back(video.mode().screen_mode);
      inner.display_send(request);
    }
    void display_probe(std::span<std::uint8_t> request) override { inner.display_probe(request); }
    ScriptedChannel& inner;
    pc::Video& video;
    std::vector<int> modes;
  } observer(channel, pc.machine.video);
  EXPECT_EQ(run_to_end({"MODE,19"}, &observer), 0);
  // COLO,N arrives in text mode 0 and MODE,19 when the screen is already in mode 13. Sending
  // before the switch would give 0 twice.
  EXPECT_EQ(observer.modes, (std::vector<int>{0, 13}));
}

TEST_F(TesterRun, AbsentDisplayManagerStopsAtTheFirstCommand) {
  client::AbsentChannel absent;
  // The x waits in the keyboard buffer before the tester starts. It must not answer "Strike a
  // key": the buffer is emptied first and the q is waited for. Had the x been taken, the q would
  // be left over and the count of waits would not be 1.
  pc.machine.keyboard.type_ahead(pc::Key::character('x'));
  pc.front_end.script(R"("q")");
  int status = -1;
  try {
    status = pc::run_program([&] { qvtest::run(pc.machine, absent); });
  } catch (const pc::ScriptExhausted& exhausted) {
    FAIL() << exhausted.message;
  }
  // With typed commands the run ends with status 0 after the message, unlike a run with commands
  // from a pipe, which stops with 1.
  EXPECT_EQ(status, 0);
  Lines rows = pc.screen();
  EXPECT_EQ(rows[0], "ERROR: DISPLAY.COM MUST BE LOADED");
  EXPECT_EQ(rows[1], "Strike a key");
  EXPECT_EQ(pc.front_end.keys_left(), 0U);
  EXPECT_EQ(pc.front_end.waits(), 1U);
}

class HerculesRun : public TesterRun {
 protected:
  // The same fixture on the other adapter, where different modes are missing.
  HerculesRun() : TesterRun(pc::Adapter::hercules) {}
};

TEST_F(HerculesRun, ModeEightSwitchesToTheHerculesGraphicsScreen) {
  run_until_next_prompt({"MODE,8"});
  // The number 8 gives screen mode 3 here; on a VGA the same line leaves the screen as it was.
  EXPECT_EQ(screen_mode(), 3);
  EXPECT_EQ(channel.commands(), with_start({"MODE,8"}));
}

TEST_F(HerculesRun, ModesTheAdapterLacksLeaveTheScreenAlone) {
  // Neither line switches the screen. The mode line is still sent, but the shortcut 12 is dropped
  // without a command.
  run_until_next_prompt({"MODE,19", "12"});
  EXPECT_EQ(screen_mode(), 0);
  EXPECT_EQ(columns(), 80);
  EXPECT_EQ(channel.commands(), with_start({"MODE,19"}));
}

}  // namespace
