/*
 * Checks the table that ties a key to its script token, its description in messages and its
 * display-manager name. Two tests walk the table itself, one for lookups that lead back to the
 * same row and one for duplicates. Another walks the KeyName values to find keys without a row,
 * and the last compares the table with a literal list, so that a renamed spelling fails even when
 * the table still agrees with itself.
 */
#include "pc/key_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "pc/headless/script_parser.h"

namespace {

using pc::Key;
using pc::KeyName;
using pc::KeySpelling;

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char can hold.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return result;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

// Takes each row through the lookups in both directions and through the script parser, so a row
// that one of them misses or resolves to another key is named by its token in the trace.
TEST(KeyTable, EverySpellingOfARowLeadsBackToItsKey) {
  for (const KeySpelling& row : pc::key_spellings()) {
    SCOPED_TRACE(std::string(row.script_token));
    EXPECT_EQ(pc::describe_key(row.key), row.description);
    // Compares addresses, not contents: the lookup has to return the row inside the table that
    // key_spellings() exposes, not a copy.
    EXPECT_EQ(pc::spelling_of(row.key), &row);
    EXPECT_EQ(pc::key_of_script_token(row.script_token), row.key);
    EXPECT_EQ(pc::key_of_script_token(lower(row.script_token)), row.key) << "tokens in any case";
    const pc::ParsedScript parsed = pc::parse_script(lower(row.script_token));
    // The message dereferences the error only when the assertion fails, which is exactly when
    // there is one.
    ASSERT_FALSE(parsed.error) << pc::describe_error(*parsed.error);
    ASSERT_EQ(parsed.steps.size(), 1U);
    EXPECT_EQ(parsed.steps[0].key, row.key);
    EXPECT_EQ(pc::display_name_of(row.key.name), row.display_name);
    // A row may lack a display-manager name, as Home does, and then there is nothing to look up.
    if (!row.display_name.empty()) {
      EXPECT_EQ(pc::key_of_display_name(row.display_name), row.key.name);
      EXPECT_EQ(upper(row.display_name), row.display_name);
      // Works only while each display name holds a letter; a name of digits alone would be
      // unchanged by lower() and still be found.
      EXPECT_EQ(pc::key_of_display_name(lower(row.display_name)), std::nullopt)
          << "display-manager names are upper case";
    }
  }
}

TEST(KeyTable, NoTwoRowsShareAKeyOrASpelling) {
  // Name and code together identify a key, so rows may share a KeyName when their codes differ, as
  // characters do.
  std::set<std::pair<KeyName, std::uint8_t>> keys;
  std::set<std::string> descriptions;
  // The script's own words: a key named like one of them could never be typed.
  std::set<std::string> tokens = {"WAIT", "PAUSE", "CLICK", "PRESS", "DRAG", "RELEASE", "MOVE"};
  std::set<std::string> display_names;
  for (const KeySpelling& row : pc::key_spellings()) {
    SCOPED_TRACE(std::string(row.script_token));
    EXPECT_TRUE(keys.emplace(row.key.name, row.key.code).second);
    EXPECT_TRUE(descriptions.emplace(row.description).second);
    // Tokens are compared in upper case because the lookup ignores case: two that differ only in
    // case would clash.
    EXPECT_TRUE(tokens.emplace(upper(row.script_token)).second);
    EXPECT_FALSE(row.script_token.empty());
    if (!row.display_name.empty()) {
      EXPECT_TRUE(display_names.emplace(row.display_name).second);
    }
  }
}

TEST(KeyTable, EveryNamedKeyHasARowAndTheKeysWithRulesHaveNone) {
  // Covers the values from 0 to last_key_name, so a key added beyond that constant would go
  // unchecked.
  for (int value = 0; value <= static_cast<int>(pc::last_key_name); ++value) {
    const auto name = static_cast<KeyName>(value);
    const Key key = Key::of(name);
    SCOPED_TRACE(pc::describe_key(key));
    // These keys carry a character, a position or a button, so their text is put together from
    // that data instead of being read from a row.
    const bool has_rule = name == KeyName::character || name == KeyName::mouse_click ||
                          name == KeyName::mouse_move || name == KeyName::alt ||
                          name == KeyName::ctrl || name == KeyName::mouse_release;
    EXPECT_EQ(pc::spelling_of(key) == nullptr, has_rule);
  }
  // Space is the exception among characters: it has a row, found only when the key carries its
  // code, while 'a' has none and is described by its own character.
  EXPECT_EQ(pc::spelling_of(Key::character(' '))->script_token, "SPACE");
  EXPECT_EQ(pc::spelling_of(Key::character('a')), nullptr);
  EXPECT_EQ(pc::describe_key(Key::character('a')), "'a'");
  EXPECT_EQ(pc::describe_key(Key::click(3, 7)), "Click at 3,7");
  EXPECT_EQ(pc::describe_key(Key::move(3, 7)), "Pointer to 3,7");
  EXPECT_EQ(pc::describe_key(Key::move_to_pixel(3, 7, 50, 20)), "Pointer to 3,7 (pixel 50,20)");
  EXPECT_EQ(pc::describe_key(Key::with_alt('x')), "Alt+x");
  EXPECT_EQ(pc::describe_key(Key::with_ctrl('W')), "Ctrl-W");
  EXPECT_EQ(pc::describe_key(Key::click(3, 7, pc::right_button)), "Right click at 3,7");
  // A move with a button held is described as a drag; the same move without one is "Pointer to".
  EXPECT_EQ(pc::describe_key(Key::move(3, 7, pc::left_button)), "Drag to 3,7");
  EXPECT_EQ(pc::describe_key(Key::release(3, 7, pc::left_button)), "Release at 3,7");
  EXPECT_EQ(pc::key_of_script_token("c-w"), Key::with_ctrl('W'));
  // Near misses of the form C- and one letter: no letter, a digit, two letters, another prefix,
  // and a byte outside ASCII.
  for (const std::string_view not_ctrl : {"C-", "C-1", "C-AB", "X-A", "C-\xc3"}) {
    EXPECT_EQ(pc::key_of_script_token(not_ctrl), std::nullopt) << not_ctrl;
  }
}

// One key with its script token, its text in messages and its display-manager name, which is empty
// for a key that has none.
struct Spellings {
  KeyName name;
  std::string token;
  std::string described;
  std::string display;
};

// What users type, read in messages and find in forms' exit maps: these never change.
TEST(KeyTable, KeysKeepTheirNamesInScriptsMessagesAndTheDisplayManager) {
  const std::vector<Spellings> cases = {
      {KeyName::escape, "ESC", "Esc", "ESC"},
      {KeyName::enter, "RET", "Enter", "RET"},
      {KeyName::tab, "TAB", "Tab", "TAB"},
      {KeyName::back_tab, "S-TAB", "Shift-Tab", "BAT"},
      {KeyName::up, "UP", "Up", "UPA"},
      {KeyName::down, "DOWN", "Down", "DNA"},
      {KeyName::right, "RIGHT", "Right", "RIA"},
      {KeyName::left, "LEFT", "Left", "LEA"},
      {KeyName::f1, "F1", "F1", "FK1"},
      {KeyName::f2, "F2", "F2", "FK2"},
      {KeyName::f3, "F3", "F3", "FK3"},
      {KeyName::f4, "F4", "F4", "FK4"},
      {KeyName::f5, "F5", "F5", "FK5"},
      {KeyName::f6, "F6", "F6", "FK6"},
      {KeyName::f7, "F7", "F7", "FK7"},
      {KeyName::f8, "F8", "F8", "FK8"},
      {KeyName::f9, "F9", "F9", "FK9"},
      {KeyName::f10, "F10", "F10", "FK0"},
      {KeyName::page_up, "PGUP", "PgUp", "PGU"},
      {KeyName::page_down, "PGDN", "PgDn", "PGD"},
      {KeyName::home, "HOME", "Home", ""},
      {KeyName::end, "END", "End", ""},
      {KeyName::insert, "INS", "Insert", ""},
      {KeyName::del, "DEL", "Delete", ""},
      {KeyName::backspace, "BS", "Backspace", ""},
      {KeyName::shift_up, "S-UP", "Shift-Up", "SUA"},
      {KeyName::shift_down, "S-DOWN", "Shift-Down", "SDA"},
      {KeyName::shift_right, "S-RIGHT", "Shift-Right", "SRA"},
      {KeyName::shift_left, "S-LEFT", "Shift-Left", "SLA"},
      {KeyName::close, "CLOSE", "Close", "CLO"},
  };
  for (const Spellings& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(pc::key_of_script_token(c.token), Key::of(c.name));
    EXPECT_EQ(pc::describe_key(Key::of(c.name)), c.described);
    EXPECT_EQ(pc::display_name_of(c.name), c.display);
  }
  // Script tokens and display names are separate sets: Shift-Tab is S-TAB in a script and BAT in
  // the display manager, and neither lookup takes the other's word.
  EXPECT_EQ(pc::key_of_script_token("BAT"), std::nullopt) << "the display manager's name only";
  EXPECT_EQ(pc::key_of_display_name("S-TAB"), std::nullopt) << "the script's name only";
  EXPECT_EQ(pc::key_of_display_name("XXX"), std::nullopt) << "an exit, not a key";
  EXPECT_EQ(pc::key_of_display_name(""), std::nullopt);
  EXPECT_EQ(pc::key_of_script_token(""), std::nullopt);
}

}  // namespace
