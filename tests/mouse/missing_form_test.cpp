// A form library that lacks one of the utility's forms: the user is told which, and is back
// where nothing is lost, never left out of the program without a word.
#include <gtest/gtest.h>

#include <string>

#include "mouse/utility_fixture.h"

namespace {

struct MissingFormCase {
  std::string name;           // of the test
  std::string form;           // left out of the library
  std::string keys;           // the user's, after start-up
  std::string still_shown;    // the screen the user is on afterwards
  bool shows_message = true;  // the message line names the missing form
};

void PrintTo(const MissingFormCase& c, std::ostream* out) {
  *out << c.name;
}

class MissingForm : public ::testing::TestWithParam<MissingFormCase> {};

TEST_P(MissingForm, IsToldAndTheUtilityWaitsWhereNothingIsLost) {
  const MissingFormCase& c = GetParam();
  mouse_testing::BuiltInUtility run;
  const std::string library = mouse_testing::library_without(c.form);
  ASSERT_FALSE(library.empty());
  run.pc.drive_c.write_text("QVMOUSE.LBR", library);
  run.pc.drive_c.write_text("ARROW.M", std::string(68, '\0'));
  run.script_keys(c.keys);

  const mouse_testing::RunOutcome outcome = run.run();

  const std::string screen = run.pc.screen_text();
  ASSERT_TRUE(outcome.exhausted) << "the utility should wait for the user\n" << screen;
  EXPECT_NE(screen.find(c.still_shown), std::string::npos) << screen;
  const std::string message = "FORM " + c.form + " NOT IN THE LIBRARY";
  EXPECT_EQ(screen.find(message) != std::string::npos, c.shows_message) << screen;
  EXPECT_EQ(run.pc.front_end.keys_left(), 0U);
  EXPECT_EQ(run.pc.drive_c.read("ARROW.M"), std::vector<std::uint8_t>(68, 0)) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingForm,
    ::testing::Values(
        // F10 passes the checks, finds no editor and comes back to the main form.
        MissingFormCase{"EditorBackOnTheMainForm", "QVOURIS1.AID", "F10", "MOUSE CURSOR EDITOR"},
        // The message stays until the user has pressed a key on the main form.
        MissingFormCase{"EditorMessageGoesWithAKey", "QVOURIS1.AID", "F10 TAB",
                        "MOUSE CURSOR EDITOR", false},
        // Esc asks to leave: the message stands in for the confirmation, and Esc stays.
        MissingFormCase{"ConfirmationToldOverTheMainForm", "ABANDON.AID", "ESC",
                        "MOUSE CURSOR EDITOR"},
        MissingFormCase{"ConfirmationEscapeStays", "ABANDON.AID", "ESC ESC", "MOUSE CURSOR EDITOR",
                        false},
        MissingFormCase{"ConfirmationAskedAgain", "ABANDON.AID", "ESC ESC ESC",
                        "MOUSE CURSOR EDITOR"},
        // The hot-spot screen is missing: the editor comes back with its grid.
        MissingFormCase{"HotSpotBackInTheEditor", "QVOURIS2.AID", "F10 RET", "Cursor shape"},
        // The save form is missing: nothing is written, the editor comes back.
        MissingFormCase{"SaveFormBackInTheEditor", "QVOURIS3.AID", "F10 RET RET", "Cursor shape"},
        // The question before dropping changes is missing: a question that cannot be asked
        // keeps the changes, and the editor says why it stays.
        MissingFormCase{"DropQuestionToldInTheEditor", "DROP.AID", "F10 SPACE ESC", "Cursor shape"},
        // The file list is missing: nothing is chosen, Esc goes back to the main form.
        MissingFormCase{"ListToldOverTheMainForm", "QVOURIS4.AID", "F1", "MOUSE CURSOR EDITOR"},
        MissingFormCase{"ListEscapeBackOnTheMainForm", "QVOURIS4.AID", "F1 ESC",
                        "MOUSE CURSOR EDITOR", false}),
    [](const ::testing::TestParamInfo<MissingFormCase>& info) { return info.param.name; });

TEST(MissingForm, AnEditWaitsInTheGridWhenTheHotSpotScreenIsMissing) {
  mouse_testing::BuiltInUtility run;
  run.pc.drive_c.write_text("QVMOUSE.LBR", mouse_testing::library_without("QVOURIS2.AID"));
  run.pc.drive_c.write_text("ARROW.M", std::string(68, '\0'));
  run.script_keys("F10 SPACE RET");

  const mouse_testing::RunOutcome outcome = run.run();

  ASSERT_TRUE(outcome.exhausted) << run.pc.screen_text();
  EXPECT_EQ(run.utility.grid.cell(1, 1), 1) << "the toggled cell is still set";
  EXPECT_NE(run.pc.screen_text().find('*'), std::string::npos) << run.pc.screen_text();
}

TEST(MissingForm, WithoutTheReplaceQuestionNoOtherFileIsReplaced) {
  mouse_testing::BuiltInUtility run;
  run.pc.drive_c.write_text("QVMOUSE.LBR", mouse_testing::library_without("REPLACE.AID"));
  run.pc.drive_c.write_text("ARROW.M", std::string(68, '\0'));
  const std::vector<std::uint8_t> other(68, 0x55);
  run.pc.drive_c.write("OTHER.M", other);
  // Edit ARROW, go on through the hot spot to the save form and save as OTHER.
  run.script_keys(R"(F10 RET RET BS BS BS BS BS "OTHER" RET)");

  const mouse_testing::RunOutcome outcome = run.run();

  const std::string screen = run.pc.screen_text();
  ASSERT_TRUE(outcome.exhausted) << screen;
  EXPECT_NE(screen.find("Save the cursor"), std::string::npos) << "the save form is back\n"
                                                               << screen;
  EXPECT_NE(screen.find("FORM REPLACE.AID NOT IN THE LIBRARY"), std::string::npos) << screen;
  EXPECT_EQ(run.pc.drive_c.read("OTHER.M"), other);
}

}  // namespace
