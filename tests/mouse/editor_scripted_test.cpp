// The grid editor against the scripted display manager: the exact commands of a cycle, the
// toggle step, and the preview pixels on the emulated screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;

// One row of the mode table: what the mode check leaves for the editor.
struct Mode {
  const char* name;
  std::int16_t screen_mode;
  const char* form_suffix;
  // The origin lies one step left of and one above the preview, so row 1, column 1 in mode 2 falls
  // on 415 + 1, 127 + 1, which is pixel 416, 128.
  std::int16_t origin_x;
  std::int16_t origin_y;
};
constexpr Mode text_mode{"text", 0, ",1,20", 0, 0};
// Two cells share a pixel here, so the horizontal origin counts cells, not pixels: columns 1 and 2
// give (534 + 2) / 2 = 268, and columns 15 and 16 give (534 + 16) / 2 = 275.
constexpr Mode four_colours{"mode 1", 1, "", 534, 127};
constexpr Mode two_colours{"mode 2", 2, ",1,20", 415, 127};
constexpr Mode sixteen_colours{"mode 9", 9, ",1,20", 415, 230};

void enter_mode(ScriptedUtility& f, const Mode& mode) {
  mouse_testing::set_started_state(f.utility.state);
  f.utility.state.extension = ".M";
  f.utility.state.cursor_name = "ARROW";
  f.utility.state.screen_mode = mode.screen_mode;
  f.utility.state.form_suffix = mode.form_suffix;
  f.utility.state.origin_x = mode.origin_x;
  f.utility.state.origin_y = mode.origin_y;
  // The emulated screen has to be in the same mode as the state says, or the preview pixels could
  // not be read back. A failure here leaves this helper only, not the test that called it.
  ASSERT_EQ(f.pc.machine.video.set_mode(mode.screen_mode), 0) << mode.name;
}

// The row text for a row with set cells at `columns`, clear cells shown as `empty`.
std::string row_text(std::initializer_list<int> columns, char empty = ' ') {
  // A row is 17 characters long: the edge character C3 and then one character for each of the 16
  // columns.
  std::string text(1, '\xC3');
  for (int column = 1; column <= 16; ++column) {
    text += std::find(columns.begin(), columns.end(), column) != columns.end() ? '*' : empty;
  }
  return text;
}

std::vector<std::string> grid_rows(const std::vector<std::string>& texts) {
  std::vector<std::string> commands;
  for (std::size_t row = 1; row <= 16; ++row) {
    // The list needs 16 texts, with row 1 at index 0. The blank before the number stays for rows
    // 10 to 16 as well.
    commands.push_back("DISP,LIGNE, " + std::to_string(row) + "=" + texts.at(row - 1));
  }
  return commands;
}

// The editor as the check chain enters it: the grid it starts with is the one loaded.
mouse_testing::RunOutcome run_editor(ScriptedUtility& f) {
  // The stored grid is what the editor compares with on Esc. As it starts equal to the grid, Esc
  // without a change leaves at once, and after a toggle the question about dropping the changes
  // comes first.
  f.utility.state.stored_grid = f.utility.grid;
  return f.run_step([&] { f.utility.cursor_editor(); });
}

void press(ScriptedUtility& f, const std::string& key) {
  f.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended(key));
}

// Esc after a change: the question comes, and Enter drops the changes.
void press_escape_and_drop(ScriptedUtility& f) {
  press(f, "ESC");
  f.dm.queue("SCRE", ScriptedChannel::ended("RET"));
}

// "XXX" with the given current field and column, and the read-back's answer.
void toggle(ScriptedUtility& f, const std::string& field, int column, const std::string& data) {
  // The three answers are used in this order: the key, the position of the cursor, and the content
  // read back from that position. The editor sets or clears the cell by the content read back, so
  // the data decides the result.
  press(f, "XXX");
  f.dm.queue("CURR", ScriptedChannel::current(field, column));
  f.dm.queue("RECO,", ScriptedChannel::done(data));
}

