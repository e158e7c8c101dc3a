// The hot-spot screen against the scripted display manager: the exact commands of its entry,
// the choice of a row, and the hand-over of the chosen hot spot to the record and the save form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;

void prepare(ScriptedUtility& f) {
  mouse_testing::set_started_state(f.utility.state);
  f.utility.state.extension = ".M";
  f.utility.state.cursor_name = "ARROW";
  f.utility.state.form_suffix = ",1,20";
}

void press(ScriptedUtility& f, const std::string& key) {
  f.dm.queue("SCRE,VERI,RC", ScriptedChannel::ended(key));
}

// "XXX" with the current field named `field`.
void move_to(ScriptedUtility& f, const std::string& field) {
  press(f, "XXX");
  f.dm.queue("CURR", ScriptedChannel::current(field, 1));
}

mouse_testing::RunOutcome run_screen(ScriptedUtility& f) {
  return f.run_step([&] { f.utility.hot_spot_screen(); });
}

// What was sent once the screen's entry was over.
std::vector<std::string> loop_commands(const ScriptedUtility& f) {
  return f.dm.commands_from("SCRE,VERI,RC");
}

long count(const std::vector<std::string>& commands, const std::string& prefix) {
  return std::count_if(commands.begin(), commands.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST(HotSpotScreen, EntryShowsTheRowsWithDotsAndForgetsTheLastRow) {
  ScriptedUtility f;
  prepare(f);
  f.utility.grid.cell(1, 1) = 1;
  f.utility.grid.cell(16, 9) = 1;
  f.utility.state.hot_spot_row = 9;
  press(f, "ESC");

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  const std::string dots(16, '\xFA');
  std::vector<std::string> expected{"USE,QVOURIS2.AID,1,20"};
  for (int row = 1; row <= 16; ++row) {
    std::string text = "\xC3" + dots;
    if (row == 1) {
      text[1] = '*';
    }
    if (row == 16) {
      text[9] = '*';
    }
    expected.push_back("DISP,LIGNE, " + std::to_string(row) + "=" + text);
  }
  expected.insert(expected.end(), {"MESS, ", "EXIT,UPA=U,DNA=D,ESC=A,RET=A", "SCRE,VERI,RC"});
  EXPECT_EQ(f.commands(), expected);
  EXPECT_EQ(f.utility.state.hot_spot_row, 0);
  EXPECT_EQ(f.utility.state.empty_char, 250);
}

// A shape loaded with its hot spot (or saved with one) starts on it: its row chosen, its P
// field pointing at the column, the cursor there; Enter at once keeps it.
TEST(HotSpotScreen, AKeptHotSpotIsChosenAtEntryAndEnterKeepsIt) {
  ScriptedUtility f;
  prepare(f);
  f.utility.state.kept_hot_spot_row = 12;
  f.utility.state.kept_hot_spot_column = 3;
  press(f, "RET");
  f.dm.queue("RECO,P12", ScriptedChannel::number(3));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  const std::vector<std::string>& sent = f.commands();
  const auto exit_map = std::find(sent.begin(), sent.end(), "EXIT,UPA=U,DNA=D,ESC=A,RET=A");
  ASSERT_NE(exit_map, sent.end());
  EXPECT_EQ(std::vector<std::string>(exit_map + 1, exit_map + 5),
            (std::vector<std::string>{"DISP,P12=3", "FIRS,P12", "SCRE,VERI,RC", "RECO,P12"}));
  EXPECT_EQ(f.utility.state.hot_spot_row, 12);
  EXPECT_EQ(f.utility.state.hot_spot_column, 3);
  EXPECT_EQ(f.utility.state.pending_record.at(0), 2);
  EXPECT_EQ(f.utility.state.pending_record.at(2), 11);
}

TEST(HotSpotScreen, MovingBetweenRowsResetsTheRowLeftBehind) {
  ScriptedUtility f;
  prepare(f);
  move_to(f, "P3");
  move_to(f, "P3  ");  // the same row again
  move_to(f, "P5");
  press(f, "RET");
  f.dm.queue("RECO,P5", ScriptedChannel::number(7));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));  // the save form, left at once

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  const std::vector<std::string> loop{
      "SCRE,VERI,RC", "CURR",      "SCRE,VERI,RC", "CURR",    "SCRE,VERI,RC",
      "CURR",         "disp,P3=0", "SCRE,VERI,RC", "RECO,P5", "USE,QVOURIS3.AID,1,20",
  };
  std::vector<std::string> sent = loop_commands(f);
  ASSERT_GE(sent.size(), loop.size());
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 10), loop);
  EXPECT_EQ(f.utility.state.hot_spot_row, 5);
  EXPECT_EQ(f.utility.state.hot_spot_column, 7);
  const qvmouse::CursorRecord& record = f.utility.state.pending_record;
  EXPECT_EQ(std::vector<int>(record.begin(), record.begin() + 4),
            (std::vector<int>{0x06, 0x00, 0x04, 0x00}));
  EXPECT_EQ(f.commands().back(), "SCRE,RC");
}

