// The keys of the save form's name field as people expect them, on the built-in display
// manager: the form shows HOURGLAS, a full field of 8 letters; End puts the cursor after the
// last letter, so Backspace takes it; a key the field cannot take beeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "display/form_runner.h"
#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

struct FieldCase {
  std::string name;
  std::string keys;   // typed into the save form, before the Enter that saves
  std::string saved;  // the file then written
  std::size_t beeps;  // refusals heard while typing
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.name;
}

class SaveFormKeys : public testing::TestWithParam<FieldCase> {};

TEST_P(SaveFormKeys, EditTheFullNameAsPeopleExpect) {
  const FieldCase& c = GetParam();
  BuiltInUtility run;
  run.pc.drive_c.write("HOURGLAS.M",
                       mouse_testing::record_bytes(mouse_testing::grid_of({{1, 1}}), 1, 1));
  // The file, the editor, a cell, the hot spot kept: the save form shows HOURGLAS.
  run.script_keys(R"(TAB "HOURGLAS" F10 RIGHT SPACE RET RET)");
  ASSERT_TRUE(run.run().exhausted);
  ASSERT_TRUE(mouse_testing::shows(run, "Save the cursor")) << run.pc.screen_text();
  const auto refusals = [&run] {
    std::size_t count = 0;
    for (const pc::Tone& tone : run.pc.machine.speaker.tones()) {
      count += tone.frequency_hz == display::refusal_beep_hz ? 1 : 0;
    }
    return count;
  };
  const std::size_t beeps_before = refusals();
  run.script_keys(c.keys + " RET");
  const mouse_testing::RunOutcome outcome =
      run.run_step([&run] { run.utility.save_cursor_file(); });
  ASSERT_FALSE(outcome.exhausted) << outcome.message << "\n" << run.pc.screen_text();
  EXPECT_TRUE(std::filesystem::exists(run.pc.drive_c.path() / c.saved)) << run.pc.screen_text();
  EXPECT_EQ(refusals() - beeps_before, c.beeps);
}

const std::string eight_bs = "BS BS BS BS BS BS BS BS";

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFormKeys,
    testing::Values(
        FieldCase{"EndAndEightBackspacesEmptyTheField", "END " + eight_bs + R"( "HG2")", "HG2.M",
                  0},
        FieldCase{"BackspaceOnEnteringTakesTheLastLetter", R"(BS "Z")", "HOURGLAZ.M", 0},
        FieldCase{"TypingIntoAFullFieldBeeps", R"("X" HOME "Y")", "HOURGLAS.M", 2},
        FieldCase{"RightPastTheLastLetterBeeps", "END RIGHT", "HOURGLAS.M", 1},
        FieldCase{"LeftToTheLastLetterThenDelete", R"(END LEFT DEL "2")", "HOURGLA2.M", 0},
        FieldCase{"OverwriteReplacesEvenInAFullField", R"(INS HOME "AB")", "ABURGLAS.M", 0},
        FieldCase{"AControlKeyBeeps", R"(C-A "X")", "HOURGLAS.M", 2}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// An empty name gets the rule for names on the message line, and the form stays.
TEST(SaveFormKeys, AnEmptyNameSaysWhatANameIs) {
  BuiltInUtility run;
  run.script_keys(R"(F10 SPACE RET DOWN UP RET )" + eight_bs + " RET");
  ASSERT_TRUE(run.run().exhausted);
  // On the 40 columns of display mode 3 the message takes two lines.
  EXPECT_TRUE(mouse_testing::shows(run, "A FILE NAME IS 1 TO 8 LETTERS OR"))
      << run.pc.screen_text();
  EXPECT_TRUE(mouse_testing::shows(run, "DIGITS, WITHOUT .M"));
  EXPECT_TRUE(mouse_testing::shows(run, "Save the cursor"));
}

}  // namespace
