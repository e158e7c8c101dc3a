#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace {

using pc::Key;
using pc::KeyName;

// A front end whose user has already typed some keys (seen by a poll) and who types the
// scripted ones only when the program blocks.
class TypingFrontEnd : public pc::HeadlessFrontEnd {
 public:
  std::deque<Key> typed;
  std::optional<Key> poll_key() override {
    if (typed.empty()) {
      return std::nullopt;
    }
    Key key = typed.front();
    typed.pop_front();
    return key;
  }
};

struct KeyboardFixture : ::testing::Test {
  pc::Video video;
  TypingFrontEnd front_end;
  pc::Mouse mouse;
  pc::Keyboard keyboard{front_end, video, mouse};
};

TEST_F(KeyboardFixture, PollIsEmptyWhenNothingWaitsAndNeverTakesScriptedKeys) {
  front_end.script("x");
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(front_end.keys_left(), 1U);
  EXPECT_EQ(front_end.waits(), 0U);
}

TEST_F(KeyboardFixture, TypedAheadKeysComeFirstThenTheFrontEnds) {
  keyboard.type_ahead(Key::character('a'));
  keyboard.type_ahead(Key::of(KeyName::f1));
  front_end.typed.push_back(Key::character('b'));
  front_end.script("{ESC}");

  EXPECT_EQ(keyboard.poll(), Key::character('a'));
  EXPECT_EQ(keyboard.wait(), Key::of(KeyName::f1));
  EXPECT_EQ(keyboard.poll(), Key::character('b'));
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(front_end.waits(), 0U);
  EXPECT_EQ(keyboard.wait(), Key::of(KeyName::escape));
  EXPECT_EQ(front_end.waits(), 1U);
}

TEST_F(KeyboardFixture, DiscardDropsEveryWaitingKeyButNotFutureOnes) {
  keyboard.type_ahead(Key::character('a'));
  keyboard.type_ahead(Key::character('b'));
  front_end.typed = {Key::character('c'), Key::of(KeyName::enter)};
  front_end.script("z");
  keyboard.discard_waiting();
  EXPECT_FALSE(keyboard.poll().has_value());
  EXPECT_EQ(keyboard.wait(), Key::character('z'));
}

TEST(HeadlessFrontEnd, ScriptedKeysAreServedOneAWaitInOrder) {
  pc::HeadlessFrontEnd front_end;
  pc::Video video;
  const pc::Mouse mouse;
  front_end.script("a{RET}");
  front_end.script_key(Key::click(2, 3));
  front_end.script("{F10}");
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
  front_end.script("q");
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
    EXPECT_NE(exhausted.message.find("├─ second row"), std::string::npos) << exhausted.message;
  }
  EXPECT_THROW(keyboard.wait(), pc::ScriptExhausted);  // and again, never a hang
}

TEST(HeadlessFrontEnd, AMalformedScriptStopsTheFirstWaitWithItsFault) {
  pc::HeadlessFrontEnd front_end;
  pc::Video video;
  front_end.script("ab{ENTER}");
  pc::Keyboard keyboard(front_end, video);
  try {
    keyboard.wait();
    FAIL() << "a malformed script must not hand out keys";
  } catch (const pc::ScriptExhausted& stop) {
    EXPECT_EQ(stop.message, "bad key script \"ab{ENTER}\": unknown key name {ENTER}");
  }
}

}  // namespace
