#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using mouse_testing::library_without;
using mouse_testing::shows;

// The user's keys, then the run until it ends or waits for a key the script
// does not have.
mouse_testing::RunOutcome run_with_keys(BuiltInUtility& run, std::string_view keys) {
  run.script_keys(keys);
  return run.run();
}

TEST(MainFormBuiltIn, TheMainFormAppearsWithTheStartDirectoryAndModeThree) {
  BuiltInUtility run;
  run.pc.drive_c.make_folder("UTIL/MOUSE");
  ASSERT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL\\MOUSE"), 0);

  auto outcome = run_with_keys(run, "");

  ASSERT_TRUE(outcome.exhausted) << "the program should wait on its main form";
  EXPECT_TRUE(shows(run, "MOUSE CURSOR EDITOR")) << run.pc.screen_text();
  EXPECT_TRUE(shows(run, "C:\\UTIL\\MOUSE ")) << run.pc.screen_text();
  EXPECT_TRUE(shows(run, "Display mode 3")) << run.pc.screen_text();
  EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 0);
}

TEST(MainFormBuiltIn, EscapeThenEnterLeavesInTheStartDirectory) {
  BuiltInUtility run;
  run.pc.drive_c.make_folder("UTIL");
  ASSERT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL"), 0);

  auto outcome = run_with_keys(run, "ESC RET");

  ASSERT_FALSE(outcome.exhausted) << outcome.message << "\n" << run.pc.screen_text();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(run.pc.machine.dos.current_directory('C'), "\\UTIL");
  EXPECT_EQ(run.pc.screen_text().find_first_not_of('\n'), std::string::npos)
      << "the screen is cleared on leaving:\n"
      << run.pc.screen_text();
}

TEST(MainFormBuiltIn, EscapeTwiceStaysOnTheMainForm) {
  BuiltInUtility run;

  auto outcome = run_with_keys(run, "ESC ESC");

  ASSERT_TRUE(outcome.exhausted) << "the program should wait on its main form again";
  EXPECT_TRUE(shows(run, "MOUSE CURSOR EDITOR")) << run.pc.screen_text();
  EXPECT_FALSE(shows(run, "Leave the cursor editor?")) << run.pc.screen_text();
  EXPECT_EQ(run.pc.front_end.keys_left(), 0U);
}

TEST(MainFormBuiltIn, F10ReachesTheEditorInTheChosenModeAndEscapeComesBack) {
  BuiltInUtility run;

  auto in_editor = run_with_keys(run, "F10");

  ASSERT_TRUE(in_editor.exhausted) << in_editor.message;
  EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 1) << "display mode 3 is screen mode 1";
  EXPECT_TRUE(shows(run, "Cursor shape")) << run.pc.screen_text();

  BuiltInUtility again;
  auto back = run_with_keys(again, "F10 ESC");

  ASSERT_TRUE(back.exhausted) << back.message;
  EXPECT_EQ(again.pc.machine.video.mode().screen_mode, 0);
  EXPECT_TRUE(shows(again, "MOUSE CURSOR EDITOR")) << again.pc.screen_text();

  BuiltInUtility leaving;
  auto ended = run_with_keys(leaving, "F10 ESC ESC RET");
  EXPECT_FALSE(ended.exhausted) << ended.message << "\n" << leaving.pc.screen_text();
  EXPECT_EQ(ended.status, 0);
}

TEST(MainFormBuiltIn, F1OpensTheFileListInsteadOfTheEditor) {
  BuiltInUtility run;
  run.pc.drive_c.write_text("ARROW.M", std::string(68, '\0'));

  auto outcome = run_with_keys(run, "F1");

  ASSERT_TRUE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 0);
  EXPECT_FALSE(shows(run, "Cursor shape")) << run.pc.screen_text();
}

TEST(MainFormBuiltIn, AWrongDirectoryIsToldOnTheForm) {
  BuiltInUtility run;

  auto outcome = run_with_keys(run, R"(END BS BS BS "C:\\NOWHERE" F10)");

  ASSERT_TRUE(outcome.exhausted) << outcome.message;
  EXPECT_TRUE(shows(run, "INVALID DIRECTORY")) << run.pc.screen_text();
  EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 0) << "the editor is not entered";
}

// The built-in display manager behind a count of commands, so that a program that goes round
// without waiting for a key stops the test instead of running on.
class CountedChannel : public client::Channel {
 public:
  explicit CountedChannel(client::Channel& inner) : inner_(inner) {}

  void display_send(std::span<std::uint8_t> request) override {
    if (++sent_ > max_commands) {
      throw pc::ScriptExhausted{"more than " + std::to_string(max_commands) + " commands"};
    }
    inner_.display_send(request);
  }
  void display_probe(std::span<std::uint8_t> request) override { inner_.display_probe(request); }

 private:
  static constexpr int max_commands = 500;
  client::Channel& inner_;
  int sent_ = 0;
};

TEST(MainFormBuiltIn, ALibraryWithoutTheMainFormEndsWithTheLibraryMessage) {
  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display{pc};
  CountedChannel channel{display.channel};
  qvmouse::Utility utility{pc.machine, channel};
  std::string library = library_without("QVOURIS0.AID");
  ASSERT_FALSE(library.empty());
  pc.drive_c.write_text("QVMOUSE.LBR", library);
  pc.front_end.script(R"("x")");

  auto outcome = mouse_testing::run_inside([&] { utility.run({}); });

  ASSERT_FALSE(outcome.exhausted) << outcome.message << "\n" << pc.screen_text();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(pc.screen_text().find("THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY"),
            std::string::npos)
      << pc.screen_text();
  EXPECT_EQ(pc.front_end.keys_left(), 0U);
}

}  // namespace