TEST(HotSpotScreen, TwoDigitRowsHaveNoBlankBeforeTheNumber) {
  ScriptedUtility f;
  prepare(f);
  move_to(f, "P10");
  move_to(f, "P12");
  press(f, "RET");
  f.dm.queue("RECO,P12", ScriptedChannel::number(16));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));
  run_screen(f);
  EXPECT_EQ(count(f.commands(), "disp,P10=0"), 1);
  EXPECT_EQ(count(f.commands(), "RECO,P12"), 1);
  EXPECT_EQ(count(f.commands(), "disp,"), 1);
}

TEST(HotSpotScreen, ReturnWithoutAChosenRowIsIgnored) {
  ScriptedUtility f;
  prepare(f);
  press(f, "RET");
  move_to(f, "P");  // no number: no row
  press(f, "RET");
  press(f, "TAB");
  press(f, "ESC");

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  const std::vector<std::string> loop{"SCRE,VERI,RC", "SCRE,VERI,RC", "CURR",
                                      "SCRE,VERI,RC", "SCRE,VERI,RC", "SCRE,VERI,RC"};
  EXPECT_EQ(loop_commands(f), loop);
  EXPECT_EQ(f.utility.state.pending_record, qvmouse::CursorRecord{});
}

// A row number of 0 or below names no row: RET reads nothing back and saves nothing.
TEST(HotSpotScreen, ReturnWithARowOfZeroOrBelowIsIgnored) {
  for (const char* field : {"P0", "P-3", "P-0.4"}) {
    SCOPED_TRACE(field);
    ScriptedUtility f;
    prepare(f);
    move_to(f, field);
    press(f, "RET");
    press(f, "ESC");

    mouse_testing::RunOutcome outcome = run_screen(f);

    ASSERT_FALSE(outcome.exhausted) << outcome.message;
    const std::vector<std::string> loop{"SCRE,VERI,RC", "CURR", "SCRE,VERI,RC", "SCRE,VERI,RC"};
    EXPECT_EQ(loop_commands(f), loop);
    EXPECT_EQ(f.utility.state.pending_record, qvmouse::CursorRecord{});
  }
}

// A row number beyond 16 bits cannot be stored: the failure is reported like any other and the
// row chosen before stays chosen.
TEST(HotSpotScreen, ARowNumberThatDoesNotFitIsReportedAndTheChoiceKept) {
  ScriptedUtility f;
  prepare(f);
  f.utility.state.error_message = "INVALID DIRECTORY";
  move_to(f, "P4");
  move_to(f, "P99999");
  press(f, "RET");
  f.dm.queue("RECO,P4", ScriptedChannel::number(2));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  const std::vector<std::string> loop{
      "SCRE,VERI,RC", "CURR",    "SCRE,VERI,RC", "CURR", "ERRO,DISK ERROR ... TRY AGAIN",
      "SCRE,VERI,RC", "RECO,P4",
  };
  std::vector<std::string> sent = loop_commands(f);
  ASSERT_GE(sent.size(), loop.size());
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 7), loop);
  EXPECT_EQ(f.utility.state.hot_spot_row, 4);
  EXPECT_EQ(count(f.commands(), "disp,"), 0);
}

TEST(HotSpotScreen, EscapeDropsTheChoiceAndAnotherEntryStartsWithoutARow) {
  ScriptedUtility f;
  prepare(f);
  move_to(f, "P4");
  press(f, "ESC");
  move_to(f, "P6");
  press(f, "ESC");

  run_screen(f);
  run_screen(f);

  EXPECT_EQ(count(f.commands(), "disp,"), 0) << "the second entry had no row chosen";
  EXPECT_EQ(count(f.commands(), "RECO,"), 0);
  EXPECT_EQ(count(f.commands(), "MESS, "), 2);
  EXPECT_EQ(count(f.commands(), "EXIT,UPA=U,DNA=D,ESC=A,RET=A"), 2);
  EXPECT_EQ(f.utility.state.hot_spot_row, 6);
}

TEST(HotSpotScreen, ConfirmedHotSpotIsSavedAsChosen) {
  ScriptedUtility f;
  prepare(f);
  f.utility.grid.cell(1, 1) = 1;
  move_to(f, "P1");
  press(f, "RET");
  f.dm.queue("RECO,P1", ScriptedChannel::number(0));  // no range test: column 0 is x -1
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("RET"));
  f.dm.queue("RECO,FICHIER", ScriptedChannel::done("ARROW"));

  mouse_testing::RunOutcome outcome = run_screen(f);

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  std::vector<std::uint8_t> content = f.pc.drive_c.read("ARROW.M");
  ASSERT_EQ(content.size(), 68U);
  EXPECT_EQ(std::vector<int>(content.begin(), content.begin() + 8),
            (std::vector<int>{0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x3F, 0xFF, 0x7F}));
  EXPECT_EQ(f.commands().back(), "MOUSE,C=C:ARROW.M");
}

}  // namespace
