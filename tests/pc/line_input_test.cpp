/*
 * Types scripted keys into pc::LineInput and checks the line it returns together with what it
 * leaves on the screen: echo, wrapping, scrolling and cursor. The fixture's read() queues the keys
 * and then runs one read_line, which takes them through the keyboard and draws on the shared
 * video. One LineInput serves all the reads of a test, so its history grows from read to read.
 * Tests that want to see the screen in the middle of editing leave out the final RET and catch the
 * exception of the exhausted script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/headless/headless_front_end.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "support/headless_pc.h"

namespace {

using testing_support::quoted_text;

struct LineInputFixture : ::testing::Test {
  pc::Video video;
  pc::HeadlessFrontEnd front_end;
  pc::Mouse mouse;
  pc::Keyboard keyboard{front_end, video, mouse};
  pc::LineInput input;

  // The keys must finish the line, with RET or with C-D on an empty line; otherwise the wait for
  // the next key throws pc::ScriptExhausted.
  std::string read(const std::string& keys, std::string_view prompt = "Command: ") {
    front_end.script(keys);
    return input.read_line(video, keyboard, prompt);
  }
  // Screen rows count from 1, the vector from 0.
  std::string row(int number) const { return video.text_rows()[number - 1]; }
};

struct EditCase {
  std::string keys;
  // In code page 437 bytes, not UTF-8: a typed é is expected as 82h.
  std::string line;
};

TEST_F(LineInputFixture, EditingKeysShapeTheLineAndItsEcho) {
  // C-W drops blanks before the cursor and then the word before them, so "abc def  " leaves "abc
  // ". With the cursor inside a word only the part before it goes: "one two" LEFT C-W removes "tw"
  // and leaves "one o".
  const std::vector<EditCase> cases = {
      {R"("COLO,N" RET)", "COLO,N"},
      {"RET", ""},
      {R"("abc" BS BS "x" RET)", "ax"},
      {R"(BS BS "a" RET)", "a"},
      {R"("ac" LEFT "b" RET)", "abc"},
      {R"("bc" HOME "a" END "d" RET)", "abcd"},
      {R"("abc" HOME DEL RIGHT DEL RET)", "b"},
      {R"("abc" DEL RIGHT RIGHT "!" RET)", "abc!"},
      {R"(LEFT LEFT "a" RET)", "a"},
      {R"("abc" ESC "xy" RET)", "xy"},
      {R"("abcd" HOME INS "XY" RET)", "XYcd"},
      {R"("a" TAB F1 PGUP CLICK 1 1 "b" RET)", "ab"},
      {R"("  lead, and trail  " RET)", "  lead, and trail  "},
      {R"("café ├" RET)", "caf\x82 \xC3"},
      {R"("a☺←⌂▼" RET)", "a\x7F"},  // control codes are not typed text
      // The line keys of Unix shells.
      {R"("abc" C-A "x" C-E "y" RET)", "xabcy"},
      {R"("abc def" LEFT LEFT LEFT C-U RET)", "def"},
      {R"("abc def" HOME RIGHT C-K RET)", "a"},
      {R"("abc def  " C-W RET)", "abc "},
      {R"("one two" C-W C-W "x" RET)", "x"},
      {R"("one two" LEFT C-W RET)", "one o"},
      {R"("ab" HOME C-D RET)", "b"},
      {R"("ab" C-D RET)", "ab"},
      {"C-D", ""},  // on an empty line: the line ends, as with Enter
      {R"("a" C-X C-Z "b" RET)", "ab"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case expects its prompt in row 1 and the cursor in row 2 afterwards.
    video.clear();
    EXPECT_EQ(read(c.keys), c.line);
    // The dump of the screen is UTF-8, so the expected line is converted before comparing. For an
    // empty line the prompt's own last blank goes too, leaving "Command:".
    std::string echoed = pc::cp437_to_utf8("Command: " + c.line);
    echoed.erase(echoed.find_last_not_of(' ') + 1);  // the screen dump drops trailing blanks
    EXPECT_EQ(row(1), echoed);
    EXPECT_EQ(video.cursor_row(), 2);
    EXPECT_EQ(video.cursor_column(), 1);
  }
}

TEST_F(LineInputFixture, ShrinkingTheLineBlanksWhatWasShown) {
  EXPECT_EQ(read(R"("abcdef" HOME DEL DEL DEL RET)"), "def");
  EXPECT_EQ(row(1), "Command: def");
}

TEST_F(LineInputFixture, TheCursorFollowsTheEditingPosition) {
  front_end.script(R"("abcd" LEFT LEFT)");
  EXPECT_THROW(input.read_line(video, keyboard, "> "), pc::ScriptExhausted);
  EXPECT_EQ(video.cursor_row(), 1);
  // Prompt and text fill columns 1 to 6, which puts the cursor in column 7; two steps left make it
  // 5.
  EXPECT_EQ(video.cursor_column(), 5);
  EXPECT_TRUE(video.cursor_visible());
}

TEST_F(LineInputFixture, TheCursorIsShownWhileTypingAndPutBackAfterwards) {
  video.show_cursor(false);
  EXPECT_EQ(read(R"("x" RET)"), "x");
  EXPECT_FALSE(video.cursor_visible());
}

TEST_F(LineInputFixture, PromptStartsAtTheCursorAndLineEndScrollsAtTheBottom) {
  ASSERT_EQ(video.locate(25, 1), 0);
  EXPECT_EQ(read(R"("last" RET)"), "last");
  // RET in the bottom row scrolls the screen by one, so the line moves up to row 24 and the cursor
  // stays in row 25.
  EXPECT_EQ(row(24), "Command: last");
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(video.cursor_row(), 25);
  EXPECT_EQ(video.cursor_column(), 1);
}

TEST_F(LineInputFixture, ALongLineWrapsAndScrollsWhileItIsTyped) {
  ASSERT_EQ(video.set_width(40), 0);
  ASSERT_EQ(video.locate(25, 1), 0);
  const std::string typed(40, 'x');  // 9 of the prompt + 40: the line takes two rows
  EXPECT_EQ(read(quoted_text(typed) + R"( HOME "<" END ">" RET)"), "<" + typed + ">");
  // The prompt's 9 characters, the < and 30 of the x fill the 40 columns; 10 x and the > go to the
  // next row. The wrap scrolled once and RET once more, hence rows 23 and 24.
  EXPECT_EQ(row(23), "Command: <" + std::string(30, 'x'));
  EXPECT_EQ(row(24), std::string(10, 'x') + ">");
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(video.cursor_row(), 25);
}

TEST_F(LineInputFixture, ALineEndingInTheLastColumnTakesOneLineEndOnly) {
  ASSERT_EQ(video.locate(24, 1), 0);
  EXPECT_EQ(read(quoted_text(std::string(71, 'y')) + " RET"), std::string(71, 'y'));
  // 9 + 71 characters fill the 80 columns exactly, so the cursor has already wrapped to row 25. A
  // second line end at RET would scroll this text up to row 23.
  EXPECT_EQ(row(24), "Command: " + std::string(71, 'y'));
  EXPECT_EQ(video.cursor_row(), 25);
  EXPECT_EQ(video.cursor_column(), 1);
}

TEST_F(LineInputFixture, TypingIntoTheBottomRightCellMakesRoomForTheCursor) {
  ASSERT_EQ(video.locate(25, 1), 0);
  front_end.script(quoted_text(std::string(71, 'z')));
  EXPECT_THROW(input.read_line(video, keyboard, "Command: "), pc::ScriptExhausted);
  // No RET was typed: filling the last cell alone scrolls the screen, so that the cursor has a
  // cell to stand in.
  EXPECT_EQ(row(24), "Command: " + std::string(71, 'z'));
  EXPECT_EQ(video.cursor_row(), 25);
  EXPECT_EQ(video.cursor_column(), 1);
}

TEST_F(LineInputFixture, APromptFillingItsRowPutsTheLineOnTheNext) {
  EXPECT_EQ(read(R"("ab" RET)", std::string(80, '=')), "ab");
  EXPECT_EQ(row(1), std::string(80, '='));
  EXPECT_EQ(row(2), "ab");
  EXPECT_EQ(video.cursor_row(), 3);
}

TEST_F(LineInputFixture, TheLineIsLimitedToTwoHundredFiftyFiveCharacters) {
  // Characters past the limit are dropped without ending the read; RET still does that.
  const std::string line = read(quoted_text(std::string(300, 'k')) + " RET");
  EXPECT_EQ(line, std::string(255, 'k'));
}

TEST_F(LineInputFixture, UpAndDownRecallEarlierLines) {
  EXPECT_EQ(read(R"("first" RET)"), "first");
  EXPECT_EQ(read("RET"), "");  // empty lines are not remembered
  EXPECT_EQ(read(R"("second" RET)"), "second");
  EXPECT_EQ(read(R"("second" RET)"), "second");  // nor a repeat of the last one
  EXPECT_EQ(input.history(), (std::vector<std::string>{"first", "second"}));

  EXPECT_EQ(read("UP RET"), "second");
  EXPECT_EQ(read("UP UP DOWN RET"), "second");
  EXPECT_EQ(read("UP UP UP UP RET"), "first");            // stops at the oldest
  EXPECT_EQ(read(R"("dra" UP DOWN "ft" RET)"), "draft");  // past the newest: the typed line again
  EXPECT_EQ(read(R"(DOWN DOWN "x" RET)"), "x");
  // Editing a recalled line works on a copy: "x" stays in the history and "y,1" is added behind
  // it.
  EXPECT_EQ(read(R"(UP BS "y,1" RET)"), "y,1");
  // Only a repeat of the newest entry is left out, so "first" is stored again after "second".
  EXPECT_EQ(input.history(),
            (std::vector<std::string>{"first", "second", "first", "draft", "x", "y,1"}));
}

TEST_F(LineInputFixture, RecallingAShorterLineBlanksTheLongerOne) {
  EXPECT_EQ(read(R"("a" RET)"), "a");
  video.clear();
  // The recalled "a" is drawn over a much longer echo, whose remaining cells must be blanked.
  EXPECT_EQ(read(R"("a much longer line" UP RET)"), "a");
  EXPECT_EQ(row(1), "Command: a");
}

}  // namespace
