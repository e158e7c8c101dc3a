#include "pc/key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::Key;
using pc::KeyName;

struct NamedKey {
  std::string script;
  KeyName name;
  std::string display;
  std::string described;
};

TEST(Keys, ScriptNamesDisplayNamesAndDescriptionsAgree) {
  const std::vector<NamedKey> cases = {
      {"{ESC}", KeyName::escape, "ESC", "Esc"},
      {"{RET}", KeyName::enter, "RET", "Enter"},
      {"{TAB}", KeyName::tab, "TAB", "Tab"},
      {"{BAT}", KeyName::back_tab, "BAT", "Shift-Tab"},
      {"{UP}", KeyName::up, "UPA", "Up"},
      {"{DOWN}", KeyName::down, "DNA", "Down"},
      {"{RIGHT}", KeyName::right, "RIA", "Right"},
      {"{LEFT}", KeyName::left, "LEA", "Left"},
      {"{F1}", KeyName::f1, "FK1", "F1"},
      {"{F5}", KeyName::f5, "FK5", "F5"},
      {"{F9}", KeyName::f9, "FK9", "F9"},
      {"{F10}", KeyName::f10, "FK0", "F10"},
      {"{PGUP}", KeyName::page_up, "PGU", "PgUp"},
      {"{PGDN}", KeyName::page_down, "PGD", "PgDn"},
      {"{HOME}", KeyName::home, "", "Home"},
      {"{END}", KeyName::end, "", "End"},
      {"{INS}", KeyName::insert, "", "Insert"},
      {"{DEL}", KeyName::del, "", "Delete"},
      {"{BS}", KeyName::backspace, "", "Backspace"},
  };
  for (const NamedKey& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<Key> keys = pc::parse_key_script(c.script);
    ASSERT_EQ(keys.size(), 1U);
    EXPECT_EQ(keys[0], Key::of(c.name));
    EXPECT_EQ(pc::display_key_name(c.name), c.display);
    EXPECT_EQ(pc::describe_key(keys[0]), c.described);
  }
  EXPECT_EQ(pc::display_key_name(KeyName::character), "");
  EXPECT_EQ(pc::display_key_name(KeyName::mouse_click), "");
}

TEST(Keys, ScriptMixesCharactersNamesBracesAndClicks) {
  const std::vector<Key> keys = pc::parse_key_script("a,{{b}{RET}{CLICK 12 34} \x82");
  const std::vector<Key> expected = {
      Key::character('a'), Key::character(','), Key::character('{'),
      Key::character('b'), Key::character('}'), Key::of(KeyName::enter),
      Key::click(12, 34),  Key::character(' '), Key::character(0x82),
  };
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(pc::parse_key_script("").empty());
  EXPECT_EQ(pc::describe_key(Key::character('a')), "'a'");
  EXPECT_EQ(pc::describe_key(Key::click(3, 7)), "Click at 3,7");
}

using KeysDeathTest = ::testing::Test;

TEST(KeysDeathTest, AMalformedScriptStopsTheTestWithItsReason) {
  EXPECT_DEATH(pc::parse_key_script("ab{ENTER}"), "unknown key name");
  EXPECT_DEATH(pc::parse_key_script("{RET"), "not closed");
  EXPECT_DEATH(pc::parse_key_script("{CLICK 3}"), "two numbers");
  EXPECT_DEATH(pc::parse_key_script("{CLICK 3 4 5}"), "after the numbers");
  EXPECT_DEATH(pc::parse_key_script("{ret}"), "unknown key name");
}

}  // namespace
