// Every screen of the utility whose form run the display manager refuses (a damaged library, a
// form it does not have) is left as ESC leaves it, instead of asking again without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;

struct RefusedRun {
  std::string screen;
  std::string run_command;
  std::function<void(qvmouse::Utility&)> enter;
};

void prepare(ScriptedUtility& f) {
  mouse_testing::set_started_state(f.utility.state);
  f.utility.state.extension = ".M";
  f.utility.state.cursor_name = "ARROW";
  f.pc.drive_c.write("ARROW.M", std::vector<std::uint8_t>(68, 0));
  f.dm.always("RECO,REP", ScriptedChannel::done("C:\\"));
}

TEST(RefusedFormRuns, EachScreenIsLeftAfterOneRefusal) {
  const std::vector<RefusedRun> cases{
      {"editor", "SCRE,VERIF,RC", [](qvmouse::Utility& u) { u.cursor_editor(); }},
      {"hot spot", "SCRE,VERI,RC", [](qvmouse::Utility& u) { u.hot_spot_screen(); }},
      {"save form", "SCRE,RC", [](qvmouse::Utility& u) { u.save_cursor_file(); }},
      {"file list", "SCRE,RC", [](qvmouse::Utility& u) { u.choose_cursor_file(); }},
  };
  for (const RefusedRun& c : cases) {
    SCOPED_TRACE(c.screen);
    ScriptedUtility f;
    prepare(f);
    // A second refusal is scripted; a screen that asks again after the first runs out of
    // answers at the third run and the test reports it instead of hanging.
    f.dm.queue(c.run_command, ScriptedChannel::refused('4'));
    f.dm.queue(c.run_command, ScriptedChannel::refused('4'));
    const std::vector<std::uint8_t> before = f.pc.drive_c.read("ARROW.M");
    const mouse_testing::RunOutcome outcome = f.run_step([&] { c.enter(f.utility); });
    EXPECT_FALSE(outcome.exhausted) << outcome.message;
    const auto runs = std::count(f.commands().begin(), f.commands().end(), c.run_command);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.pc.drive_c.read("ARROW.M"), before);  // nothing saved without the user
    EXPECT_EQ(f.utility.state.cursor_name, "ARROW");
  }
}

}  // namespace
