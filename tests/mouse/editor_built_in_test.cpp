// A cursor made from start to end the way a user makes it: the whole program with the built-in
// display manager and its form library, driven by typed keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

// The record of a cursor with one set cell at row 1, column 1 and the hot spot on it.
std::vector<std::uint8_t> top_left_cursor() {
  std::vector<std::uint8_t> record(68, 0x00);
  std::fill(record.begin() + 4, record.begin() + 36, std::uint8_t{0xFF});
  record.at(5) = 0x3F;   // screen mask row 1: 3FFF
  record.at(7) = 0x7F;   // screen mask row 2: 7FFF
  record.at(37) = 0x80;  // cursor mask row 1: 8000
  return record;
}

TEST(EditorBuiltIn, NewCursorDrawnGivenItsHotSpotAndSaved) {
  BuiltInUtility f;
  // Main form: F10 edits a new cursor (no file named) in display mode 3.
  // Editor: Space sets the cell under the cursor (row 1, column 1); Enter goes to the hot spot.
  // Hot spot: Down and Up choose row 1 again, "1" points at column 1; Enter saves.
  // Save form: the name, Enter. Back in the editor, Esc; on the main form Esc and Enter leave.
  f.script_keys(R"(F10 SPACE RET DOWN UP "1" RET "NEWCUR" RET ESC ESC RET)");

  mouse_testing::RunOutcome outcome = f.run();

  ASSERT_FALSE(outcome.exhausted) << outcome.message << "\n" << f.pc.screen_text();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(f.pc.drive_c.read("NEWCUR.M"), top_left_cursor()) << f.pc.screen_text();
  EXPECT_EQ(f.utility.state.activated_cursor, "C:\\NEWCUR");
}

TEST(EditorBuiltIn, SavedCursorOpensAgainWithItsShape) {
  BuiltInUtility f;
  f.pc.drive_c.write("NEWCUR.M", top_left_cursor());
  // Main form: Tab to the file field, its name, F10; the editor then waits for keys.
  f.script_keys(R"(TAB "NEWCUR" F10)");

  mouse_testing::RunOutcome outcome = f.run();

  ASSERT_TRUE(outcome.exhausted) << "waits in the editor";
  EXPECT_EQ(f.utility.grid.cell(1, 1), 1);
  std::string screen = f.pc.screen_text();
  EXPECT_NE(screen.find("\u251c*               "), std::string::npos) << screen;
  EXPECT_EQ(f.pc.machine.video.pixel(268, 128), 2) << "preview: the left cell of the pair";
}

}  // namespace
