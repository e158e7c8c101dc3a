/*
 * Turns X keysyms into PC keys by direct calls, with no X server, in two tables. The first gives a
 * keysym with its modifiers to input_of_keysym, which answers for named keys and for letters with
 * Ctrl or Alt. The second gives a bare keysym to key_of_keysym, which answers for characters. They
 * complement each other: XK_a gives nothing in the first and 'a' in the second, and XK_Return the
 * reverse.
 */
#include "pc/window/x11_keys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using pc::Key;
using pc::KeyName;
using pc::window::KeyModifiers;
using pc::window::WindowInput;
using pc::window::WindowInputKind;

// The modifier sets used by the table. Designated initializers must follow the order of
// declaration, so a combined set names shift, then ctrl, then alt.
constexpr KeyModifiers none{};
constexpr KeyModifiers shift{.shift = true};
constexpr KeyModifiers ctrl{.ctrl = true};
constexpr KeyModifiers alt{.alt = true};

// One keysym with the modifiers held and the input it must become; {} as the expected input means
// the press gives the program nothing by this route.
struct KeysymCase {
  std::string name;
  unsigned long keysym = XK_VoidSymbol;
  KeyModifiers modifiers;
  WindowInput expected;
};

void PrintTo(const KeysymCase& c, std::ostream* out) {
  *out << c.name;
}

WindowInput pc_key(KeyName name) {
  return {WindowInputKind::key, Key::of(name)};
}

class X11Key : public testing::TestWithParam<KeysymCase> {};

// The same PC keys as in an SDL window and on the terminal; Alt with a letter is a key of its own
// (X sends no text for it to stand beside).
TEST_P(X11Key, IsTheTerminalsPcKey) {
  const KeysymCase& c = GetParam();
  // The modifiers are passed beside the keysym, so a row may pair an unshifted keysym such as XK_x
  // with Shift.
  EXPECT_EQ(pc::window::input_of_keysym(c.keysym, c.modifiers), c.expected);
}

// Several keysyms can stand for one PC key, and each needs its own row. Shift+Tab may arrive as
// XK_Tab with Shift or as XK_ISO_Left_Tab, and the keypad's arrows have keysyms of their own while
// Num Lock is off. XK_Next and XK_Prior are X's names for Page Down and Page Up. In AltShiftX the
// keysym stays XK_x, so the capital in the result comes from the Shift flag alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, X11Key,
    testing::Values(
        KeysymCase{"Escape", XK_Escape, none, pc_key(KeyName::escape)},
        KeysymCase{"Enter", XK_Return, none, pc_key(KeyName::enter)},
        KeysymCase{"KeypadEnter", XK_KP_Enter, none, pc_key(KeyName::enter)},
        KeysymCase{"Tab", XK_Tab, none, pc_key(KeyName::tab)},
        KeysymCase{"ShiftTab", XK_Tab, shift, pc_key(KeyName::back_tab)},
        KeysymCase{"IsoLeftTab", XK_ISO_Left_Tab, shift, pc_key(KeyName::back_tab)},
        KeysymCase{"F1", XK_F1, none, pc_key(KeyName::f1)},
        KeysymCase{"F10", XK_F10, none, pc_key(KeyName::f10)},
        KeysymCase{"ShiftF5", XK_F5, shift, pc_key(KeyName::f5)},
        KeysymCase{"Up", XK_Up, none, pc_key(KeyName::up)},
        KeysymCase{"ShiftUp", XK_Up, shift, pc_key(KeyName::shift_up)},
        KeysymCase{"ShiftLeft", XK_Left, shift, pc_key(KeyName::shift_left)},
        KeysymCase{"KeypadDownWithoutNumLock", XK_KP_Down, none, pc_key(KeyName::down)},
        KeysymCase{"PageDown", XK_Next, none, pc_key(KeyName::page_down)},
        KeysymCase{"KeypadPageUp", XK_KP_Prior, none, pc_key(KeyName::page_up)},
        KeysymCase{"Home", XK_Home, none, pc_key(KeyName::home)},
        KeysymCase{"End", XK_End, none, pc_key(KeyName::end)},
        KeysymCase{"Insert", XK_Insert, none, pc_key(KeyName::insert)},
        KeysymCase{"Delete", XK_Delete, none, pc_key(KeyName::del)},
        KeysymCase{"Backspace", XK_BackSpace, none, pc_key(KeyName::backspace)},
        KeysymCase{"CtrlCInterrupts", XK_c, ctrl, {WindowInputKind::interrupt, {}}},
        KeysymCase{"F12TakesAScreenshot", XK_F12, none, {WindowInputKind::screenshot, {}}},
        KeysymCase{"AltX", XK_x, alt, {WindowInputKind::key, Key::with_alt('x')}},
        KeysymCase{"AltShiftX",
                   XK_x,
                   KeyModifiers{.shift = true, .alt = true},
                   {WindowInputKind::key, Key::with_alt('X')}},
        KeysymCase{"CtrlD", XK_d, ctrl, {WindowInputKind::key, Key::with_ctrl('D')}},
        KeysymCase{"CtrlShiftW",
                   XK_w,
                   KeyModifiers{.shift = true, .ctrl = true},
                   {WindowInputKind::key, Key::with_ctrl('W')}},
        KeysymCase{"CtrlAltLetterMeansNothing", XK_e, KeyModifiers{.ctrl = true, .alt = true}, {}},
        KeysymCase{"PlainLetterComesAsText", XK_a, none, {}},
        KeysymCase{"ShiftedLetterComesAsText", XK_a, shift, {}},
        KeysymCase{"F11MeansNothing", XK_F11, none, {}},
        KeysymCase{"ShiftAloneMeansNothing", XK_Shift_L, shift, {}}),
    [](const testing::TestParamInfo<KeysymCase>& info) { return info.param.name; });

// The keyboard layout's characters: Latin-1 keysyms, Unicode keysyms and the keypad's digits,
// as code page 437 has them; what it lacks, and control characters, type nothing.
TEST(X11Text, CharactersOfTheCodePageArriveAsTheirCode) {
  struct Case {
    unsigned long keysym = 0;
    std::optional<Key> expected;
  };
  // A Latin-1 keysym equals its code point, so ü is 0xFC and becomes 0x81 in the code page. Other
  // characters may come as 0x01000000 plus the code point: 0x010003B1 is U+03B1, α, which becomes
  // 0xE0. XK_Return and XK_Shift_L are keys without a character and must give no text, or Enter
  // would count both as a key and as a character.
  const Case cases[] = {
      {XK_a, Key::character('a')},
      {XK_A, Key::character('A')},
      {XK_space, Key::character(' ')},
      {XK_backslash, Key::character('\\')},
      {XK_asciitilde, Key::character('~')},
      {XK_KP_7, Key::character('7')},
      {XK_udiaeresis, Key::character(0x81)},  // ü
      {XK_sterling, Key::character(0x9C)},    // £
      {0x010003B1, Key::character(0xE0)},     // α as a Unicode keysym
      {0x01002502, Key::character(0xB3)},     // │
      {0x010020AC, std::nullopt},             // € is not in the code page
      {XK_Return, std::nullopt},
      {XK_Shift_L, std::nullopt},
      {0x01000007, std::nullopt},  // a control character
  };
  for (const Case& c : cases) {
    // Hexadecimal makes a failing keysym easy to find among the Unicode rows above.
    EXPECT_EQ(pc::window::key_of_keysym(c.keysym), c.expected) << std::hex << c.keysym;
  }
}

}  // namespace
