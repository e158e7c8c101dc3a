/*
 * Checks a table of keys against their three-letter names in both directions: a key that has a
 * name must give it and be found by it, and a key without one must give an empty string.
 */
#include "display/key_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::KeyName;

struct DisplayNameCase {
  KeyName name;
  std::string display;
};

TEST(DisplayKeyNames, EveryExitKeyHasItsThreeLetterNameAndOthersNone) {
  const std::vector<DisplayNameCase> cases = {
      {KeyName::escape, "ESC"},     {KeyName::enter, "RET"},
      {KeyName::tab, "TAB"},        {KeyName::back_tab, "BAT"},
      {KeyName::up, "UPA"},         {KeyName::down, "DNA"},
      {KeyName::right, "RIA"},      {KeyName::left, "LEA"},
      {KeyName::f1, "FK1"},         {KeyName::f5, "FK5"},
      {KeyName::f9, "FK9"},         {KeyName::f10, "FK0"},
      {KeyName::page_up, "PGU"},    {KeyName::page_down, "PGD"},
      {KeyName::home, ""},          {KeyName::end, ""},
      {KeyName::insert, ""},        {KeyName::del, ""},
      {KeyName::backspace, ""},     {KeyName::shift_up, "SUA"},
      {KeyName::shift_down, "SDA"}, {KeyName::shift_right, "SRA"},
      {KeyName::shift_left, "SLA"}, {KeyName::character, ""},
      {KeyName::mouse_click, ""},
  };
  for (const DisplayNameCase& c : cases) {
    SCOPED_TRACE(pc::describe_key(pc::Key::of(c.name)));
    EXPECT_EQ(display::display_key_name(c.name), c.display);
    // Several keys share the empty string, so it cannot lead back to a single key. The reverse
    // look-up is tried only for real names: FK0, for instance, must give f10.
    if (!c.display.empty()) {
      EXPECT_EQ(display::key_named(c.display), c.name);
    }
  }
  EXPECT_EQ(display::key_named("XXX"), std::nullopt);
  EXPECT_EQ(display::key_named("esc"), std::nullopt) << "names are upper case";
}

}  // namespace
