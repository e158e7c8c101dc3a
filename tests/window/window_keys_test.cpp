/*
 * Turns SDL key presses and typed text into PC keys by direct calls, with no window or event
 * queue, and compares the results with what the program should receive. A press gives a named key,
 * an Alt or Ctrl letter, an interrupt or a screenshot. A plain letter's press gives nothing,
 * because its character comes separately as text. The last test runs the keycodes under ten
 * modifier sets, collects the key table rows they reach, then walks the table for rows left out.
 */
#include "pc/window/window_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pc/key_table.h"
#include "window_session.h"

namespace {

using pc::Key;
using pc::KeyName;
using pc::window::WindowInput;
using pc::window::WindowInputKind;

// One key press and the input it must become. An expected value left as {} stands for a press that
// gives the program nothing. The name becomes part of the test's name, so it must be unique in the
// table and hold only letters, digits or underscores.
struct KeyCase {
  std::string name;
  SDL_Keycode key = SDLK_UNKNOWN;
  std::uint16_t modifiers = KMOD_NONE;
  WindowInput expected;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the type. Without it
// a failing case would be shown as the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

// Fits only inputs of kind key; rows for Alt letters, the interrupt and the screenshot spell out
// their kind themselves.
WindowInput pc_key(KeyName name) {
  return {WindowInputKind::key, Key::of(name)};
}

class WindowKey : public testing::TestWithParam<KeyCase> {};

TEST_P(WindowKey, IsTheTerminalsPcKey) {
  const KeyCase& c = GetParam();
  // Kind and key are compared together, so the right key under the wrong kind fails too.
  EXPECT_EQ(pc::window::input_of_key(c.key, c.modifiers), c.expected);
}

// Some neighbouring rows differ in one point on purpose. Shift changes Up into shift_up but leaves
// F5 as it is. Alt keeps the letter's case (x or X), while Ctrl gives a capital with or without
// Shift. Left Alt makes an Alt key, but right Alt is AltGr, which types characters on many
// layouts, so its press must give nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKey,
    testing::Values(
        KeyCase{"Escape", SDLK_ESCAPE, KMOD_NONE, pc_key(KeyName::escape)},
        KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, pc_key(KeyName::enter)},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, pc_key(KeyName::enter)},
        KeyCase{"Tab", SDLK_TAB, KMOD_NONE, pc_key(KeyName::tab)},
        KeyCase{"ShiftTab", SDLK_TAB, KMOD_LSHIFT, pc_key(KeyName::back_tab)},
        KeyCase{"F1", SDLK_F1, KMOD_NONE, pc_key(KeyName::f1)},
        KeyCase{"F10", SDLK_F10, KMOD_NONE, pc_key(KeyName::f10)},
        KeyCase{"ShiftF5", SDLK_F5, KMOD_RSHIFT, pc_key(KeyName::f5)},
        KeyCase{"Up", SDLK_UP, KMOD_NONE, pc_key(KeyName::up)},
        KeyCase{"Left", SDLK_LEFT, KMOD_NONE, pc_key(KeyName::left)},
        KeyCase{"PageDown", SDLK_PAGEDOWN, KMOD_NONE, pc_key(KeyName::page_down)},
        KeyCase{"Home", SDLK_HOME, KMOD_NONE, pc_key(KeyName::home)},
        KeyCase{"End", SDLK_END, KMOD_NONE, pc_key(KeyName::end)},
        KeyCase{"Delete", SDLK_DELETE, KMOD_NONE, pc_key(KeyName::del)},
        KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, pc_key(KeyName::backspace)},
        KeyCase{"CtrlCInterrupts", SDLK_c, KMOD_LCTRL, {WindowInputKind::interrupt, {}}},
        KeyCase{"F12TakesAScreenshot", SDLK_F12, KMOD_NONE, {WindowInputKind::screenshot, {}}},
        KeyCase{"AltX", SDLK_x, KMOD_LALT, {WindowInputKind::alt_key, Key::with_alt('x')}},
        KeyCase{"AltShiftX",
                SDLK_x,
                KMOD_LALT | KMOD_LSHIFT,
                {WindowInputKind::alt_key, Key::with_alt('X')}},
        KeyCase{"AltGrQTypesItsCharacterAsText", SDLK_q, KMOD_RALT, {}},
        KeyCase{"CtrlD", SDLK_d, KMOD_LCTRL, {WindowInputKind::key, Key::with_ctrl('D')}},
        KeyCase{"CtrlShiftW",
                SDLK_w,
                KMOD_RCTRL | KMOD_LSHIFT,
                {WindowInputKind::key, Key::with_ctrl('W')}},
        KeyCase{"CtrlAltLetterMeansNothing", SDLK_e, KMOD_LCTRL | KMOD_LALT, {}},
        KeyCase{"ShiftUp", SDLK_UP, KMOD_LSHIFT, pc_key(KeyName::shift_up)},
        KeyCase{"ShiftLeft", SDLK_LEFT, KMOD_RSHIFT, pc_key(KeyName::shift_left)},
        KeyCase{"PlainLetterComesAsText", SDLK_a, KMOD_NONE, {}},
        KeyCase{"F11MeansNothing", SDLK_F11, KMOD_NONE, {}},
        KeyCase{"ShiftAloneMeansNothing", SDLK_LSHIFT, KMOD_LSHIFT, {}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(WindowText, CharactersOfTheCodePageArriveAsTheirCode) {
  struct Case {
    std::string utf8;
    std::optional<Key> expected;
  };
  // The bytes are UTF-8: C3 A9 holds 3 * 64 + 41 = 233, the code point of é, which is 130 in code
  // page 437. A character outside the page, a broken sequence and an empty text all give no key.
  for (const Case& c : {Case{"a", Key::character('a')}, Case{"~", Key::character('~')},
                        Case{"\xc3\xa9", Key::character(130)},      // é
                        Case{"\xe2\x94\x9c", Key::character(195)},  // ├
                        Case{"\xe2\x82\xac", std::nullopt},         // € is not in the page
                        Case{"\xe2\x94", std::nullopt},             // cut short
                        Case{"\x80", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(pc::window::key_of_text(c.utf8), c.expected) << c.utf8.size() << " bytes";
  }
}

// Many keys of the window system make one PC key; all of them are keys of the key table, and
// every key of the table can be typed in the window (the blank as text).
TEST(WindowKeys, AreKeysOfTheTableAndEveryKeyOfTheTableCanBeTyped) {
  // Rows are remembered by address, so spelling_of must return pointers into the very table that
  // key_spellings walks below. The blank is put in first because the loops try key presses only,
  // and it arrives as text.
  std::set<const pc::KeySpelling*> typed = {pc::spelling_of(*pc::window::key_of_text(" "))};
  // SDL reports Num Lock and Caps Lock in the same bits as Shift, Ctrl and Alt, so a lock left on
  // is tried as well.
  const std::vector<int> modifier_sets = {KMOD_NONE,
                                          KMOD_LSHIFT,
                                          KMOD_RSHIFT,
                                          KMOD_LCTRL,
                                          KMOD_LALT,
                                          KMOD_RALT,
                                          KMOD_LSHIFT | KMOD_LALT,
                                          KMOD_LCTRL | KMOD_LSHIFT,
                                          KMOD_NUM,
                                          KMOD_CAPS};
  for (const int modifier_set : modifier_sets) {
    const auto modifiers = static_cast<std::uint16_t>(modifier_set);
    // The list names some keys twice, which does no harm as the rows go into a set. Letters come
    // from its ASCII part, since SDLK_a is the character code itself.
    for (const SDL_Keycode keycode : window_testing::all_keycodes()) {
      const WindowInput input = pc::window::input_of_key(keycode, modifiers);
      // Alt letters are not looked up in the table and add no row to the set.
      if (input.kind == WindowInputKind::alt_key) {
        EXPECT_EQ(input.key.name, KeyName::alt);
      } else if (input.kind == WindowInputKind::key && input.key.name == KeyName::ctrl) {
        // Ctrl letters are checked by arithmetic instead of by the table: for d, 100 - 97 + 65 =
        // 68, which is 'D'. Ctrl+C does not come here, as its kind is interrupt.
        EXPECT_TRUE(keycode >= SDLK_a && keycode <= SDLK_z) << SDL_GetKeyName(keycode);
        EXPECT_EQ(input.key.code, keycode - SDLK_a + 'A');
      } else if (input.kind == WindowInputKind::key) {
        const pc::KeySpelling* row = pc::spelling_of(input.key);
        EXPECT_NE(row, nullptr) << SDL_GetKeyName(keycode) << " with modifiers " << modifiers;
        typed.insert(row);
      }
    }
  }
  // EXPECT_NE lets the test go on, so a failed lookup has put a null pointer in the set.
  typed.erase(nullptr);
  // The row must be taken by reference: a copy would have another address and never be found in
  // the set.
  for (const pc::KeySpelling& row : pc::key_spellings()) {
    if (row.key.name == KeyName::close) {
      continue;  // the window's close button, no key
    }
    EXPECT_TRUE(typed.contains(&row)) << "no key of the window types " << row.description;
  }
}

}  // namespace
