// Running the main form and the confirmation form with scripted keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

const char* const main_keys = "EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P";

struct MainForm : ::testing::Test {
  void SetUp() override {
    dm.load_library();
    dm.setup({"USE,QVOURIS0.AID", "MOUSE,Y", "DISP,MODE= 3", "DISP,REP=C:\\", "DISP,FICHIER=ARROW",
              main_keys});
  }
  std::string run(std::string_view keys, const std::string& command = "SCRE,VERIF,RC") {
    dm.keys(keys);
    return dm.answer(command);
  }
  DisplayFixture dm;
};

TEST_F(MainForm, ShowsItsFieldsAndKeyHints) {
  EXPECT_EQ(dm.row(6), "                   │ C:\\                                  │");
  EXPECT_EQ(dm.row(9), "                   │ ARROW   .M                           │");
  EXPECT_NE(dm.pc.screen_text().find("F1 list, F10 edit, Esc leave"), std::string::npos);
  EXPECT_NE(dm.row(11).find("Display mode 3      (1 to 7)"), std::string::npos) << dm.row(11);
}

struct ExitCase {
  std::string name;
  std::string keys;
  std::string command;
  std::string answer;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.keys << " in " << c.command;
}

class MainFormExits : public MainForm, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainFormExits, EndWithTheMappedKeyOrXXX) {
  EXPECT_EQ(run(GetParam().keys, GetParam().command), GetParam().answer);
  EXPECT_EQ(dm.pc.front_end.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainFormExits,
    ::testing::Values(
        ExitCase{"f10", "F10", "SCRE,VERIF,RC", "1 FK0 \r"},
        ExitCase{"esc", "ESC", "SCRE,VERIF,RC", "1 ESC \r"},
        ExitCase{"f1_with_veri", "F1", "SCRE,VERI,RC", "1 FK1 \r"},
        // Leaving an attention field after a change asks for attention ...
        ExitCase{"changed_directory_then_tab", R"("UTIL" TAB)", "SCRE,VERIF,RC", "1 XXX \r"},
        ExitCase{"changed_directory_then_enter", R"("UTIL" RET)", "SCRE,VERI,RC", "1 XXX \r"},
        ExitCase{"changed_file_then_back_tab", R"(TAB "X" S-TAB)", "SCRE,VERIF,RC", "1 XXX \r"},
        // ... but not without a change, nor without VERIF, nor for MODE.
        ExitCase{"no_change", "TAB TAB F10", "SCRE,VERIF,RC", "1 FK0 \r"},
        ExitCase{"typed_and_erased", R"("X" BS TAB F10)", "SCRE,VERIF,RC", "1 FK0 \r"},
        ExitCase{"changed_without_verif", R"("UTIL" TAB F10)", "SCRE,RC", "1 FK0 \r"},
        ExitCase{"changed_with_no_options", R"("UTIL" TAB F10)", "SCRE", "1 FK0 \r"},
        ExitCase{"changed_mode", R"(S-TAB "7" TAB F10)", "SCRE,VERIF,RC", "1 FK0 \r"},
        // Keys outside the map are editing keys or beep.
        ExitCase{"keys_outside_the_map", "F5 PGUP UP F10", "SCRE,VERIF,RC", "1 FK0 \r"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(MainForm, CurrNamesTheFieldAndTheNextRunCarriesOn) {
  EXPECT_EQ(run(R"("UTIL" TAB)"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CREP\r 8");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 C:\\UTIL\r");
  // The user was going to FICHIER: typing now goes there.
  EXPECT_EQ(run(R"("X" F10)"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,FICHIER"), "0 ARROWX\r");
  EXPECT_EQ(dm.answer("CURR"), "0CFICHIER\r 7");
}

TEST_F(MainForm, FirsSaysWhereTheNextRunBegins) {
  EXPECT_EQ(run(R"("UTIL" TAB)"), "1 XXX \r");
  dm.setup({"FIRS,REP"});
  EXPECT_EQ(run(R"("X" F10)"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 C:\\UTILX\r");
  // A number typed into MODE after FIRS,MODE replaces it.
  dm.setup({"FIRS,MODE, 3"});
  EXPECT_EQ(run(R"("5" F10)"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,MODE"), "0E5\r");
}

TEST_F(MainForm, TextEditingKeys) {
  // Home, Delete, Insert (overwrite), End, Left, Backspace; letters in capitals.
  EXPECT_EQ(run(R"(HOME DEL "d" END "util" LEFT BS INS HOME "e" F10)"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 E:\\UTL\r");
  // MODE takes digits only.
  EXPECT_EQ(run(R"(S-TAB END "x" BS BS "4" F10)"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,MODE"), "0E4\r");
}

// Backspace takes the character before the cursor; after the last cell of a full field has been
// typed, that is the last character.
TEST_F(MainForm, BackspaceInAFullFieldTakesTheLastCharacter) {
  struct BackspaceCase {
    std::string keys;
    std::string file;
  };
  const std::vector<BackspaceCase> cases = {
      {R"("ABCDEFGH" BS)", "ABCDEFG"},      {R"("ABCDEFGH" BS BS)", "ABCDEF"},
      {R"("ABCDEFGH" BS "X")", "ABCDEFGX"}, {R"("ABCDEFGH" LEFT BS)", "ABCDEFH"},
      {R"("ABCDEFGHI" BS)", "ABCDEFG"},
  };
  for (const BackspaceCase& c : cases) {
    SCOPED_TRACE(c.keys);
    dm.setup({"DISP,FICHIER=", "FIRS,FICHIER"});
    EXPECT_EQ(run(c.keys + " F10"), "1 FK0 \r");
    EXPECT_EQ(dm.answer("RECO,FICHIER"), "0 " + c.file + "\r");
  }
}

TEST_F(MainForm, AfterTheLastCellTheCursorIsReportedOnIt) {
  dm.setup({"DISP,FICHIER=", "FIRS,FICHIER"});
  EXPECT_EQ(run(R"("ABCDEFGH" TAB)", "SCRE,VERIF,RC"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CFICHIER\r 8");
}

TEST_F(MainForm, VerifyLetterAppliesTheFormsChecks) {
  dm.setup({"FIRS,MODE"});
  const std::size_t tones_before = dm.pc.machine.speaker.tones().size();
  dm.keys(R"("9" F10)");
  dm.keys("F10");  // refused again: the message went with the first key, the check stays
  dm.keys(R"("2" F10)");
  EXPECT_EQ(dm.answer("SCRE,VERIF,RC"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,MODE"), "0E2\r");
  EXPECT_GE(dm.pc.machine.speaker.tones().size(), tones_before + 2);
}

TEST_F(MainForm, CheckMessageStaysUntilTheNextKey) {
  dm.setup({"FIRS,MODE"});
  dm.keys(R"("9" F10)");
  EXPECT_NE(dm.answer("SCRE,VERIF,RC").find("keys ran out"), std::string::npos);
  EXPECT_NE(dm.row(25).find("Display mode: a number from 1 to 7"), std::string::npos);
  EXPECT_EQ(dm.answer("CURR"), "0CMODE\r 1");
}

TEST_F(MainForm, AltKeysChangeNothing) {
  // Not typed, no beep ...
  const std::size_t tones_before = dm.pc.machine.speaker.tones().size();
  dm.pc.front_end.script_key(pc::Key::with_alt('x'));
  dm.pc.front_end.script_key(pc::Key::with_alt('U'));
  EXPECT_EQ(run("F10"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("RECO,REP"), "0 C:\\\r");
  EXPECT_EQ(dm.pc.machine.speaker.tones().size(), tones_before);
  // ... and a check's message stays.
  dm.setup({"FIRS,MODE"});
  dm.keys(R"("9" F10)");
  dm.pc.front_end.script_key(pc::Key::with_alt('q'));
  EXPECT_NE(dm.answer("SCRE,VERIF,RC").find("keys ran out"), std::string::npos);
  EXPECT_NE(dm.row(25).find("Display mode: a number from 1 to 7"), std::string::npos);
}

TEST_F(MainForm, ClickMovesToAField) {
  // FICHIER is on screen row 9 from column 22; MODE on row 11 from column 35.
  EXPECT_EQ(run(R"(CLICK 9 24 "Z" CLICK 11 35)"), "1 XXX \r");
  EXPECT_EQ(dm.answer("CURR"), "0CFICHIER\r 4");
  EXPECT_EQ(dm.answer("RECO,FICHIER"), "0 ARZROW\r");
  EXPECT_EQ(run("CLICK 2 2 F10"), "1 FK0 \r");  // outside every field: nothing happens
  EXPECT_EQ(dm.answer("CURR"), "0CMODE\r 1");
}

TEST_F(MainForm, ConfirmationFormOverItAndCloseRestoresIt) {
  const std::vector<std::string> before = dm.pc.screen();
  dm.setup({"OPEN,ABANDON.AID"});
  EXPECT_NE(dm.pc.screen_text().find("Leave the cursor editor?"), std::string::npos);
  // Its own default keys: Enter leaves, Esc stays; other keys beep.
  EXPECT_EQ(run(R"("x" F10 RET)", "SCRE"), "1 RET \r");
  EXPECT_EQ(run("ESC", "SCRE"), "1 ESC \r");
  dm.setup({"CLOSE"});
  EXPECT_EQ(dm.pc.screen(), before);
  // The main form's own map is back.
  EXPECT_EQ(run("RET F10"), "1 FK0 \r");
  EXPECT_EQ(dm.answer("CURR"), "0CFICHIER\r 6");
}

TEST_F(MainForm, TextCursorOnlyWhereThereIsSomethingToType) {
  const pc::Video& video = dm.pc.machine.video;
  EXPECT_EQ(run("F10"), "1 FK0 \r");
  EXPECT_TRUE(video.cursor_visible());
  // The confirmation has nothing to type into: no cursor blinking on its corner.
  dm.setup({"OPEN,ABANDON.AID"});
  EXPECT_EQ(run("ESC", "SCRE"), "1 ESC \r");
  EXPECT_FALSE(video.cursor_visible());
  dm.setup({"CLOSE"});
  EXPECT_EQ(run("F10"), "1 FK0 \r");
  EXPECT_TRUE(video.cursor_visible());
}

TEST_F(MainForm, UseReplacesTheFormAndItsMap) {
  dm.setup({"USE,QVOURIS3.AID", "DISP,FICHIER=NEW"});
  EXPECT_EQ(dm.pc.screen_text().find("MOUSE CURSOR EDITOR"), std::string::npos);
  // Default keys of the save form: Esc, Enter and F10 end it.
  EXPECT_EQ(run(R"(TAB "s" RET)", "SCRE,RC"), "1 RET \r");
  EXPECT_EQ(dm.answer("RECO,FICHIER"), "0 NEWS\r");
}

}  // namespace
