/*
 * Holds pc::parse_script to its rules from both sides: which steps a good script becomes, and
 * where and how a bad one is reported. Good scripts are turned into one readable word per step by
 * described() and compared as whole lists; bad ones are checked for line, column and a piece of
 * the message. Two tables feed the parameterized tests, so a new rule usually means one more row.
 * The last tests check that messages escape control bytes and that a failed parse still hands back
 * the steps it finished before the fault.
 */
#include "pc/headless/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using pc::ScriptStep;
using pc::StepKind;

// A step as one readable word, so a table row says what the script means.
std::string described(const ScriptStep& step) {
  switch (step.kind) {
    case StepKind::key:
      return pc::describe_key(step.key);
    case StepKind::wait_text:
      return "wait '" + step.text + "' " + std::to_string(step.duration_ms) + " ms";
    case StepKind::pause:
      return "pause " + std::to_string(step.duration_ms) + " ms";
  }
  // Reached only when kind holds none of the three values above; no table expects a '?' step, so
  // the list comparison then fails.
  return "?";
}

// One row of the good-script table. The name becomes part of the gtest name, so it must be unique
// in the table and made of letters, digits or underscores. An empty steps list means the script
// parses but does nothing.
struct ScriptCase {
  std::string name;
  std::string script;
  std::vector<std::string> steps;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

class GoodScripts : public testing::TestWithParam<ScriptCase> {};

TEST_P(GoodScripts, BecomeTheseSteps) {
  const ScriptCase& c = GetParam();
  const pc::ParsedScript parsed = pc::parse_script(c.script);
  // The text after << is evaluated only when the assertion fails, which is just when the error is
  // there to dereference.
  ASSERT_FALSE(parsed.error) << pc::describe_error(*parsed.error);
  std::vector<std::string> steps;
  for (const ScriptStep& step : parsed.steps) {
    steps.push_back(described(step));
  }
  // Comparing whole lists catches a missing, extra or reordered step as well as a wrong one.
  EXPECT_EQ(steps, c.steps);
}

// Steps are not one per word. CLICK expands to a press and a release, while PRESS leaves the
// button down for DRAG; quoted text gives one key per character, so "" adds none. WAIT counts in
// seconds and PAUSE in milliseconds: a bound of 0.25 becomes 250 ms, and no bound means 5000 ms.
// LEFT and RIGHT depend on their place: right after CLICK they name the button, on their own the
// arrow key, so "CLICK LEFT 4 4 5 6 LEFT" is a click with a pixel and then the key Left.
INSTANTIATE_TEST_SUITE_P(
    KeyScripts, GoodScripts,
    testing::Values(
        ScriptCase{
            "EveryKeyName",
            "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 ESC RET TAB S-TAB UP DOWN LEFT RIGHT HOME END "
            "PGUP PGDN INS DEL BS SPACE S-UP S-DOWN S-LEFT S-RIGHT",
            {"F1",        "F2",        "F3",       "F4",         "F5",         "F6",
             "F7",        "F8",        "F9",       "F10",        "Esc",        "Enter",
             "Tab",       "Shift-Tab", "Up",       "Down",       "Left",       "Right",
             "Home",      "End",       "PgUp",     "PgDn",       "Insert",     "Delete",
             "Backspace", "' '",       "Shift-Up", "Shift-Down", "Shift-Left", "Shift-Right"}},
        ScriptCase{"NamesInAnyCaseAcrossLinesAndTabs",
                   "esc\n\tRet\r\n  s-tab",
                   {"Esc", "Enter", "Shift-Tab"}},
        ScriptCase{"QuotedTextIsTypedAsItStands",
                   R"("a b,C" "" "\"\\")",
                   {"'a'", "' '", "'b'", "','", "'C'", "'\"'", "'\\'"}},
        ScriptCase{"QuotedTextKeepsHashAndKeyNames", R"("#RET")", {"'#'", "'R'", "'E'", "'T'"}},
        ScriptCase{"CommentsRunToTheLineEnd", "RET # ESC \"x\nTAB #", {"Enter", "Tab"}},
        ScriptCase{"WaitWithItsDefaultAndItsOwnBound",
                   R"(WAIT "Hot spot" WAIT "A" 2 WAIT "B" 0.25 WAIT "C" 1.001 RET)",
                   {"wait 'Hot spot' 5000 ms", "wait 'A' 2000 ms", "wait 'B' 250 ms",
                    "wait 'C' 1001 ms", "Enter"}},
        ScriptCase{"PauseClickAndMove",
                   "PAUSE 250 CLICK 3 17 MOVE 25 80 pause 0",
                   {"pause 250 ms", "Click at 3,17", "Release", "Pointer to 25,80", "pause 0 ms"}},
        ScriptCase{"StrokesOfEitherButton",
                   "PRESS 3 4 DRAG 5 6 DRAG 7 8 100 60 RELEASE CLICK RIGHT 2 2 "
                   "press right 1 1 drag 1 2 PRESS 1 3 release CLICK LEFT 4 4 5 6 LEFT",
                   {"Click at 3,4", "Drag to 5,6", "Drag to 7,8 (pixel 100,60)", "Release",
                    "Right click at 2,2", "Release", "Right click at 1,1", "Drag to 1,2",
                    "Click at 1,3", "Release", "Click at 4,4", "Release", "Left"}},
        ScriptCase{
            "CtrlLettersAndTheClose", "C-d c-A C-W CLOSE", {"Ctrl-D", "Ctrl-A", "Ctrl-W", "Close"}},
        ScriptCase{"PointerToAPixelOfTheCell",
                   "MOVE 1 2 30 40 MOVE 3 4 RET MOVE 30 80 719 479",
                   {"Pointer to 1,2 (pixel 30,40)", "Pointer to 3,4", "Enter",
                    "Pointer to 30,80 (pixel 719,479)"}},
        ScriptCase{"CharactersNamesClicksAndMovesMixed",
                   "\"a,{b}\" RET CLICK 12 34 \" \u00e9\" MOVE 3 4",
                   {"'a'", "','", "'{'", "'b'", "'}'", "Enter", "Click at 12,34", "Release", "' '",
                    "'\x82'", "Pointer to 3,4"}},
        ScriptCase{"NothingButBlanksAndComments", "  \n# only a comment\n", {}},
        ScriptCase{"AByteOrderMarkAtTheStartIsNoPart", "\xEF\xBB\xBFRET \"a\"", {"Enter", "'a'"}},
        ScriptCase{"WaitBoundWithoutLeadingDigit", R"(WAIT "A" .5)", {"wait 'A' 500 ms"}}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST(ScriptText, UnicodeInQuotesBecomesCodePage437) {
  const pc::ParsedScript parsed = pc::parse_script("\"\u251c\u00b7\"");
  ASSERT_FALSE(parsed.error);
  // The quotes hold five UTF-8 bytes but two characters, and a step stands for a character. The
  // assertion also keeps the indexing below in range.
  ASSERT_EQ(parsed.steps.size(), 2U);
  EXPECT_EQ(parsed.steps[0].key, pc::Key::character(195));
  EXPECT_EQ(parsed.steps[1].key, pc::Key::character(250));
  const pc::ParsedScript wait = pc::parse_script("WAIT \"\u251c*\"");
  ASSERT_FALSE(wait.error);
  // WAIT text is converted like typed keys: the same character that became key 195 is here the
  // single byte 0xC3. That is the form the screen holds, so the two can be compared.
  EXPECT_EQ(wait.steps.at(0).text, "\xC3*");
}

// One row of the bad-script table. Line and column count from 1, so the zero defaults match no
// position expected here.
struct ErrorCase {
  std::string name;
  std::string script;
  int line = 0;
  int column = 0;
  std::string message_part;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class BadScripts : public testing::TestWithParam<ErrorCase> {};

TEST_P(BadScripts, NameTheTokenAtFault) {
  const ErrorCase& c = GetParam();
  const pc::ParsedScript parsed = pc::parse_script(c.script);
  ASSERT_TRUE(parsed.error) << "no error for: " << c.script;
  EXPECT_EQ(parsed.error->position.line, c.line);
  EXPECT_EQ(parsed.error->position.column, c.column);
  // Only a part of the message is compared, so the wording around it can change without touching
  // the table.
  EXPECT_NE(parsed.error->message.find(c.message_part), std::string::npos) << parsed.error->message;
}

// The position depends on the fault. A token that is present but unfit is named itself, so "PAUSE
// RET" points at column 7; if the script ends before a command has what it needs, the command is
// named, so "PAUSE" alone points at column 1. A fault inside quotes points at the character, such
// as the backslash in column 3, but a quote left open points at its opening mark. A byte order
// mark at the start takes up no column. RELEASE after CLICK fails because the click has already
// let go of the button.
INSTANTIATE_TEST_SUITE_P(
    KeyScripts, BadScripts,
    testing::Values(
        ErrorCase{"UnknownName", "RET\n  ENTER", 2, 3, "unknown key name 'ENTER'"},
        ErrorCase{"BracedNameIsNoKey", "{RET}", 1, 1, "unknown key name '{RET}'"},
        ErrorCase{"UnclosedQuote", "RET \"abc", 1, 5, "not closed"},
        ErrorCase{"QuoteClosesOnlyOnItsLine", "\"abc\ndef\"", 1, 1, "not closed"},
        ErrorCase{"UnknownEscape", R"("a\n")", 1, 3, "\\\" or \\\\ only"},
        ErrorCase{"TextGluedAfterAQuote", R"("a"RET)", 1, 4, "blank after"},
        ErrorCase{"QuoteGluedAfterAWord", R"(RET"a")", 1, 4, "blank before"},
        ErrorCase{"ControlCharacterInQuotes", "\"a\tb\"", 1, 3, "cannot type"},
        ErrorCase{"CharacterOutsideTheCodePage", "\"\u20ac\"", 1, 2, "cannot type"},
        ErrorCase{"BrokenUtf8", "\"\xC3(\"", 1, 2, "cannot type"},
        ErrorCase{"WaitWithoutText", "WAIT RET", 1, 6, "quoted text"},
        ErrorCase{"WaitAtTheEnd", "RET WAIT", 1, 5, "quoted text"},
        ErrorCase{"WaitForNothing", R"(WAIT "")", 1, 6, "quoted text"},
        ErrorCase{"WaitBoundNotANumber", R"(WAIT "x" 2s)", 1, 10, "from 0 to 600"},
        ErrorCase{"WaitBoundTooLong", R"(WAIT "x" 601)", 1, 10, "seconds '601' are out of range"},
        ErrorCase{"WaitBoundNegative", R"(WAIT "x" -1)", 1, 10, "seconds '-1' are out of range"},
        ErrorCase{"ByteOrderMarkKeepsTheColumns", "\xEF\xBB\xBF ENTER", 1, 2,
                  "unknown key name 'ENTER'"},
        ErrorCase{"ByteOrderMarkOnlyAtTheStart", "RET \xEF\xBB\xBF", 1, 5, "unknown key name"},
        ErrorCase{"PauseWithoutNumber", "PAUSE RET", 1, 7, "milliseconds"},
        ErrorCase{"PauseNegative", "PAUSE -5", 1, 7, "milliseconds"},
        ErrorCase{"PauseMissing", "PAUSE", 1, 1, "milliseconds"},
        ErrorCase{"ClickRowZero", "CLICK 0 5", 1, 7, "row from 1 to 30"},
        ErrorCase{"ClickColumnPastTheScreen", "CLICK 5 81", 1, 9, "column from 1 to 80"},
        ErrorCase{"ClickOneNumber", "CLICK 5", 1, 1, "CLICK needs"},
        ErrorCase{"MoveHugeNumber", "MOVE 99999999999 1", 1, 6, "MOVE needs"},
        ErrorCase{"MovePixelPastTheScreen", "MOVE 1 1 720 0", 1, 10, "x from 0 to 719"},
        ErrorCase{"MovePixelBelowTheScreen", "MOVE 1 1 5 480", 1, 12, "y from 0 to 479"},
        ErrorCase{"MovePixelWithoutY", "MOVE 1 1 5", 1, 1, "MOVE's pixel needs"},
        ErrorCase{"MovePixelYNotANumber", "MOVE 1 1 5 RET", 1, 12, "MOVE's pixel needs"},
        ErrorCase{"ClickPixelWithoutY", "CLICK 1 1 5", 1, 1, "CLICK's pixel needs"},
        ErrorCase{"RightClickWithoutItsCell", "CLICK RIGHT", 1, 1, "CLICK needs"},
        ErrorCase{"DragWithoutAPress", "RET DRAG 1 1", 1, 5, "DRAG needs a button pressed"},
        ErrorCase{"DragAfterTheRelease", "PRESS 1 1 RELEASE DRAG 2 2", 1, 19, "DRAG needs"},
        ErrorCase{"ReleaseWithoutAPress", "CLICK 1 1 RELEASE", 1, 11, "RELEASE needs"},
        ErrorCase{"CtrlWithoutALetter", "C-1", 1, 1, "unknown key name 'C-1'"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The words of a script are the file's own bytes: a message shows its control characters
// escaped, so an escape sequence in a key file never reaches the terminal.
TEST(ScriptErrorMessages, ShowControlBytesEscaped) {
  // Some literals are split because a \x escape swallows all hex digits that follow: "\x9b31m" in
  // one piece would read 9b31 as one number. U+009B is a control character, so both its UTF-8
  // bytes are escaped, as is a lone 9B byte, while the two bytes of a printable é pass through
  // unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x1b]0;title\x07", "unknown key name '\\x1B]0;title\\x07'"},
      {"A\x7f\xc2\x9b"
       "2J",
       "unknown key name 'A\\x7F\\xC2\\x9B2J'"},
      {"\x9b"
       "31m",
       "unknown key name '\\x9B31m'"},
      {"caf\xc3\xa9", "unknown key name 'caf\xc3\xa9'"},
  };
  for (const auto& [word, shown] : cases) {
    const pc::ParsedScript parsed = pc::parse_script(word);
    ASSERT_TRUE(parsed.error) << shown;
    EXPECT_EQ(pc::describe_error(*parsed.error), "line 1, column 1: " + shown);
  }
}

struct FaultCase {
  std::string script;
  std::vector<std::string> steps_before;
  int column = 0;
  std::string message_part;
};

// A fault in a token, or in the tokens a command needs, keeps the steps before it.
TEST(ScriptFaults, KeepTheStepsBeforeTheTokenAtFault) {
  // What survives depends on whether the command was already complete. In WAIT "x" "y the bound is
  // optional, so the wait is kept with its default 5000 ms before the open quote fails; in RET
  // WAIT "x the text itself is broken, so only Enter remains. In ESC "a"RET the glued word spoils
  // the whole quoted token, and its 'a' is not kept either.
  const std::vector<FaultCase> cases = {
      {R"("ab" ENTER)", {"'a'", "'b'"}, 6, "unknown key name 'ENTER'"},
      {R"(RET "abc)", {"Enter"}, 5, "not closed"},
      {R"(RET WAIT "x)", {"Enter"}, 10, "not closed"},
      {R"(TAB PAUSE "x)", {"Tab"}, 11, "not closed"},
      {R"(WAIT "x" "y)", {"wait 'x' 5000 ms"}, 10, "not closed"},
      {R"(MOVE 3 4 "y)", {"Pointer to 3,4"}, 10, "not closed"},
      {R"(ESC "a"RET)", {"Esc"}, 8, "blank after"},
      {R"(F1 CLICK 3)", {"F1"}, 4, "CLICK needs"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.script);
    const pc::ParsedScript parsed = pc::parse_script(c.script);
    // A failed ASSERT leaves the whole test, so the rows after it are not tried; the trace above
    // names the script concerned.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->position.column, c.column);
    EXPECT_NE(parsed.error->message.find(c.message_part), std::string::npos)
        << parsed.error->message;
    std::vector<std::string> steps;
    for (const ScriptStep& step : parsed.steps) {
      steps.push_back(described(step));
    }
    EXPECT_EQ(steps, c.steps_before);
  }
}

}  // namespace
