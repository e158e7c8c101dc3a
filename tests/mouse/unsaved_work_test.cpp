#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using Bytes = std::vector<std::uint8_t>;
using mouse_testing::shows;

// A plus sign of one row and one column crossing at row 8, column 8.
Bytes cross_record(std::int16_t hot_spot_column, std::int16_t hot_spot_row) {
  mouse_testing::Cells cells;
  for (int i = 1; i <= 16; ++i) {
    cells.emplace_back(8, i);
    cells.emplace_back(i, 8);
  }
  return mouse_testing::record_bytes(mouse_testing::grid_of(cells), hot_spot_column, hot_spot_row);
}

mouse_testing::RunOutcome run_keys(BuiltInUtility& run, const std::string& keys) {
  run.script_keys(keys);
  return run.run();
}

TEST(KeptHotSpot, EnterTwiceSavesTheHotSpotTheFileCameWith) {
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(8, 8));

  // Main form: the file, F10. Editor: Enter. Hot spot: Enter keeps row 8, column 8. Save form:
  // a 2 after the name it shows, Enter.
  const mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 RET RET "2" RET)");

  ASSERT_TRUE(outcome.exhausted) << "back in the editor";
  const Bytes saved = run.pc.drive_c.read("CROSS2.M");
  ASSERT_EQ(saved.size(), 68U) << run.pc.screen_text();
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), Bytes({7, 0, 7, 0}));
  EXPECT_EQ(saved, cross_record(8, 8));
}

struct StartCase {
  std::string name;
  std::int16_t column;
  std::int16_t row;
  bool kept;
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class HotSpotStart : public testing::TestWithParam<StartCase> {};

// The hot-spot screen starts on the stored hot spot only when it lies inside the grid.
TEST_P(HotSpotStart, StartsOnTheStoredHotSpotInsideTheGrid) {
  const StartCase& c = GetParam();
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(c.column, c.row));

  const mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 RET)");

  ASSERT_TRUE(outcome.exhausted) << "waits on the hot-spot screen";
  EXPECT_TRUE(shows(run, "Hot spot")) << run.pc.screen_text();
  EXPECT_EQ(run.utility.state.hot_spot_row, c.kept ? c.row : 1) << run.pc.screen_text();
  EXPECT_EQ(run.pc.machine.video.cursor_row() - 1, c.kept ? c.row + 1 : 2)
      << "the cursor stands on the chosen row";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HotSpotStart,
    testing::Values(StartCase{"Centre", 8, 8, true}, StartCase{"TopLeft", 1, 1, true},
                    StartCase{"BottomRight", 16, 16, true}, StartCase{"LeftOfTheGrid", 0, 5, false},
                    StartCase{"BelowTheGrid", 3, 17, false},
                    StartCase{"FarOutside", -300, 2000, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(UnsavedChanges, EscapeWithChangesAsksAndEnterDrops) {
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(8, 8));

  // A change, then Esc: the question comes.
  mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 SPACE ESC)");
  ASSERT_TRUE(outcome.exhausted);
  EXPECT_TRUE(shows(run, "Drop the changes?")) << run.pc.screen_text();
}

TEST(UnsavedChanges, EscapeInTheQuestionStaysInTheEditorWithTheChange) {
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(8, 8));

  const mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 SPACE ESC ESC)");

  ASSERT_TRUE(outcome.exhausted);
  EXPECT_FALSE(shows(run, "Drop the changes?")) << run.pc.screen_text();
  EXPECT_TRUE(shows(run, "Cursor shape")) << run.pc.screen_text();
  EXPECT_EQ(run.utility.grid.cell(1, 1), 1) << "the change is still there";
  EXPECT_EQ(run.pc.drive_c.read("CROSS.M"), cross_record(8, 8)) << "nothing saved";
}

TEST(UnsavedChanges, EnterInTheQuestionDropsTheChangeAndLeaves) {
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(8, 8));

  const mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 SPACE ESC RET)");

  ASSERT_TRUE(outcome.exhausted);
  EXPECT_TRUE(shows(run, "MOUSE CURSOR EDITOR")) << run.pc.screen_text();
  EXPECT_EQ(run.pc.drive_c.read("CROSS.M"), cross_record(8, 8)) << "nothing saved";
}

TEST(UnsavedChanges, WithoutChangesEscapeLeavesAtOnce) {
  // A change undone by a second toggle is no change.
  for (const std::string& edit : {std::string(), std::string("SPACE SPACE")}) {
    SCOPED_TRACE("edit '" + edit + "'");
    BuiltInUtility run;
    run.pc.drive_c.write("CROSS.M", cross_record(8, 8));

    const mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 )" + edit + " ESC");

    ASSERT_TRUE(outcome.exhausted);
    EXPECT_TRUE(shows(run, "MOUSE CURSOR EDITOR")) << run.pc.screen_text();
  }
}

