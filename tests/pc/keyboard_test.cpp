/*
 * Checks how input is shared out between the reader of the keyboard, the mouse and the end of the
 * program. Keys come from type-ahead, a front end's poll or its script; the keyboard moves the
 * mouse for pointer events and returns only those the reader should see. The later tests make a
 * script run out or break, and end the program at a key wait through signals and window closes.
 */
#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/video.h"

namespace {

using pc::Key;
using pc::KeyName;

// A front end whose user has already typed some keys (seen by a poll) and who types the
// scripted ones only when the program blocks.
class TypingFrontEnd : public pc::HeadlessFrontEnd {
 public:
  std::deque<Key> typed;
  // Serves only the typed keys, front first, and nullopt once they are gone; scripted keys are not
  // touched, so a poll cannot use them up.
  std::optional<Key> poll_key() override {
    if (typed.empty()) {
      return std::nullopt;
    }
    Key key = typed.front();
    typed.pop_front();
    return key;
  }
};

// The keyboard is the last member because it is built from the other three, and members are
// initialised in the order they are declared.
struct KeyboardFixture : ::testing::Test {
  pc::Video video;
  TypingFrontEnd front_end;
  pc::Mouse mouse;
  pc::Keyboard keyboard{front_end, video, mouse};
};

// One script and the state it must leave. The name becomes part of the gtest name, so it must be
// unique and hold only letters, digits or underscores.
struct PointerCase {
  std::string name;
  int screen_mode;
  bool following_mouse;   // the reader is one that follows the mouse (a form run)
  std::string script;     // for the front end
  std::vector<Key> read;  // what the reader gets, one wait each
  int x;                  // where the mouse is then, in the driver's coordinates
  int y;
  std::uint8_t buttons;
  std::uint32_t presses;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.name;
}

class PointerKeys : public ::testing::TestWithParam<PointerCase> {};

// Moves go to the mouse and the reader keeps waiting; a press moves the mouse and is read; a
// drag and a release reach only a reader who follows the mouse, and the mouse in any case.
TEST_P(PointerKeys, MoveTheMouseAndOnlyPressesReachEveryReader) {
  const PointerCase& c = GetParam();
  pc::Video video;
  // The mode is set before any wait because it decides how a cell becomes driver coordinates: cell
  // 2,3 gives 40,12 in mode 13 but 16,8 in mode 0.
  ASSERT_EQ(video.set_mode(c.screen_mode), 0);
  pc::HeadlessFrontEnd front_end;
  pc::Mouse mouse;
  pc::Keyboard keyboard(front_end, video, mouse);
  front_end.script(c.script);
  for (const Key& expected : c.read) {
    EXPECT_EQ(c.following_mouse ? keyboard.wait_following_mouse() : keyboard.wait(), expected)
        << pc::describe_key(expected);
  }
  // Nothing may be left over. Events the reader does not get are consumed while it waits, so a
  // script holding them ends in a key or press that lets the wait return.
  EXPECT_EQ(front_end.keys_left(), 0U);
  EXPECT_EQ(mouse.x(), c.x);
  EXPECT_EQ(mouse.y(), c.y);
  EXPECT_EQ(mouse.buttons(), c.buttons);
  EXPECT_EQ(mouse.presses(), c.presses);
}

constexpr Key key_a = Key::character('a');
constexpr Key escape = Key::of(KeyName::escape);

// In text mode a cell gives its corner: MOVE 5 6 is x = (6 - 1) * 8 = 40, y = (5 - 1) * 8 = 32. In
// mode 13 it gives its centre, with x doubled: MOVE 2 3 is x = (16 + 4) * 2 = 40, y = 8 + 4 = 12.
// An exact pixel 101,57 becomes 202,57 there.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerKeys,
    ::testing::Values(
        PointerCase{"MovesThenAKey", 0, false, R"(MOVE 3 4 MOVE 5 6 "a")", {key_a}, 40, 32, 0, 0},
        PointerCase{"PressMovesAndIsRead",
                    0,
                    false,
                    "MOVE 3 4 PRESS 7 8",
                    {Key::click(7, 8)},
                    56,
                    48,
                    pc::left_button,
                    1},
        PointerCase{"DragAndReleaseOnlyMoveTheMouse",
                    0,
                    false,
                    R"(PRESS 2 3 DRAG 4 5 RELEASE "a")",
                    {Key::click(2, 3), key_a},
                    32,
                    24,
                    0,
                    1},
        PointerCase{"FollowingTheMouseReadsDragAndRelease",
                    0,
                    true,
                    R"(PRESS 2 3 DRAG 4 5 RELEASE MOVE 6 7 "a")",
                    {Key::click(2, 3), Key::move(4, 5, pc::left_button),
                     Key::release(0, 0, pc::left_button), key_a},
                    48,
                    40,
                    0,
                    1},
        PointerCase{
            "RightClickPressesAndLetsGo",
            0,
            true,
            R"(CLICK RIGHT 2 3 "a")",
            {Key::click(2, 3, pc::right_button), Key::release(0, 0, pc::right_button), key_a},
            16,
            8,
            0,
            1},
        PointerCase{"CellCentreInGraphics", 13, false, "MOVE 2 3 ESC", {escape}, 40, 12, 0, 0},
        PointerCase{
            "ExactPixelInGraphics", 13, false, "MOVE 2 3 101 57 ESC", {escape}, 202, 57, 0, 0},
        PointerCase{"PixelIgnoredInText", 0, false, "MOVE 2 3 101 57 ESC", {escape}, 16, 8, 0, 0}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// The first poll applies the move with the button held, then returns 'p'. The second finds only
// the move to row 4, column 5, so it is empty and leaves x = 32, y = 24. Discarding drops 'd' but
// still applies the move to column 9, x = 64.
TEST_F(KeyboardFixture, MovesWaitingAtPollAndDiscardReachTheMouseButNotTheReader) {
  front_end.typed = {Key::move(2, 2, pc::left_button), Key::character('p'), Key::move(4, 5)};
  EXPECT_EQ(keyboard.poll(), Key::character('p'));
  EXPECT_EQ(mouse.buttons(), pc::left_button);
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(mouse.x(), 32);
  EXPECT_EQ(mouse.y(), 24);
  keyboard.type_ahead(Key::move(9, 9));
  keyboard.type_ahead(Key::character('d'));
  keyboard.discard_waiting();
  EXPECT_EQ(mouse.x(), 64);
  EXPECT_FALSE(keyboard.poll().has_value());
}

// A poll that took scripted keys would use up answers meant for a later blocking wait; waits() at
// 0 shows it never blocked on the front end.
TEST_F(KeyboardFixture, PollIsEmptyWhenNothingWaitsAndNeverTakesScriptedKeys) {
  front_end.script(R"("x")");
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(front_end.keys_left(), 1U);
  EXPECT_EQ(front_end.waits(), 0U);
}

TEST_F(KeyboardFixture, TypedAheadKeysComeFirstThenTheFrontEnds) {
  keyboard.type_ahead(Key::character('a'));
  keyboard.type_ahead(Key::of(KeyName::f1));
  front_end.typed.push_back(Key::character('b'));
  front_end.script("ESC");

  EXPECT_EQ(keyboard.poll(), Key::character('a'));
  EXPECT_EQ(keyboard.wait(), Key::of(KeyName::f1));
  EXPECT_EQ(keyboard.poll(), Key::character('b'));
  EXPECT_FALSE(keyboard.poll().has_value());
  // The wait for F1 does not count, since type-ahead met it without blocking on the front end.
  EXPECT_EQ(front_end.waits(), 0U);
  EXPECT_EQ(keyboard.wait(), Key::of(KeyName::escape));
  EXPECT_EQ(front_end.waits(), 1U);
}

TEST_F(KeyboardFixture, DiscardDropsEveryWaitingKeyButNotFutureOnes) {
  keyboard.type_ahead(Key::character('a'));
  keyboard.type_ahead(Key::character('b'));
  front_end.typed = {Key::character('c'), Key::of(KeyName::enter)};
  front_end.script(R"("z")");
  keyboard.discard_waiting();
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(keyboard.wait(), Key::character('z'));
}

TEST(HeadlessFrontEnd, ScriptedKeysAreServedOneAWaitInOrder) {
  pc::HeadlessFrontEnd front_end;
  pc::Video video;
  const pc::Mouse mouse;
  front_end.script(R"("a" RET)");
  front_end.script_key(Key::click(2, 3));
  front_end.script("F10");
  EXPECT_EQ(front_end.keys_left(), 4U);
  EXPECT_EQ(front_end.wait_key(video, mouse), Key::character('a'));
  EXPECT_EQ(front_end.wait_key(video, mouse), Key::of(KeyName::enter));
  EXPECT_EQ(front_end.wait_key(video, mouse), Key::click(2, 3));
  EXPECT_EQ(front_end.wait_key(video, mouse), Key::of(KeyName::f10));
  EXPECT_EQ(front_end.waits(), 4U);
  EXPECT_EQ(front_end.keys_left(), 0U);
}

TEST(HeadlessFrontEnd, RunningOutOfKeysFailsWithTheCountAndTheScreen) {
  pc::HeadlessFrontEnd front_end;
  pc::Video video;
  video.print("Press a key to continue ....", true);
  video.print("\xC3\xC4 second row", false);
  front_end.script(R"("q")");
  pc::Mouse mouse;
  pc::Keyboard keyboard(front_end, video, mouse);
  EXPECT_EQ(keyboard.wait(), Key::character('q'));
  try {
    keyboard.wait();
    FAIL() << "a wait without scripted keys must not return";
  } catch (const pc::ScriptExhausted& exhausted) {
    EXPECT_NE(exhausted.message.find("1 served"), std::string::npos) << exhausted.message;
    EXPECT_NE(exhausted.message.find("key 2"), std::string::npos) << exhausted.message;
    EXPECT_NE(exhausted.message.find("Press a key to continue ...."), std::string::npos)
        << exhausted.message;
    // Bytes C3h and C4h are box-drawing characters in code page 437; the message carries them as
    // UTF-8.
    EXPECT_NE(exhausted.message.find("├─ second row"), std::string::npos) << exhausted.message;
  }
  EXPECT_THROW(keyboard.wait(), pc::ScriptExhausted);  // and again, never a hang
}

// The fault surfaces at the first wait, not in script(), and before the valid keys ahead of it are
// handed out. Columns count from 1: the quoted "ab" fills columns 1 to 4, so ENTER starts at 6.
TEST(HeadlessFrontEnd, AMalformedScriptStopsTheFirstWaitWithItsFault) {
  struct Case {
    std::string script;
    std::string message;
  };
  for (const Case& c : {
           Case{R"("ab" ENTER)",
                R"(bad key script ""ab" ENTER": line 1, column 6: unknown key name 'ENTER')"},
           Case{"RET\n WAIT \"x\"",
                "bad key script \"RET\n WAIT \"x\"\": line 2, column 2: WAIT and PAUSE need the "
                "scripted front end"},
       }) {
    pc::HeadlessFrontEnd front_end;
    pc::Video video;
    front_end.script(c.script);
    pc::Mouse mouse;
    pc::Keyboard keyboard(front_end, video, mouse);
    try {
      keyboard.wait();
      // Not FAIL, which would leave the test and skip the remaining cases.
      ADD_FAILURE() << "a malformed script must not hand out keys: " << c.script;
    } catch (const pc::ScriptExhausted& stop) {
      EXPECT_EQ(stop.message, c.message);
    }
  }
}

}  // namespace

namespace {

// The hooks of an abrupt end for one test: whether work is held, and the ends kept.
struct AbruptEnd : ::testing::Test {
  void SetUp() override {
    // A noted end outlives the test that caused it, so it is forgotten before and after each test.
    pc::forget_abrupt_end();
    pc::set_abrupt_end_hooks(
        {[this] { return holds; }, [this](int status) { kept.push_back(status); }});
  }
  void TearDown() override {
    // The hooks capture this, so they must be replaced before the fixture is destroyed.
    pc::set_abrupt_end_hooks({});
    pc::forget_abrupt_end();
  }
  // The status the program ended with at the keyboard, 0 when a key was read.
  int status_of_wait() {
    return pc::run_program([this] { read = keyboard.wait(); });
  }
  bool holds = true;
  std::vector<int> kept;
  Key read;
  pc::Video video;
  pc::HeadlessFrontEnd front_end;
  pc::Mouse mouse;
  pc::Keyboard keyboard{front_end, video, mouse};
};

// A signal noted while the program ran ends it at its next key wait, the work kept first, once.
TEST_F(AbruptEnd, ANotedSignalEndsTheNextWaitAfterTheWorkIsKept) {
  front_end.script(R"("a")");
  EXPECT_EQ(pc::note_end_signal(SIGTERM), pc::EndSignalAction::wake);
  EXPECT_EQ(pc::note_end_signal(SIGHUP), pc::EndSignalAction::hold) << "the first end noted stands";
  // The status is 128 plus the signal number: SIGTERM is 15, giving 143. Had the later SIGHUP, 1,
  // replaced it, this would be 129.
  EXPECT_EQ(status_of_wait(), 143);
  EXPECT_EQ(kept, std::vector<int>{143});
  EXPECT_EQ(front_end.keys_left(), 1U) << "the key typed is not read";
}

// The window's close: at once without work to lose; with it, handed over as a key, and a
// second close with nothing between them ends the program.
TEST_F(AbruptEnd, WithoutWorkHeldTheCloseEndsAtOnce) {
  holds = false;
  front_end.script("CLOSE");
  EXPECT_EQ(status_of_wait(), 129);
  EXPECT_EQ(kept, std::vector<int>{129});
}

// The 'n' between the first two closes makes the second count as a first one again, so it too is
// read as a key. The third follows directly and ends the program with 129. Each wait is its own
// run_program call, so the pending close must survive between runs.
TEST_F(AbruptEnd, WhileWorkIsHeldTheCloseIsAKeyAndASecondOneEnds) {
  front_end.script(R"(CLOSE "n" CLOSE CLOSE)");
  for (const Key& expected :
       {Key::of(KeyName::close), Key::character('n'), Key::of(KeyName::close)}) {
    EXPECT_EQ(status_of_wait(), 0);
    EXPECT_EQ(read, expected);
  }
  EXPECT_EQ(status_of_wait(), 129);
  EXPECT_EQ(kept, std::vector<int>{129});
}

}  // namespace