// Counts commands that begin with the prefix, not those that contain it further on.
long count(const std::vector<std::string>& commands, const std::string& prefix) {
  return std::count_if(commands.begin(), commands.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// Scans the whole screen and not just the preview, so a pixel drawn in the wrong place shows up in
// the count.
int lit_pixels(const pc::Video& video) {
  int lit = 0;
  for (int y = 0; y < video.mode().height_px; ++y) {
    for (int x = 0; x < video.mode().width_px; ++x) {
      lit += video.pixel(x, y) != 0 ? 1 : 0;
    }
  }
  return lit;
}

// ---- The set-up of a cycle -----------------------------------------------------------------

TEST(EditorSetUp, TextModeClearsTheFourLinesAndShowsTheRows) {
  ScriptedUtility f;
  enter_mode(f, text_mode);
  f.utility.grid.cell(1, 1) = 1;
  f.utility.grid.cell(12, 16) = 1;
  press(f, "ESC");

  mouse_testing::RunOutcome outcome = run_editor(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  std::vector<std::string> texts(16, row_text({}));
  texts[0] = row_text({1});
  texts[11] = row_text({16});
  // The four EFF lines are cleared after the form is opened and before the rows are shown.
  std::vector<std::string> expected{"USE,QVOURIS1.AID,1,20",
                                    "DISP,EFF, 1=", "DISP,EFF, 2=", "DISP,EFF, 3=", "DISP,EFF, 4="};
  for (const std::string& row : grid_rows(texts)) {
    expected.push_back(row);
  }
  expected.emplace_back("EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
  expected.emplace_back("SCRE,VERIF,RC");
  EXPECT_EQ(f.commands(), expected);
  EXPECT_EQ(f.utility.state.empty_char, ' ');
}

TEST(EditorSetUp, GraphicsModesSendNoLineClearing) {
  for (const Mode& mode : {four_colours, two_colours, sixteen_colours}) {
    SCOPED_TRACE(mode.name);
    ScriptedUtility f;
    enter_mode(f, mode);
    press(f, "ESC");
    run_editor(f);
    // One USE, 16 rows, one EXIT and one SCRE make 19 commands, which leaves no room for line
    // clearing. Row n is therefore found at index n.
    ASSERT_EQ(f.commands().size(), 19U);
    EXPECT_EQ(f.commands().front(), std::string("USE,QVOURIS1.AID") + mode.form_suffix);
    EXPECT_EQ(count(f.commands(), "DISP,EFF"), 0);
    EXPECT_EQ(f.commands().at(1), "DISP,LIGNE, 1=" + row_text({}));
    EXPECT_EQ(f.commands().at(16), "DISP,LIGNE, 16=" + row_text({}));
  }
}

TEST(EditorSetUp, MouseCursorIsActivatedAgainOnlyForTheFileLastSaved) {
  struct ActivatedCase {
    const char* name;
    std::string activated_cursor;
    bool sent;
  };
  // The activated cursor must equal the current directory joined with the file name, without the
  // extension. A match of the beginning is not enough, and upper and lower case differ.
  const std::vector<ActivatedCase> cases{
      {"first visit of a run", "", false},          {"the file last saved", "C:\\ARROW", true},
      {"another directory", "C:\\SUBARROW", false}, {"a longer name", "C:\\ARROWS", false},
      {"case differs", "C:\\arrow", false},
  };
  for (const ActivatedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUtility f;
    enter_mode(f, sixteen_colours);
    f.utility.state.activated_cursor = c.activated_cursor;
    press(f, "ESC");
    run_editor(f);
    // The last three commands are the activation, the EXIT and the wait for a key. Without an
    // activation the first of the three is the last grid row.
    std::vector<std::string> tail(f.commands().end() - 3, f.commands().end());
    if (c.sent) {
      EXPECT_EQ(tail.at(0), "MOUSE,C=C:ARROW.M");
    }
    EXPECT_EQ(count(f.commands(), "MOUSE,C="), c.sent ? 1 : 0);
    EXPECT_EQ(tail.at(1), "EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
  }
}

// ---- The preview ---------------------------------------------------------------------------

struct Pixel {
  int x;
  int y;
  int colour;
};

TEST(EditorPreview, WholePreviewInEachGraphicsMode) {
  struct PreviewCase {
    Mode mode;
    std::vector<std::pair<int, int>> cells;
    std::vector<Pixel> pixels;
  };
  // In the four-colour case, row 1 has its left cell set, row 2 its right cell and row 3 both,
  // which covers the three colours a pair can show. The other modes use one pixel for each cell.
  const std::vector<PreviewCase> cases{
      // Pairs of cells share a pixel of two bits: left only 2, right only 1, both 3.
      {four_colours,
       {{1, 1}, {2, 2}, {3, 1}, {3, 2}, {16, 15}, {16, 16}},
       {{268, 128, 2}, {268, 129, 1}, {268, 130, 3}, {275, 143, 3}}},
      // Two colours: a set cell lights its pixel.
      {two_colours, {{1, 1}, {16, 16}, {8, 9}}, {{416, 128, 1}, {431, 143, 1}, {424, 135, 1}}},
      {sixteen_colours,
       {{1, 1}, {16, 16}, {1, 16}, {16, 1}},
       {{416, 231, 7}, {431, 246, 7}, {431, 231, 7}, {416, 246, 7}}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.mode.name);
    ScriptedUtility f;
    enter_mode(f, c.mode);
    for (const auto& [row, column] : c.cells) {
      f.utility.grid.cell(row, column) = 1;
    }
    // Left over from before: clear cells are drawn in colour 0.
    f.pc.machine.video.set_pixel(c.mode.origin_x + 2, c.mode.origin_y + 1, 1);
    press(f, "ESC");
    run_editor(f);
    const pc::Video& video = f.pc.machine.video;
    for (const Pixel& p : c.pixels) {
      EXPECT_EQ(video.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // Each pixel listed is lit, so an equal count means that nothing else on the screen is.
    EXPECT_EQ(lit_pixels(video), static_cast<int>(c.pixels.size()));
  }
}

TEST(EditorPreview, FullGridFillsExactlyThePreviewArea) {
  struct AreaCase {
    Mode mode;
    int left;
    int top;
    int width;
    int colour;
  };
  const std::vector<AreaCase> cases{
      {four_colours, 268, 128, 8, 3},
      {two_colours, 416, 128, 16, 1},
      {sixteen_colours, 416, 231, 16, 7},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.mode.name);
    ScriptedUtility f;
    enter_mode(f, c.mode);
    // The entries before and after the 256 cells stay clear, so only real cells can light a pixel.
    std::fill(f.utility.grid.elements.begin() + 1, f.utility.grid.elements.end() - 1, 1);
    press(f, "ESC");
    run_editor(f);
    const pc::Video& video = f.pc.machine.video;
    // Sixteen rows of 8 shared pixels make 128 in mode 1, and sixteen rows of 16 make 256 in the
    // other two modes.
    EXPECT_EQ(lit_pixels(video), c.width * 16);
    EXPECT_EQ(video.pixel(c.left, c.top), c.colour);
    EXPECT_EQ(video.pixel(c.left + c.width - 1, c.top + 15), c.colour);
    // The four pixels just outside the edges have to stay dark, which fixes the position of the
    // area as well as its size.
    EXPECT_EQ(video.pixel(c.left - 1, c.top), 0);
    EXPECT_EQ(video.pixel(c.left + c.width, c.top), 0);
    EXPECT_EQ(video.pixel(c.left, c.top - 1), 0);
    EXPECT_EQ(video.pixel(c.left, c.top + 16), 0);
  }
}

// ---- The toggle step -----------------------------------------------------------------------

TEST(EditorToggle, ReadsTheCurrentPositionBackAndStoresIt) {
  ScriptedUtility f;
  enter_mode(f, sixteen_colours);
  // The field name comes with a trailing blank. The row is still read as 12, and the name goes
  // back into the read command unchanged.
  toggle(f, "L12 ", 5, "Y");
  // A key that asks for nothing from the editor only makes it wait again, which is why two
  // SCRE,VERIF,RC follow each other in the expected list.
  press(f, "TAB");
  press_escape_and_drop(f);

  run_editor(f);

  const std::vector<std::string> loop{
      "SCRE,VERIF,RC", "CURR",          "RECO,L12 , 5", "SCRE,VERIF,RC",
      "SCRE,VERIF,RC", "OPEN,DROP.AID", "SCRE",         "CLOSE",
  };
  EXPECT_EQ(f.dm.commands_from("SCRE,VERIF,RC"), loop);
  EXPECT_EQ(f.utility.grid.cell(12, 5), 1);
  // Column 5 and row 12 are added to the origin of mode 9: 415 + 5 = 420 and 230 + 12 = 242.
  EXPECT_EQ(f.pc.machine.video.pixel(420, 242), 7);
  EXPECT_EQ(lit_pixels(f.pc.machine.video), 1);
  // The form is set up once; a toggle goes back to waiting without starting a new cycle.
  EXPECT_EQ(count(f.commands(), "EXIT,"), 1);
}

TEST(EditorToggle, OnlyAnExactYSetsTheCell) {
  struct DataCase {
    std::string data;
    std::int16_t cell;
  };
  const std::vector<DataCase> cases{{"Y", 1}, {"y", 0}, {"", 0}, {"YES", 0}, {"N", 0}, {" Y", 0}};
  for (const DataCase& c : cases) {
    SCOPED_TRACE("data '" + c.data + "'");
    ScriptedUtility f;
    enter_mode(f, two_colours);
    // The cell starts with the opposite of the expected value, so every answer has to change it
    // and none passes by leaving it alone.
    f.utility.grid.cell(1, 16) = static_cast<std::int16_t>(1 - c.cell);
    toggle(f, "L1", 16, c.data);
    press(f, "ESC");
    run_editor(f);
    EXPECT_EQ(f.utility.grid.cell(1, 16), c.cell);
    // The pixel of column 16, row 1 is 415 + 16, 127 + 1. With two colours its value is the same
    // as the cell's.
    EXPECT_EQ(f.pc.machine.video.pixel(431, 128), c.cell);
  }
}

// In the four-colour mode two cells share a pixel: a toggle of either repaints it from both, the
// left cell being the high bit.
TEST(EditorToggle, PairPixelIsRepaintedFromBothCells) {
  struct PairCase {
    std::string name;
    std::vector<int> set_before;  // columns of row 16
    int column;
    std::string data;
    int colour;
  };
  // The colour is 2 for the left cell plus 1 for the right. Clearing column 15 while 16 is set
  // therefore leaves 1 and must not blank the pixel.
  const std::vector<PairCase> cases{
      {"right set, left already set", {15}, 16, "Y", 3},
      {"left cleared, right still set", {15, 16}, 15, "N", 1},
      {"left set alone", {}, 15, "Y", 2},
      {"right cleared, left clear", {16}, 16, "N", 0},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUtility f;
    enter_mode(f, four_colours);
    for (int column : c.set_before) {
      f.utility.grid.cell(16, column) = 1;
    }
    toggle(f, "L16", c.column, c.data);
    press(f, "ESC");
    run_editor(f);
    EXPECT_EQ(f.pc.machine.video.pixel(275, 143), c.colour);
  }
}

TEST(EditorToggle, TextModeDrawsNothingAndWaitsAgain) {
  ScriptedUtility f;
  enter_mode(f, text_mode);
  toggle(f, "L3", 4, "Y");
  press_escape_and_drop(f);
  run_editor(f);
  // Without a preview the cell is stored all the same, and the commands are those of the graphics
  // modes.
  EXPECT_EQ(f.utility.grid.cell(3, 4), 1);
  const std::vector<std::string> loop{"SCRE,VERIF,RC", "CURR", "RECO,L3, 4", "SCRE,VERIF,RC",
                                      "OPEN,DROP.AID", "SCRE", "CLOSE"};
  EXPECT_EQ(f.dm.commands_from("SCRE,VERIF,RC"), loop);
}

// A position outside the grid changes nothing at all, not even the elements around the cells.
TEST(EditorToggle, PositionOutsideTheGridChangesNothing) {
  struct OutsideCase {
    std::string field;
    int column;
  };
  // The cases lie on both sides of each limit: rows 0 and 17, columns 0 and 17, negative numbers,
  // a field with no row number, and no field at all. The last row with column 17 and row 0 with a
  // valid column check that both parts of the position are tested.
  const std::vector<OutsideCase> cases{
      {"REP", 3}, {"L", 3},    {"L0", 16}, {"L0", 1},  {"L17", 3},    {"L5", 0},
      {"L5", 17}, {"L16", 17}, {"L-1", 3}, {"L1", -4}, {"L99999", 3}, {"", 1},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.field + " column " + std::to_string(c.column));
    ScriptedUtility f;
    enter_mode(f, sixteen_colours);
    qvmouse::CursorGrid before = f.utility.grid;
    toggle(f, c.field, c.column, "Y");
    press(f, "ESC");
    mouse_testing::RunOutcome outcome = run_editor(f);
    ASSERT_FALSE(outcome.exhausted) << outcome.message;
    // Comparing all the elements includes the spare ones at both ends, which a count of the cells
    // would miss.
    EXPECT_EQ(f.utility.grid.elements, before.elements);
    EXPECT_EQ(lit_pixels(f.pc.machine.video), 0);
    EXPECT_EQ(f.commands().back(), "SCRE,VERIF,RC") << "waits again";
  }
}

// A row number beyond 16 bits cannot be stored: the failure goes to the disk-error handler,
// no cell changes and the editor waits again.
TEST(EditorToggle, ARowNumberThatDoesNotFitIsReported) {
  ScriptedUtility f;
  enter_mode(f, sixteen_colours);
  // A message left by an earlier check must not be shown; the expected ERRO below carries the disk
  // error text instead.
  f.utility.state.error_message = "INVALID DIRECTORY";
  qvmouse::CursorGrid before = f.utility.grid;
  toggle(f, "L99999", 3, "Y");
  press(f, "ESC");

  mouse_testing::RunOutcome outcome = run_editor(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  // The read-back is sent before the row number is converted, so the RECO still appears and the
  // error follows it.
  const std::vector<std::string> loop{"SCRE,VERIF,RC", "CURR", "RECO,L99999, 3",
                                      "ERRO,DISK ERROR ... TRY AGAIN", "SCRE,VERIF,RC"};
  EXPECT_EQ(f.dm.commands_from("SCRE,VERIF,RC"), loop);
  EXPECT_FALSE(qvmouse::is_true(f.utility.state.check_ok));
  EXPECT_EQ(f.utility.grid.elements, before.elements);
}

// ---- Leaving and coming back ---------------------------------------------------------------

TEST(EditorCycle, HotSpotEscapeStartsTheCycleOverWithTheGridKept) {
  ScriptedUtility f;
  enter_mode(f, text_mode);
  toggle(f, "L2", 2, "Y");
  press(f, "RET");
  // The hot spot form waits with SCRE,VERI,RC and the editor with SCRE,VERIF,RC. The two have
  // separate answers, so the spelling decides which form gets the Esc.
  f.dm.queue("SCRE,VERI,RC", ScriptedChannel::ended("ESC"));
  press(f, "ESC");

  run_editor(f);

  // The list starts at the first MESS command, so its later entries belong to the second cycle:
  // the USE at 3, the four cleared lines at 4 to 7, and row 2 at 9.
  std::vector<std::string> again = f.dm.commands_from("MESS, ");
  ASSERT_GE(again.size(), 4U);
  EXPECT_EQ(again.at(3), "USE,QVOURIS1.AID,1,20");
  EXPECT_EQ(again.at(4), "DISP,EFF, 1=");
  EXPECT_EQ(again.at(9), "DISP,LIGNE, 2=" + row_text({2}));
  // One EXIT for each set-up of the editor shows that the cycle ran twice.
  EXPECT_EQ(count(f.commands(), "EXIT,TAB=A"), 2);
  EXPECT_EQ(f.utility.grid.cell(2, 2), 1);
}

TEST(EditorCycle, AfterASaveEveryNewCycleActivatesTheFile) {
  ScriptedUtility f;
  enter_mode(f, sixteen_colours);
  press(f, "RET");
  // The hot spot is chosen at P1, column 1, and Enter then reads P1 back as 1 before the save form
  // asks for the name.
  f.dm.queue("SCRE,VERI,RC", ScriptedChannel::ended("XXX"));
  f.dm.queue("CURR", ScriptedChannel::current("P1", 1));
  f.dm.queue("SCRE,VERI,RC", ScriptedChannel::ended("RET"));
  f.dm.queue("RECO,P1", ScriptedChannel::number(1));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("RET"));
  f.dm.queue("RECO,FICHIER", ScriptedChannel::done("ARROW"));
  press(f, "ESC");

  mouse_testing::RunOutcome outcome = run_editor(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(f.pc.drive_c.read("ARROW.M").size(), 68U);
  std::vector<std::string> after_save = f.dm.commands_from("MOUSE,C=");
  // The first entry is the activation sent by the save itself. The new cycle follows with its USE
  // at 1, the 16 rows at 2 to 17, its own activation at 18, the EXIT at 19 and the wait at 20,
  // which makes 21.
  ASSERT_GE(after_save.size(), 21U);
  EXPECT_EQ(after_save.at(1), "USE,QVOURIS1.AID,1,20");
  EXPECT_EQ(after_save.at(18), "MOUSE,C=C:ARROW.M");
  EXPECT_EQ(after_save.at(19), "EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
}

}  // namespace
