// Painting the editor's grid with the mouse: a press and the moves with its button held, run
// with scripted pointer events. Each cell that changes ends a verified run with XXX, as a
// toggled cell does; CURR then names it.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

// Grid row r stands on screen row r + 2, its cell c on screen column 23 + c.
std::string at(int row, int cell) {
  return std::to_string(row + 2) + " " + std::to_string(23 + cell);
}

struct StrokeCase {
  std::string name;
  std::vector<std::string> marked;   // cells set before, "row,cell"
  std::string keys;                  // then typed; ESC ends the last run
  std::vector<std::string> toggled;  // what CURR names after each XXX
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const StrokeCase& c, std::ostream* out) {
  *out << c.name;
}

class Strokes : public ::testing::TestWithParam<StrokeCase> {
 protected:
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS1.AID,1,20", "EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A"});
  }
  // Runs the form until a key other than XXX ends it; the cells the runs name, "L5 6".
  std::vector<std::string> toggles() {
    std::vector<std::string> named;
    while (dm.answer("SCRE,VERIF,RC") == "1 XXX \r") {
      const std::string current = dm.answer("CURR");
      std::string name = current.substr(2, current.find('\r') - 2);
      std::string column = current.substr(current.find('\r') + 1);
      named.push_back(name + " " + std::string(column[0] == ' ' ? column.substr(1) : column));
    }
    return named;
  }
  // The cells of grid row 1 to 4, '*' for a marked one.
  std::string marks(int row) {
    return dm.answer("RECO,LIGNE," + std::to_string(row)).substr(3, 16);
  }
  DisplayFixture dm;
};

TEST_P(Strokes, PaintEveryCellThePointerPasses) {
  const StrokeCase& c = GetParam();
  std::map<int, std::string> rows;
  for (const std::string& cell : c.marked) {
    const auto comma = cell.find(',');
    const int row = std::stoi(cell.substr(0, comma));
    const int column = std::stoi(cell.substr(comma + 1));
    std::string& text = rows.try_emplace(row, "\xC3                ").first->second;
    text[static_cast<std::size_t>(column)] = '*';
  }
  for (const auto& [row, text] : rows) {
    dm.setup({"DISP,LIGNE," + std::to_string(row) + "=" + text});
  }
  dm.keys(c.keys);
  EXPECT_EQ(toggles(), c.toggled);
  EXPECT_EQ(dm.pc.front_end.keys_left(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strokes,
    ::testing::Values(
        // A diagonal sets exactly the cells of the line.
        StrokeCase{"DiagonalSetsTheLine",
                   {},
                   "PRESS " + at(1, 1) + " DRAG " + at(4, 4) + " RELEASE ESC",
                   {"L1 1", "L2 2", "L3 3", "L4 4"}},
        // Two reports far apart: every cell between them, no gap.
        StrokeCase{"FastMoveLeavesNoGap",
                   {},
                   "PRESS " + at(2, 3) + " DRAG " + at(2, 8) + " DRAG " + at(4, 9) + " RELEASE ESC",
                   {"L2 3", "L2 4", "L2 5", "L2 6", "L2 7", "L2 8", "L3 9", "L4 9"}},
        // Pressed on a set cell the stroke clears, and passes the clear cells by.
        StrokeCase{"PressOnASetCellClears",
                   {"1,2", "1,4"},
                   "PRESS " + at(1, 2) + " DRAG " + at(1, 5) + " RELEASE ESC",
                   {"L1 2", "L1 4"}},
        // The right button clears wherever it is pressed, even on a clear cell.
        StrokeCase{"RightButtonClears",
                   {"3,5", "3,7"},
                   "PRESS RIGHT " + at(3, 4) + " DRAG " + at(3, 8) + " RELEASE ESC",
                   {"L3 5", "L3 7"}},
        StrokeCase{"RightClickOnASetCell", {"2,2"}, "CLICK RIGHT " + at(2, 2) + " ESC", {"L2 2"}},
        // Off the grid nothing is painted; back on it the stroke goes on.
        StrokeCase{"LeavingTheGridAndComingBack",
                   {},
                   "PRESS " + at(1, 15) + " DRAG " + at(1, 19) + " DRAG 3 60 DRAG " + at(1, 16) +
                       " RELEASE ESC",
                   {"L1 15", "L1 16"}},
        // After the release the pointer's moves paint nothing.
        StrokeCase{"MovesAfterTheReleasePaintNothing",
                   {},
                   "PRESS " + at(5, 5) + " RELEASE MOVE " + at(5, 9) + " ESC",
                   {"L5 5"}},
        // A press beside the cells (on the row's frame) starts no stroke.
        StrokeCase{"PressOnTheFrameStartsNoStroke",
                   {},
                   "PRESS 3 23 DRAG " + at(1, 4) + " RELEASE ESC",
                   {}}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

// The cursor follows the pointer: Space after a stroke toggles the cell where it ended.
TEST_F(Strokes, TheCursorFollowsThePointer) {
  dm.keys("PRESS " + at(6, 2) + " DRAG " + at(8, 2) + " RELEASE SPACE ESC");
  EXPECT_EQ(toggles(), (std::vector<std::string>{"L6 2", "L7 2", "L8 2", "L8 2"}));
}

// Without verification nothing asks for attention: the whole stroke is painted in one run.
TEST_F(Strokes, WithoutVerifyTheWholeStrokeIsPaintedInOneRun) {
  dm.keys("PRESS " + at(1, 1) + " DRAG " + at(1, 3) + " RELEASE ESC");
  EXPECT_EQ(dm.answer("SCRE,RC"), "1 ESC \r");
  EXPECT_EQ(marks(1), "***             ");
}

// On the hot-spot screen a press still points at the clicked cell; dragging paints nothing.
TEST(HotSpotStrokes, APressPointsAndADragPaintsNothing) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS2.AID,1,20", "EXIT,UPA=U,DNA=D,ESC=A,RET=A"});
  dm.keys("PRESS " + at(5, 9) + " DRAG " + at(5, 12) + " RELEASE ESC");
  EXPECT_EQ(dm.answer("SCRE,VERI,RC"), "1 XXX \r");  // the first row, as the run begins
  EXPECT_EQ(dm.answer("SCRE,VERI,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CP5\r 9");
  EXPECT_EQ(dm.answer("RECO,P5"), "0E9\r");
  EXPECT_EQ(dm.answer("SCRE,VERI,RC"), "1 ESC \r");
}

}  // namespace
