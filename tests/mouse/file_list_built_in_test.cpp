// The cursor file list as a user meets it: the whole utility on the built-in display manager,
// with the keys typed from a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_list_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

// A cursor file whose shape is one cell, at row 1 and the given column (1 to 8).
std::vector<std::uint8_t> one_cell_cursor(int column) {
  std::vector<std::uint8_t> record(68, 0);
  // The second byte of a mask word holds columns 1 to 8, column 1 in its top bit.
  record[36 + 1] = static_cast<std::uint8_t>(0x80U >> static_cast<unsigned>(column - 1));
  return record;
}

// The utility started in C:\CURSORS, which holds ZETA, ALPHA and BETA, each with its own shape.
struct CursorFolder {
  CursorFolder() {
    run.pc.drive_c.make_folder("CURSORS");
    run.pc.drive_c.write("CURSORS/ZETA.M", one_cell_cursor(3));
    run.pc.drive_c.write("CURSORS/ALPHA.M", one_cell_cursor(1));
    run.pc.drive_c.write("CURSORS/BETA.M", one_cell_cursor(2));
    EXPECT_EQ(run.pc.machine.dos.change_directory("C:\\CURSORS"), 0);
  }
  // Runs until the keys run out; the program must then be waiting, not ended.
  void type(const std::string& keys) {
    run.script_keys(keys);
    const mouse_testing::RunOutcome outcome = run.run();
    ASSERT_TRUE(outcome.exhausted) << "status " << outcome.status << "\n" << run.pc.screen_text();
  }
  bool shows(const std::string& text) const {
    return run.pc.screen_text().find(text) != std::string::npos;
  }

  BuiltInUtility run;
};

TEST(FileListBuiltIn, F1ListsTheFilesSorted) {
  CursorFolder folder;

  folder.type("F1");

  const std::string screen = folder.run.pc.screen_text();
  const std::size_t alpha = screen.find("ALPHA");
  const std::size_t beta = screen.find("BETA");
  const std::size_t zeta = screen.find("ZETA");
  ASSERT_NE(alpha, std::string::npos) << screen;
  ASSERT_NE(beta, std::string::npos) << screen;
  ASSERT_NE(zeta, std::string::npos) << screen;
  EXPECT_LT(alpha, beta) << screen;
  EXPECT_LT(beta, zeta) << screen;
  EXPECT_EQ(folder.run.utility.state.list_count, 3);
}

TEST(FileListBuiltIn, AMoveDownAndEnterPutTheNameIntoTheFieldAndF10OpensIt) {
  CursorFolder folder;

  folder.type("F1 DOWN RET");

  EXPECT_EQ(folder.run.utility.state.cursor_name, "BETA");
  EXPECT_FALSE(folder.shows("Cursor files")) << "the window is closed\n"
                                             << folder.run.pc.screen_text();
  EXPECT_TRUE(folder.shows("BETA")) << folder.run.pc.screen_text();

  CursorFolder again;
  again.type("F1 DOWN RET F10");

  const qvmouse::CursorGrid& grid = again.run.utility.grid;
  EXPECT_EQ(grid.cell(1, 2), 1) << "BETA's shape is in the editor\n" << again.run.pc.screen_text();
  EXPECT_EQ(grid.cell(1, 1), 0);
  EXPECT_EQ(grid.cell(1, 3), 0);
}

// The utility started in C:\MANY, which holds F01.M to F12.M, run until `keys` run out.
struct DozenFiles {
  explicit DozenFiles(const std::string& keys) {
    run.pc.drive_c.make_folder("MANY");
    file_list_testing::write_cursor_files(run.pc, "MANY", file_list_testing::numbered_files(12));
    EXPECT_EQ(run.pc.machine.dos.change_directory("C:\\MANY"), 0);
    run.script_keys(keys);
    exhausted = run.run().exhausted;
  }
  BuiltInUtility run;
  bool exhausted = false;
};

