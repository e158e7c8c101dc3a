// The editor reached the way the user reaches it: start-up, the main form's check chain and
// the cursor load, with the scripted display manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;

std::vector<std::string> editor_visits_row_1(const std::vector<std::string>& commands) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i + 1 < commands.size(); ++i) {
    if (commands[i] == "USE,QVOURIS1.AID,1,20") {
      rows.push_back(commands[i + 1]);
    }
  }
  return rows;
}

TEST(EditorScenario, LeavingWithEscapeDropsTheEditAndTheFileComesBackAsStored) {
  ScriptedUtility f;
  f.answer_start_up();
  std::vector<std::uint8_t> content(68, 0xFF);
  std::fill(content.begin() + 36, content.end(), std::uint8_t{0});
  content.at(37) = 0x80;  // row 1, column 1
  content.at(5) = 0x3F;   // and its outline: screen mask rows 1 and 2, 3FFF and 7FFF
  content.at(7) = 0x7F;
  f.pc.drive_c.write("ARROW.M", content);
  f.dm.always("RECO,REP", ScriptedChannel::done("C:\\"));
  f.dm.always("RECO,FICHIER", ScriptedChannel::done("ARROW"));
  f.dm.always("RECO,MODE", ScriptedChannel::number(4));
  for (const char* key : {"FK0", "XXX", "ESC", "FK0", "ESC"}) {
    f.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended(key));
  }
  f.dm.queue("CURR", ScriptedChannel::current("L1", 3));
  f.dm.queue("RECO,L1", ScriptedChannel::done("Y"));
  f.dm.queue("SCRE", ScriptedChannel::ended("RET"));  // drop the changes

  mouse_testing::RunOutcome outcome = f.run();

  ASSERT_TRUE(outcome.exhausted) << "ends waiting on the main form";
  const std::string stored_row = "DISP,LIGNE, 1=\xC3*" + std::string(15, ' ');
  EXPECT_EQ(editor_visits_row_1(f.commands()), (std::vector<std::string>{stored_row, stored_row}));
  EXPECT_EQ(std::count(f.commands().begin(), f.commands().end(), "MOUSE,YES"), 2);
  // Back on the main form: text mode, the grid cleared, the file untouched.
  EXPECT_EQ(f.pc.machine.video.mode().screen_mode, 0);
  EXPECT_EQ(f.utility.grid.cell(1, 1), 0);
  EXPECT_EQ(f.pc.drive_c.read("ARROW.M"), content);
}

}  // namespace
