// The editor rows, the hot-spot screen and the list window, run with scripted keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

// The row's frame character, then sixteen clear cells. The frame takes index 0, so cell n is the
// character at index n.
const std::string empty_row = "\xC3                ";

// Puts the editor form at row 1, column 20, with its sixteen grid rows clear. Cursor and cells
// last from one run to the next, so a test can play one session as a series of runs.
struct Editor : ::testing::Test {
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS1.AID,1,20"});
    for (int row = 1; row <= 16; ++row) {
      dm.setup({"DISP,LIGNE," + std::string(row < 10 ? " " : "") + std::to_string(row) + "=" +
                empty_row});
    }
    // A ends the run, U and D move a row up or down, N and P move to the next or previous cell.
    dm.setup({"EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A"});
  }
  std::string run(std::string_view keys, const std::string& command = "SCRE,VERIF,RC") {
    dm.keys(keys);
    return dm.answer(command);
  }
  DisplayFixture dm;
};

// With VERIF each toggle ends the run with XXX. CURR then names the row's field and, after a
// return, the cell in two places, so cell 3 is " 3".
TEST_F(Editor, SpaceTogglesTheCellAndAsksForAttention) {
  EXPECT_EQ(run("SPACE"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CL1\r 1");
  EXPECT_EQ(dm.answer("RECO,L1, 1"), "0 Y\r");
  EXPECT_EQ(run("RIGHT RIGHT DOWN DOWN SPACE"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CL3\r 3");
  EXPECT_EQ(dm.answer("RECO,L3, 3"), "0 Y\r");
  EXPECT_EQ(run("SPACE"), "1 XXX \r");  // the same cell again: cleared
  EXPECT_EQ(dm.answer("RECO,L3, 3"), "0 N\r");
  EXPECT_EQ(run("TAB"), "1 TAB \r");
  EXPECT_EQ(run("RET"), "1 RET \r");
  // Screen row 3 is grid row 1. Its star is the cell toggled first; the one in L3 was set and
  // cleared again.
  EXPECT_EQ(dm.row(3), "                   │  \xE2\x94\x9C*                 Arrows  move     │");
}

TEST_F(Editor, ArrowsStayInsideTheGrid) {
  const std::size_t tones = dm.pc.machine.speaker.tones().size();
  // Left and Up on cell (1, 1), Down past row 16 and Right past cell 16 beep.
  EXPECT_EQ(run("LEFT UP "
                "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN "
                "DOWN DOWN DOWN END RIGHT SPACE"),
            "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CL16\r16");
  // Sixteen Downs from row 1: fifteen reach row 16 and the last one beeps. Left, Up and the Right
  // after End add the other three.
  EXPECT_EQ(dm.pc.machine.speaker.tones().size(), tones + 4);
}

TEST_F(Editor, ClickTogglesTheCellUnderIt) {
  // Row 5 of the grid is screen row 7; cell 6 is screen column 20 + 3 + 6.
  EXPECT_EQ(run("CLICK 7 29"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CL5\r 6");
  EXPECT_EQ(dm.answer("RECO,L5, 6"), "0 Y\r");
}

TEST_F(Editor, WithoutVerifyTogglesDoNotEndTheRun) {
  EXPECT_EQ(run("SPACE RIGHT SPACE ESC", "SCRE,RC"), "1 ESC \r");
  EXPECT_EQ(dm.answer("RECO,L1, 1"), "0 Y\r");
  EXPECT_EQ(dm.answer("RECO,L1, 2"), "0 Y\r");
}

TEST_F(Editor, TextModeBlanksThePreviewFrame) {
  // In text mode the frame is blank from the start (it frames pixels only); the editor's own
  // blanking commands are taken and keep it so.
  EXPECT_EQ(dm.row(17).find("│  │"), std::string::npos);
  // Line n of EFF stands on screen row 15 + n, so the four commands cover rows 16 to 19, which the
  // loop checks.
  dm.setup({"DISP,EFF, 1=", "DISP,EFF, 2=", "DISP,EFF, 3=", "DISP,EFF, 4="});
  for (int row = 16; row <= 19; ++row) {
    EXPECT_EQ(dm.row(row).substr(0, 0), "");
    EXPECT_EQ(dm.row(row).find("┐"), std::string::npos) << row;
    EXPECT_EQ(dm.row(row).find("│  │"), std::string::npos) << row;
  }
}

// Borrows run and dm from Editor but replaces its SetUp, so the editor form and its exit map are
// not set up here.
struct HotSpot : Editor {
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS2.AID,1,20", "MESS, ", "EXIT,UPA=U,DNA=D,ESC=A,RET=A"});
  }
};

TEST_F(HotSpot, PointsAtACellOfTheRowAndReportsEachNewRow) {
  // At once: the row the cursor stands on is chosen, pointing at cell 1.
  EXPECT_EQ(run("", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CP1\r 1");
  EXPECT_EQ(dm.answer("RECO,P1"), "0E1\r");
  EXPECT_EQ(run("RIGHT", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(run("RIGHT", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("RECO,P1"), "0E3\r");
  // Down: another row, pointing at the same column.
  EXPECT_EQ(run("DOWN", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CP2\r 3");
  // The program sets the row just left to 0; P2 must still point at cell 3.
  dm.setup({"disp,P1=0"});
  EXPECT_EQ(dm.answer("RECO,P2"), "0E3\r");
  EXPECT_EQ(run("RET", "SCRE,VERI,RC"), "1 RET \r");
}

TEST_F(HotSpot, TypedDigitsSetTheColumn) {
  // This run takes up the report of the starting row, which comes without a key. Without it the
  // first digit's run would return that report instead.
  EXPECT_EQ(run("", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(run(R"("1")", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(run(R"("2")", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("RECO,P1"), "0E12\r");
  EXPECT_EQ(run(R"("7")", "SCRE,VERI,RC"), "1 XXX \r");  // 127 is no cell: a new number
  EXPECT_EQ(dm.answer("RECO,P1"), "0E7\r");
  EXPECT_EQ(dm.answer("CURR"), "0CP1\r 7");
}

TEST_F(HotSpot, ClickOnARowCellChoosesIt) {
  EXPECT_EQ(run("", "SCRE,VERI,RC"), "1 XXX \r");
  // Grid row 5 is screen row 7; its cell 9 is screen column 20 + 3 + 9.
  EXPECT_EQ(run("CLICK 7 32", "SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CP5\r 9");
  EXPECT_EQ(dm.answer("RECO,P5"), "0E9\r");
}

struct ListWindow : Editor {
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS0.AID", "OPEN,QVOURIS4.AID"});
  }
  // Writes all ten rows, the unused ones empty, so names of an earlier, longer page do not stay
  // behind.
  void fill(int rows) {
    for (int n = 1; n <= 10; ++n) {
      const std::string text = n <= rows ? "NAME" + std::to_string(n) : "";
      dm.setup({"DISP,LISTE," + std::string(n < 10 ? " " : "") + std::to_string(n) + "=" + text});
    }
    dm.setup({"EXIT,ESC=A,RET=V,FK0=V,PGU=A,PGD=A"});
  }
};

struct ListCase {
  std::string name;
  int rows = 10;
  std::string keys;
  std::string answer;
  int cursor_row = 1;
};

void PrintTo(const ListCase& c, std::ostream* out) {
  *out << c.keys << " over " << c.rows << " rows";
}

class ListMoves : public ListWindow, public ::testing::WithParamInterface<ListCase> {};

// Without an index RECO,LISTE gives the cursor's row after E; with one it gives that row's text.
TEST_P(ListMoves, EndWithFstLstOrTheKey) {
  fill(GetParam().rows);
  EXPECT_EQ(run(GetParam().keys, "SCRE,RC"), GetParam().answer);
  EXPECT_EQ(dm.answer("RECO,LISTE"), "0E" + std::to_string(GetParam().cursor_row) + "\r");
}

// Row n of the list stands on screen row n + 4, so a click on screen row 8 chooses the fourth name
// and ends the run as Enter does. With two names that row is empty: the click changes nothing and
// F10 ends the run.
INSTANTIATE_TEST_SUITE_P(
    Table, ListMoves,
    ::testing::Values(ListCase{"up_at_the_top", 10, "UP", "1 FST \r", 1},
                      ListCase{"down_at_the_bottom", 10, "END DOWN", "1 LST \r", 10},
                      ListCase{"down_down_up_enter", 10, "DOWN DOWN UP RET", "1 RET \r", 2},
                      ListCase{"down_past_the_last_name", 3, "DOWN DOWN DOWN", "1 LST \r", 3},
                      ListCase{"page_down", 10, "PGDN", "1 PGD \r", 1},
                      ListCase{"click_on_a_name", 10, "CLICK 8 37", "1 RET \r", 4},
                      ListCase{"click_below_the_names", 2, "CLICK 8 37 F10", "1 FK0 \r", 1}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(ListWindow, CursorNeverStaysOnAnEmptyRow) {
  fill(10);
  EXPECT_EQ(run("END ESC", "SCRE,RC"), "1 ESC \r");
  // The cursor was left on row 10, which is now empty, so the next run must bring it back to row
  // 5, the last name.
  fill(5);  // the next page holds fewer names
  EXPECT_EQ(run("RET", "SCRE,RC"), "1 RET \r");
  EXPECT_EQ(dm.answer("RECO,LISTE"), "0E5\r");
}

// SDOW moves the rows down by one and loses NAME10, leaving row 1 free for FIRST. SUP moves them
// up again, which drops FIRST and leaves row 10 empty.
TEST_F(ListWindow, ScrollsWithSdowAndSup) {
  fill(10);
  dm.setup({"SDOW,LISTE", "DISP,LISTE,1=FIRST"});
  EXPECT_EQ(dm.answer("RECO,LISTE, 2"), "0 NAME1\r");
  EXPECT_EQ(dm.answer("RECO,LISTE,10"), "0 NAME9\r");
  dm.setup({"SUP,LISTE"});
  EXPECT_EQ(dm.answer("RECO,LISTE,1"), "0 NAME1\r");
  EXPECT_EQ(dm.answer("RECO,LISTE,10"), "0 \r");
  EXPECT_NE(dm.pc.screen_text().find("NAME1"), std::string::npos);
}

}  // namespace
