/*
 * Drives the whole utility from a fresh start to each of its forms by scripted keys, then compares
 * the complete box on the screen with a picture held as text. A case carries a name, the keys, a
 * corner text to search for and the expected rows. One parameterized test body serves every case:
 * it builds its own machine, writes the same three cursor files, queues the keys, runs until they
 * are used up, finds the corner and checks the block from there. The cases share only constant
 * data, so they can run in any order or singly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mouse/utility_fixture.h"
#include "support/screen_block.h"

namespace {

using mouse_testing::BuiltInUtility;
using Picture = std::vector<std::string>;

// The sample arrow, "#" for a set cell.
const Picture arrow_cells = {
    "#...............", "##..............", "###.............", "####............",
    "#####...........", "######..........", "#######.........", "########........",
    "#########.......", "#####...........", "##.##...........", "#...##..........",
    "....##..........", ".....##.........", ".....##.........", "................",
};

// Turns the text picture into a grid and stores it as a cursor file on drive C, so the editor and
// hot spot pictures can be checked against the same sixteen rows. The name is passed on as it
// stands and must therefore bring its own .M extension.
void write_arrow(BuiltInUtility& run, const std::string& name) {
  qvmouse::CursorGrid grid;
  // Grid cells count from 1 while the strings count from 0, hence the subtraction of one below.
  // For example, row 10 reads arrow_cells[9], "#####...........", so columns 1 to 5 are set and 6
  // to 16 are clear; the editor case expects that row as five stars.
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      // Each of the 256 cells is assigned, clear ones too, so the result does not depend on what a
      // new grid holds. Every string must have 16 characters, since the index is not checked; any
      // character but "#" counts as clear.
      grid.cell(row, column) =
          arrow_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] ==
                  '#'
              ? 1
              : 0;
    }
  }
  // The two numbers are the hot spot's column and row, in that order. With both at 1 the hot spot
  // is the arrow's tip, and the HotSpot picture accordingly shows 1 under "Col".
  run.pc.drive_c.write(name, mouse_testing::record_bytes(grid, 1, 1));
}

struct LayoutCase {
  std::string name;
  // Key names stand bare and typed text stands in quotes, which is why the cases use raw strings.
  // TAB "ARROW" TAB "1" F10 goes on to the file name, types it, goes on to the display mode, picks
  // 1 (Text) and opens the editor. An empty script leaves the main form as it first appears.
  std::string keys;
  // A single corner character is enough where the form's box is the one to be found. The list case
  // gives its whole top edge, a corner, 18 dashes and the closing corner, which cannot match the
  // top edge of a 40-column form with its 38 dashes.
  std::string corner;  // the box's top left corner, as the screen shows it
  // One string per screen row, borders included, blanks significant. The line characters take
  // several bytes each in UTF-8, so a string's size() is not its width in columns. In the main
  // form "C:\\" is a single backslash on the screen, which makes that source line look one column
  // too wide.
  Picture box;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be reported as a dump of the struct's bytes instead
// of its name.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class FormLayout : public testing::TestWithParam<LayoutCase> {};

// Each form as README draws it, after the keys that lead to it from a fresh start in C:\ with
// three cursor files.
TEST_P(FormLayout, ShowsTheWholeBoxAsTheReadmeDrawsIt) {
  const LayoutCase& c = GetParam();
  BuiltInUtility run;
  // All three files hold the same arrow. The list case needs just their names, and the editor, hot
  // spot and save cases open ARROW alone. They must be on the drive before the run starts.
  for (const char* name : {"ARROW.M", "CROSS.M", "HAND.M"}) {
    write_arrow(run, name);
  }
  run.script_keys(c.keys);
  const mouse_testing::RunOutcome outcome = run.run();
  // The run is expected to end because the script ran out, with the utility still waiting on the
  // form under test. If it ended in another way, the screen would not be the one the picture
  // describes, so the test stops here.
  ASSERT_TRUE(outcome.exhausted) << outcome.message;
  const auto [top, left] = testing_support::find_on_screen(run.pc.machine.video, c.corner);
  // Places on the screen count from 1, and a top of 0 means that the corner was not found.
  // Stopping here keeps the comparison below from starting at a place that does not exist.
  ASSERT_NE(top, 0) << run.pc.screen_text();
  // The picture is laid over the screen from the corner just found, so a case fixes the box's
  // content and size but not where on the screen it stands.
  EXPECT_TRUE(testing_support::block_shows(run.pc.machine.video, top, left, c.box));
}

// The last argument names each instance after its case, giving for example
// Readme/FormLayout.ShowsTheWholeBoxAsTheReadmeDrawsIt/MainForm. GoogleTest requires such names to
// be unique and made of letters and digits, so a new case needs a name without blanks or hyphens.
// In the SaveForm keys, DOWN and UP move the hot spot's row and bring it back before RET goes on
// to the save form.
INSTANTIATE_TEST_SUITE_P(
    Readme, FormLayout,
    testing::Values(LayoutCase{"MainForm",
                               "",
                               "\u250c",
                               {
                                   "┌──────────────────────────────────────┐",
                                   "│         MOUSE CURSOR EDITOR          │",
                                   "├──────────────────────────────────────┤",
                                   "│                                      │",
                                   "│ Directory of the cursor files        │",
                                   "│ C:\\                                  │",
                                   "│                                      │",
                                   "│ Cursor file (name without .M)        │",
                                   "│         .M                           │",
                                   "│                                      │",
                                   "│ Display mode 3      (1 to 7)         │",
                                   "│  1 Text              5 320x200 16 col│",
                                   "│  2 Hercules 720x348  6 640x200 16 col│",
                                   "│  3 320x200 4 colours 7 640x350 16 col│",
                                   "│  4 640x200 2 colours                 │",
                                   "│                                      │",
                                   "├──────────────────────────────────────┤",
                                   "│ F1 list, F10 edit, Esc leave         │",
                                   "│ Enter/Tab next field, Shift-Tab back │",
                                   "└──────────────────────────────────────┘",
                               }},
                    LayoutCase{"EditorInTextMode",
                               R"(TAB "ARROW" TAB "1" F10)",
                               "\u250c",
                               {
                                   "┌──────────────────────────────────────┐",
                                   "│ Cursor shape          F1  all keys   │",
                                   "│  ├*                 Arrows  move     │",
                                   "│  ├**                Space   set/clear│",
                                   "│  ├***               F2 clear all     │",
                                   "│  ├****              F3 invert        │",
                                   "│  ├*****             F4 flip↔ F5 flip↕│",
                                   "│  ├******            F6 turn  F7 undo │",
                                   "│  ├*******           F8 redo          │",
                                   "│  ├********          F9 outline/shape │",
                                   "│  ├*********         Shift+arrow      │",
                                   "│  ├*****               shift one cell │",
                                   "│  ├** **             Enter   hot spot │",
                                   "│  ├*   **            Esc     main form│",
                                   "│  ├    **                             │",
                                   "│  ├     **                            │",
                                   "│  ├     **                            │",
                                   "│  ├                                   │",
                                   "│  └────────────────                   │",
                                   "│                                      │",
                                   "└──────────────────────────────────────┘",
                               }},
                    LayoutCase{"HotSpot",
                               R"(TAB "ARROW" TAB "1" F10 RET)",
                               "\u250c",
                               {
                                   "┌──────────────────────────────────────┐",
                                   "│ Hot spot           Col   F1  all keys│",
                                   "│  ├*···············   1  Up/Down  row │",
                                   "│  ├**··············      Left/Right   │",
                                   "│  ├***·············      or digits    │",
                                   "│  ├****············         column    │",
                                   "│  ├*****···········      Click  cell  │",
                                   "│  ├******··········                   │",
                                   "│  ├*******·········      Enter  save  │",
                                   "│  ├********········      Esc    back  │",
                                   "│  ├*********·······                   │",
                                   "│  ├*****···········      Point at the │",
                                   "│  ├**·**···········      active cell  │",
                                   "│  ├*···**··········                   │",
                                   "│  ├····**··········                   │",
                                   "│  ├·····**·········                   │",
                                   "│  ├·····**·········                   │",
                                   "│  ├················                   │",
                                   "│  └────────────────                   │",
                                   "│                                      │",
                                   "└──────────────────────────────────────┘",
                               }},
                    LayoutCase{"SaveForm",
                               R"(TAB "ARROW" TAB "1" F10 RET DOWN UP RET)",
                               "\u250c",
                               {
                                   "┌──────────────────────────────────────┐",
                                   "│ Save the cursor                      │",
                                   "├──────────────────────────────────────┤",
                                   "│                                      │",
                                   "│ File name ARROW   .M                 │",
                                   "│                                      │",
                                   "│                                      │",
                                   "│ Enter or F10 save   Esc do not save  │",
                                   "└──────────────────────────────────────┘",
                               }},
                    LayoutCase{"FileList",
                               "F1",
                               "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
                               "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510",
                               {
                                   "┌──────────────────┐",
                                   "│   Cursor files   │",
                                   "├──────────────────┤",
                                   "│     ARROW        │",
                                   "│     CROSS        │",
                                   "│     HAND         │",
                                   "│                  │",
                                   "│                  │",
                                   "│                  │",
                                   "│                  │",
                                   "│                  │",
                                   "│                  │",
                                   "│                  │",
                                   "├──────────────────┤",
                                   "│ Enter  choose    │",
                                   "│ Esc    cancel    │",
                                   "│ PgUp/PgDn page   │",
                                   "└──────────────────┘",
                               }}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