// The window pages on and back, and Enter picks from the page shown.
TEST(FileListBuiltIn, PagesThroughADozenFiles) {
  struct Case {
    const char* keys;
    const char* shown;      // on the screen while the window is open
    const char* not_shown;  // the other page's names
    const char* picked;     // after Enter
  };
  const Case cases[] = {
      {"F1 PGDN", "F12", "F01", "F11"},
      {"F1 PGDN PGUP", "F01", "F11", "F01"},
      {"F1 PGDN DOWN", "F12", "F01", "F12"},
      {"F1 PGDN UP", "F10", "F01", "F10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const DozenFiles open_list(c.keys);
    ASSERT_TRUE(open_list.exhausted);
    const std::string screen = open_list.run.pc.screen_text();
    EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_EQ(screen.find(c.not_shown), std::string::npos) << screen;

    const DozenFiles picked(std::string(c.keys) + " RET");
    ASSERT_TRUE(picked.exhausted);
    EXPECT_EQ(picked.run.utility.state.cursor_name, c.picked);
  }
}

TEST(FileListBuiltIn, EscapeInTheListKeepsTheFieldAsItWas) {
  CursorFolder folder;

  folder.type("F1 DOWN ESC");

  EXPECT_EQ(folder.run.utility.state.cursor_name, "");
  EXPECT_FALSE(folder.shows("Cursor files")) << folder.run.pc.screen_text();
}

// The list puts back the name the field was last checked with, so a name typed but not yet
// checked is gone after Esc.
TEST(FileListBuiltIn, EscapeInTheListPutsBackTheLastCheckedName) {
  CursorFolder folder;

  folder.type(R"(TAB "ZZZ" F1 DOWN ESC)");

  EXPECT_EQ(folder.run.utility.state.cursor_name, "");
  EXPECT_FALSE(folder.shows("ZZZ")) << folder.run.pc.screen_text();
  EXPECT_FALSE(folder.shows("Cursor files")) << folder.run.pc.screen_text();
}

// A folder with more files than the list holds: the list says it is not the whole folder; one
// that fits says nothing.
TEST(FileListBuiltIn, AListCutAtItsLimitSaysSo) {
  for (int files : {216, 217}) {
    SCOPED_TRACE(std::to_string(files) + " files");
    BuiltInUtility run;
    for (int n = 1; n <= files; ++n) {
      run.pc.drive_c.write_text(std::string("F").append(std::to_string(n)) + ".M", "x");
    }
    run.script_keys("F1");
    ASSERT_TRUE(run.run().exhausted);
    const bool said =
        run.pc.screen_text().find("ONLY 216 OF THE FILES ARE LISTED") != std::string::npos;
    EXPECT_EQ(said, files > 216) << run.pc.screen_text();
    EXPECT_EQ(run.utility.state.list_count, 216);
  }
}

TEST(FileListBuiltIn, AFolderWithoutCursorFilesSaysSo) {
  BuiltInUtility run;
  run.pc.drive_c.make_folder("EMPTY");
  EXPECT_EQ(run.pc.machine.dos.change_directory("C:\\EMPTY"), 0);
  run.script_keys("F1");

  const mouse_testing::RunOutcome outcome = run.run();

  ASSERT_TRUE(outcome.exhausted) << run.pc.screen_text();
  EXPECT_NE(run.pc.screen_text().find("NO MOUSE DESCRIPTION FILE *.M"), std::string::npos)
      << run.pc.screen_text();
}

// Esc in the list: the main form goes on in the field the user was in, so what is typed next
// lands there (the display mode takes no letters, a name field does).
TEST(FileListBuiltIn, EscapeGoesBackToTheFieldTheUserWasIn) {
  struct Case {
    std::string keys_to_the_field;
    std::string typed;
    std::string shown;
  };
  for (const Case& c : {Case{"", "D:\\\\", "D:\\"}, Case{"TAB", "BETA", "BETA    .M"},
                        Case{"TAB TAB", "6", "Display mode 6"}}) {
    SCOPED_TRACE(c.keys_to_the_field);
    CursorFolder folder;
    folder.type(c.keys_to_the_field + " F1 ESC \"" + c.typed + "\"");
    EXPECT_TRUE(folder.shows(c.shown)) << folder.run.pc.screen_text();
  }
}

}  // namespace
