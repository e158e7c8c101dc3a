// The form library: every form the programs use, the library file's faults, and where it is found.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/form_library.h"
#include "display_fixture.h"
#include "support/temp_folder.h"

namespace {

using display_testing::DisplayFixture;

struct FormFields {
  std::string form;
  std::vector<std::string> fields;  // as the programs name them
};

void PrintTo(const FormFields& c, std::ostream* out) {
  *out << c.form;
}

class LibraryForms : public ::testing::TestWithParam<FormFields> {};

// Takes the form into use, then reads each field with RECO. Only the answer's first character is
// compared: 0 means the field was found, while the rest depends on its kind and content.
TEST_P(LibraryForms, HaveTheFieldsTheProgramsUse) {
  DisplayFixture dm;
  dm.load_library();
  EXPECT_EQ(dm.answer("USE," + GetParam().form), "0 \r");
  for (const std::string& field : GetParam().fields) {
    EXPECT_EQ(dm.send("RECO," + field)[0], '0') << GetParam().form << " " << field;
  }
}

// The number after a comma picks one line of a repeated field or one cell of a grid row, so "L1,
// 16" asks for cell 16 of L1. An entry such as "LIGNE,16" fails if the form repeats the field
// fewer times.
INSTANTIATE_TEST_SUITE_P(
    Table, LibraryForms,
    ::testing::Values(FormFields{"QVOURIS0.AID", {"REP", "FICHIER", "MODE"}},
                      FormFields{"ABANDON.AID", {}},
                      FormFields{
                          "QVOURIS1.AID",
                          {"LIGNE, 1", "LIGNE,16", "L1", "L16", "EFF, 1", "EFF, 4", "L1, 16"}},
                      FormFields{"QVOURIS2.AID", {"LIGNE, 1", "LIGNE,16", "P1", "P16", "EFF, 4"}},
                      FormFields{"QVOURIS3.AID", {"FICHIER"}},
                      FormFields{"QVOURIS4.AID", {"LISTE", "LISTE, 1", "LISTE,10"}}));

TEST(LibraryForms, AttentionAndNumberFieldsAreMarked) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID"});
  // An attention field answers E and a number instead of its text, here 0 right after USE.
  EXPECT_EQ(dm.answer("RECO,MODE"), "0E0\r");
  // Names are looked up in the form in use: LISTE belongs to QVOURIS4.AID, so the main form
  // refuses it with 2 5.
  EXPECT_EQ(dm.answer("RECO,LISTE"), "2 5");
  EXPECT_EQ(dm.answer("RECO,LIGNE, 17"), "2 5");
}

struct BrokenCase {
  std::string text;
  std::string message;  // part of the refusal's message
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.message;
}

class BrokenLibrary : public ::testing::TestWithParam<BrokenCase> {};

// Loads the text from drive C and reads the reason from DIAG. The expected message may be just a
// part of it. The last check fails if a form read before the fault stays usable.
TEST_P(BrokenLibrary, IsRefusedWithItsLine) {
  DisplayFixture dm;
  dm.pc.drive_c.write_text("BAD.LBR", GetParam().text);
  EXPECT_EQ(dm.answer("LIBR,C:BAD.LBR,RC"), "2 3");
  const std::string why = dm.answer("DIAG");
  EXPECT_NE(why.find(GetParam().message), std::string::npos) << why;
  EXPECT_EQ(dm.answer("USE,F.AID"), "2 4");  // nothing of it was loaded
}

const std::string good_picture = "PICTURE\n|+----+\n|| ab |\n|+----+\nEND PICTURE\n";

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLibrary,
    ::testing::Values(
        BrokenCase{"# nothing\n", "line 1: the library holds no form"},
        BrokenCase{"FORMS F.AID\n", "line 1: expected \"FORM name\""},
        BrokenCase{"FORM F.AID\n" + good_picture, "line 6: form F.AID has no \"END FORM\""},
        BrokenCase{"FORM F.AID\nPICTURE\n|abc\n", "line 3: the picture of form F.AID has no"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD A TXT 2 2 3\nEND FORM\n",
                   "line 7: unknown field kind \"TXT\""},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD A TEXT 2 5 9\nEND FORM\n",
                   "line 8: field A of form F.AID lies outside the picture"},
        BrokenCase{
            "FORM F.AID\n" + good_picture + "FIELD A TEXT 2 2 3\nFIELD B TEXT 2 4 2\nEND FORM\n",
            "line 9: fields A and B of form F.AID share a cell"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD A TEXT 2 2 3 BOLD\nEND FORM\n",
                   "line 7: field A: unknown or incomplete option \"BOLD\""},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD A SPOT 2 2 1 OVER Z\nEND FORM\n",
                   "line 8: field A of form F.AID: a SPOT field needs OVER"},
        BrokenCase{"FORM F.AID\nKEYS ESC=Q\n" + good_picture + "END FORM\n",
                   "line 2: KEYS: exit key ESC needs one of the letters"},
        BrokenCase{"FORM F.AID\nALSO FK2=A,XYZ=A\n" + good_picture + "END FORM\n",
                   "line 2: ALSO: unknown exit key \"XYZ\""},
        BrokenCase{"FORM F.AID\nSAME FK0=ENTER\n" + good_picture + "END FORM\n",
                   "line 2: SAME: unknown key \"ENTER\""},
        BrokenCase{"FORM F.AID\nSAME YES=RET\n" + good_picture + "END FORM\n",
                   "line 2: SAME: \"YES\" is neither a key name nor a letter or digit"},
        BrokenCase{"FORM F.AID\nSAME FK0\n" + good_picture + "END FORM\n",
                   "line 2: SAME needs key=key"},
        BrokenCase{"FORM F.AID\n" + good_picture + "HELP " + std::string(77, 'x') + "\nEND FORM\n",
                   "line 7: a HELP line is longer than 76 characters"},
        BrokenCase{
            "FORM F.AID\n" + good_picture + "END FORM\nFORM f.aid\n" + good_picture + "END FORM\n",
            "line 14: form F.AID is defined twice"},
        BrokenCase{"FORM F.AID\nPICTURE\nabc\nEND PICTURE\nEND FORM\n",
                   "line 3: a picture row starts with \"|\""},
        // Numbers are bounded where they are read, so no form geometry can overflow.
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD X TEXT 1 2147483647 2\nEND FORM\n",
                   "line 7: field X: column is a number from 1 to 80"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD X TEXT 2147483647 1 2 COUNT 2\n",
                   "line 7: field X: row is a number from 1 to 30"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD X TEXT 1 1 81\n",
                   "line 7: field X: width is a number from 1 to 80"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD X TEXT 1 1 2 COUNT 2147483647\n",
                   "line 7: field X: COUNT is a number from 1 to 30"},
        BrokenCase{"FORM F.AID\n" + good_picture + "FIELD X NUMBER 2 2 3 RANGE 1 99999\n",
                   "line 7: field X: RANGE high is a number from -32768 to 32767"},
        BrokenCase{"FORM F.AID\nPLACE 2147483647 2147483647\n" + good_picture + "END FORM\n",
                   "line 2: PLACE: row is a number from 1 to 30"},
        BrokenCase{"FORM F.AID\nPLACE 1 81\n", "line 2: PLACE: column is a number from 1 to 80"},
        // An exit map is judged by its final bindings.
        BrokenCase{"FORM F.AID\nKEYS ESC=A,RET=A,ESC=N,RET=N\n",
                   "line 2: KEYS: no key of the exit map ends the form"}));