TEST(UnsavedChanges, AfterASaveEscapeLeavesAtOnceAndTheSaveIsAnnounced) {
  BuiltInUtility run;
  run.pc.drive_c.make_folder("CURSORS");
  run.pc.drive_c.write("CURSORS/CROSS.M", cross_record(8, 8));
  ASSERT_EQ(run.pc.machine.dos.change_directory("C:\\CURSORS"), 0);

  // The file, F10; a change; Enter, Enter keeps the hot spot, Enter saves as CROSS.
  mouse_testing::RunOutcome outcome = run_keys(run, R"(TAB "CROSS" F10 SPACE RET RET RET)");
  ASSERT_TRUE(outcome.exhausted);
  EXPECT_TRUE(shows(run, "Saved C:\\CURSORS\\CROSS.M")) << run.pc.screen_text();
  EXPECT_EQ(run.pc.drive_c.read("CURSORS/CROSS.M").at(36 + 1), 0x81) << "row 1: columns 1, 8";

  EXPECT_EQ(run.utility.state.stored_grid.elements, run.utility.grid.elements);
}

TEST(UnsavedChanges, TheSavedMessageGoesAtTheNextKeyAndEscapeThenLeavesAtOnce) {
  const std::string save = R"(TAB "CROSS" F10 SPACE RET RET RET)";
  {
    BuiltInUtility run;
    run.pc.drive_c.write("CROSS.M", cross_record(8, 8));
    ASSERT_TRUE(run_keys(run, save + " DOWN").exhausted);
    EXPECT_FALSE(shows(run, "Saved")) << run.pc.screen_text();
    EXPECT_TRUE(shows(run, "Cursor shape")) << run.pc.screen_text();
  }
  {
    BuiltInUtility run;
    run.pc.drive_c.write("CROSS.M", cross_record(8, 8));
    ASSERT_TRUE(run_keys(run, save + " ESC").exhausted);
    EXPECT_TRUE(shows(run, "MOUSE CURSOR EDITOR")) << run.pc.screen_text();
  }
}

// A new shape saved under the name of a file that exists: the question names it.
struct ReplaceRun {
  BuiltInUtility run;
  Bytes hand = cross_record(3, 4);

  explicit ReplaceRun(const std::string& answer) {
    run.pc.drive_c.write("HAND.M", hand);
    // A new shape: F10 on an empty name, one cell, Enter, the hot spot's row chosen with
    // Down and Up, Enter; the save form: HAND, Enter; then the answer to the question.
    run.script_keys(R"(F10 SPACE RET DOWN UP RET "HAND" RET )" + answer);
  }
};

TEST(ReplaceQuestion, NoKeepsTheFileAndGoesBackToTheName) {
  ReplaceRun replace("");
  ASSERT_TRUE(replace.run.run().exhausted);
  EXPECT_TRUE(shows(replace.run, "Replace HAND.M")) << replace.run.pc.screen_text();

  ReplaceRun refused("ESC");
  ASSERT_TRUE(refused.run.run().exhausted);
  EXPECT_EQ(refused.run.pc.drive_c.read("HAND.M"), refused.hand);
  EXPECT_TRUE(shows(refused.run, "Save the cursor")) << refused.run.pc.screen_text();
  EXPECT_TRUE(shows(refused.run, "File name HAND")) << refused.run.pc.screen_text();
}

TEST(ReplaceQuestion, YesReplacesTheFile) {
  ReplaceRun accepted("RET");
  ASSERT_TRUE(accepted.run.run().exhausted);
  const Bytes saved = accepted.run.pc.drive_c.read("HAND.M");
  ASSERT_EQ(saved.size(), 68U);
  EXPECT_NE(saved, accepted.hand);
  EXPECT_EQ(saved.at(37), 0x80) << "the new shape: row 1, column 1";
  EXPECT_TRUE(shows(accepted.run, "Saved C:\\HAND.M")) << accepted.run.pc.screen_text();
}

TEST(ReplaceQuestion, TheFileBeingEditedIsSavedOverWithoutAsking) {
  BuiltInUtility run;
  run.pc.drive_c.write("CROSS.M", cross_record(8, 8));
  ASSERT_TRUE(run_keys(run, R"(TAB "CROSS" F10 SPACE RET RET RET)").exhausted);
  EXPECT_TRUE(shows(run, "Saved C:\\CROSS.M")) << run.pc.screen_text();
}

struct BadNameCase {
  std::string name;
  std::string typed;
};

void PrintTo(const BadNameCase& c, std::ostream* out) {
  *out << c.name;
}

class SaveFormName : public testing::TestWithParam<BadNameCase> {};

// A name DOS cannot take is said so on the save form, which stays; nothing is written.
TEST_P(SaveFormName, ThatIsNoFileNameIsSaidSo) {
  const BadNameCase& c = GetParam();
  BuiltInUtility run;
  run.script_keys("F10 SPACE RET DOWN UP RET " + testing_support::quoted_text(c.typed) + " RET");
  ASSERT_TRUE(run.run().exhausted);
  // On the 40 columns of this display mode the message takes two rows.
  EXPECT_TRUE(shows(run, "A FILE NAME IS 1 TO 8 LETTERS OR\n DIGITS, WITHOUT .M"))
      << run.pc.screen_text();
  EXPECT_TRUE(shows(run, "Save the cursor")) << run.pc.screen_text();
  EXPECT_TRUE(std::filesystem::is_empty(run.pc.drive_c.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFormName,
    testing::Values(BadNameCase{"Dot", "A.M"}, BadNameCase{"Star", "A*"},
                    BadNameCase{"Question", "A?B"}, BadNameCase{"Device", "NUL"},
                    BadNameCase{"Printer", "PRN"}, BadNameCase{"Backslash", "A\\B"}),
    [](const testing::TestParamInfo<BadNameCase>& info) { return info.param.name; });

}  // namespace
