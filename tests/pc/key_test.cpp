/*
 * Checks the parser for key scripts in which plain characters stand for themselves and special
 * keys are written in braces. A parse returns the keys read and an error text, which is empty on
 * success. The tests cover the named keys, a script that mixes the kinds of step, and malformed
 * scripts, where the keys before the fault are still returned.
 */
#include "pc/key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/key_script.h"

namespace {

using pc::Key;
using pc::KeyName;

struct NamedKey {
  std::string script;
  KeyName name;
  std::string described;
};

TEST(Keys, ScriptNamesAndDescriptionsAgree) {
  // Shift-Tab is written {BAT} in this notation, unlike the S-TAB token that key_of_script_token
  // takes.
  const std::vector<NamedKey> cases = {
      {"{ESC}", KeyName::escape, "Esc"},
      {"{RET}", KeyName::enter, "Enter"},
      {"{TAB}", KeyName::tab, "Tab"},
      {"{BAT}", KeyName::back_tab, "Shift-Tab"},
      {"{UP}", KeyName::up, "Up"},
      {"{DOWN}", KeyName::down, "Down"},
      {"{RIGHT}", KeyName::right, "Right"},
      {"{LEFT}", KeyName::left, "Left"},
      {"{F1}", KeyName::f1, "F1"},
      {"{F5}", KeyName::f5, "F5"},
      {"{F9}", KeyName::f9, "F9"},
      {"{F10}", KeyName::f10, "F10"},
      {"{PGUP}", KeyName::page_up, "PgUp"},
      {"{PGDN}", KeyName::page_down, "PgDn"},
      {"{HOME}", KeyName::home, "Home"},
      {"{END}", KeyName::end, "End"},
      {"{INS}", KeyName::insert, "Insert"},
      {"{DEL}", KeyName::del, "Delete"},
      {"{BS}", KeyName::backspace, "Backspace"},
  };
  for (const NamedKey& c : cases) {
    SCOPED_TRACE(c.script);
    const pc::KeyScript parsed = pc::parse_key_script(c.script);
    EXPECT_EQ(parsed.error, "");
    // Stops here on a wrong count, since the next lines read keys[0].
    ASSERT_EQ(parsed.keys.size(), 1U);
    EXPECT_EQ(parsed.keys[0], Key::of(c.name));
    EXPECT_EQ(pc::describe_key(parsed.keys[0]), c.described);
  }
}

TEST(Keys, ScriptMixesCharactersNamesBracesClicksAndMoves) {
  // A doubled opening brace gives one brace character, while a closing brace outside a name stands
  // for itself. The byte 0x82 becomes a single character key. MOVE takes two numbers for a cell,
  // or four to add a pixel position, so {MOVE 1 2 30 40} is cell 1,2 at pixel 30,40.
  const pc::KeyScript parsed =
      pc::parse_key_script("a,{{b}{RET}{CLICK 12 34} \x82{MOVE 3 4}{MOVE 1 2 30 40}");
  const std::vector<Key> expected = {
      Key::character('a'),
      Key::character(','),
      Key::character('{'),
      Key::character('b'),
      Key::character('}'),
      Key::of(KeyName::enter),
      Key::click(12, 34),
      Key::character(' '),
      Key::character(0x82),
      Key::move(3, 4),
      Key::move_to_pixel(1, 2, 30, 40),
  };
  EXPECT_EQ(parsed.keys, expected);
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(pc::parse_key_script("").keys.empty());
  EXPECT_EQ(pc::describe_key(Key::character('a')), "'a'");
  EXPECT_EQ(pc::describe_key(Key::click(3, 7)), "Click at 3,7");
  EXPECT_EQ(pc::describe_key(Key::move(3, 7)), "Pointer to 3,7");
  EXPECT_EQ(pc::describe_key(Key::move_to_pixel(3, 7, 50, 20)), "Pointer to 3,7 (pixel 50,20)");
  EXPECT_EQ(pc::describe_key(Key::with_alt('x')), "Alt+x");
}

// A script with a fault, the number of keys read before it and the exact error text.
struct BadScript {
  std::string script;
  std::size_t keys_before;
  std::string reason;
};

TEST(Keys, AMalformedScriptKeepsTheKeysBeforeTheFaultAndSaysWhy) {
  // Names are case-sensitive here: {RET}{ret} yields one key and then an error. CLICK rejects a
  // third number as trailing text, while MOVE gives one message for any count other than two or
  // four.
  const std::vector<BadScript> cases = {
      {"ab{ENTER}", 2, "unknown key name {ENTER}"},
      {"{RET", 0, "a brace is not closed (write {{ for a brace)"},
      {"x{CLICK 3}", 1, "{CLICK row column} needs two numbers"},
      {"{CLICK 3 4 5}", 0, "{CLICK row column} has text after the numbers"},
      {"{RET}{ret}", 1, "unknown key name {ret}"},
      {"{MOVE 3}", 0, "{MOVE row column} or {MOVE row column x y} needs two or four numbers"},
      {"a{MOVE 3 4 x}", 1, "{MOVE row column} or {MOVE row column x y} needs two or four numbers"},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.script);
    const pc::KeyScript parsed = pc::parse_key_script(c.script);
    EXPECT_EQ(parsed.keys.size(), c.keys_before);
    EXPECT_EQ(parsed.error, c.reason);
  }
}

}  // namespace