// Each special character takes several bytes of UTF-8 in the source but must become one byte, so
// that one byte of a picture row is one screen cell. The lookup by x.aid also shows that the case
// of a form's name does not count.
TEST(LibraryFile, SpecialCharactersOfTheSourceBecomeCodePage437) {
  const auto parsed = display::parse_library("FORM X.AID\nPICTURE\n|┌─┐·\nEND PICTURE\nEND FORM\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.value->find("x.aid")->picture[0], "\xDA\xC4\xBF\xFA");
  EXPECT_EQ(display::parse_library("FORM X.AID\nPICTURE\n|€\nEND PICTURE\nEND FORM\n").error,
            "line 3: a character of this picture row has no code page 437 equivalent");
}

// The number after E is the count of forms loaded. When the named path cannot be read, its drive
// and folder are dropped and the bare file name is tried in the forms folder. OTHER.LBR is in
// neither place and gives 2 2; an empty name or an unknown option gives 2 6.
TEST(LibraryFile, IsLookedForInTheOwnFormsFolderWhenTheNamedOneIsMissing) {
  DisplayFixture dm;
  EXPECT_EQ(dm.answer("LIBR,C:QVMOUSE.LBR,RC"), "0E8\r");
  EXPECT_EQ(dm.answer("LIBR,D:\\FORMS\\qvmouse.lbr,RC"), "0E8\r");  // no drive D: at all
  EXPECT_EQ(dm.answer("LIBR,C:\\NOWHERE\\QVMOUSE.LBR"), "0E8\r");
  EXPECT_EQ(dm.answer("LIBR,C:OTHER.LBR,RC"), "2 2");
  EXPECT_EQ(dm.answer("LIBR,,RC"), "2 6");
  EXPECT_EQ(dm.answer("LIBR,C:QVMOUSE.LBR,FAST"), "2 6");
}

// The second constructor argument is the folder to fall back on: an empty folder has no library to
// offer, and an empty path turns the fallback off. Either way the missing file answers 2 2.
TEST(LibraryFile, TheNamedFileComesFirstAndTheFallbackCanBeOff) {
  testing_support::TempFolder empty_forms;
  DisplayFixture dm(pc::Adapter::vga, empty_forms.path());
  EXPECT_EQ(dm.answer("LIBR,C:QVMOUSE.LBR,RC"), "2 2");
  DisplayFixture no_fallback(pc::Adapter::vga, {});
  EXPECT_EQ(no_fallback.answer("LIBR,C:QVMOUSE.LBR,RC"), "2 2");
  EXPECT_NE(no_fallback.answer("DIAG").find("cannot read C:QVMOUSE.LBR (error 53)"),
            std::string::npos);
  // A failed LIBR does not spoil the next one. Only the forms of the file loaded here are known
  // afterwards, so QVOURIS0.AID is refused.
  no_fallback.pc.drive_c.write_text(
      "MY.LBR", "FORM ONE.AID\nPICTURE\n|one\nEND PICTURE\nFIELD A TEXT 1 1 3\nEND FORM\n");
  EXPECT_EQ(no_fallback.answer("LIBR,C:MY.LBR,RC"), "0E1\r");
  EXPECT_EQ(no_fallback.answer("USE,ONE.AID"), "0 \r");
  EXPECT_EQ(no_fallback.answer("RECO,A"), "0 one\r");  // a field starts with what the picture shows
  EXPECT_EQ(no_fallback.answer("USE,QVOURIS0.AID"), "2 4");
}

}  // namespace
