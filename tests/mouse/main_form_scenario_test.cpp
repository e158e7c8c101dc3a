/*
 * These scenarios drive the utility's main form through a scripted display manager and compare the
 * commands it receives, the DOS directory and the screen with what each exit key should bring
 * about. Answers are queued by command before the run, and the utility takes them in turn as it
 * sends those commands. When it asks for an answer nobody queued, the run stops with `exhausted`
 * set, which here means that the program was still alive and waiting at a form; a normal end
 * leaves `exhausted` false and gives status 0. Most expectations are therefore whole command lists
 * ending in "SCRE,VERIF,RC", the form run left unanswered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;
using Commands = std::vector<std::string>;

// Part of every `showing` list, so it is expected before each run of the form and not just after
// the form is loaded.
constexpr const char* exit_map = "EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P";

// The commands that show the form again with these field values.
Commands showing(const std::string& directory, const std::string& cursor_name = "") {
  // The order counts, because the tests compare whole lists: both fields are filled before the
  // form runs. An empty name still sends "DISP,FICHIER=", so a name from an earlier pass cannot
  // stay on the form.
  return {"DISP,REP=" + directory, "DISP,FICHIER=" + cursor_name, exit_map, "SCRE,VERIF,RC"};
}

// `first` is taken by value, so the caller's list stays as it was and can be joined again.
Commands joined(Commands first, const Commands& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A utility started in C:\UTIL with the scripted display manager, whose main form ends with
// the queued exit keys in turn.
struct MainFormRun {
  // Starting in a folder below the root lets a test tell a return to the start directory from a
  // mere fall back to the root. OTHER is there for tests that move away first.
  MainFormRun() {
    run.pc.drive_c.make_folder("UTIL");
    run.pc.drive_c.make_folder("OTHER");
    // gtest's ASSERT macros return from the function, which a constructor does not allow, so this
    // has to be an EXPECT.
    EXPECT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL"), 0);
    run.answer_start_up();
  }
  void form_ends_with(const std::string& key) {
    // Answers to the same command are used in the order they were queued, so calling this twice
    // scripts two passes. The editor runs its form with the same command, so once a check chain
    // passes, the next key queued here goes to the editor.
    run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended(key));
  }
  Commands from_first_form_run() const { return run.dm.commands_from("SCRE,VERIF,RC"); }

  ScriptedUtility run;
};

TEST(MainFormScenario, TheFirstPassSetsUpAndShowsTheForm) {
  MainFormRun form;

  auto outcome = form.run.run();

  // No exit key is queued, so the run stops at the form's first "SCRE,VERIF,RC", the last command
  // in the list below.
  EXPECT_TRUE(outcome.exhausted);
  // The blank in "DISP,MODE= 3" is the place of the sign: a mode of -2 is sent as "DISP,MODE=-2".
  EXPECT_EQ(form.run.commands(), joined({"LIBR,C:QVMOUSE.LBR,RC", "VERSION", "USE,QVOURIS0.AID",
                                         "MOUSE,Y", "DISP,MODE= 3"},
                                        showing("C:\\UTIL")));
  EXPECT_EQ(form.run.pc.machine.video.mode().screen_mode, 0);
  EXPECT_EQ(form.run.pc.machine.video.columns(), 80);
}

// `main_form` is entered directly, without start-up, so the started state is filled in by hand.
// Grid elements on both sides of 256 are dirtied to show that clearing runs to the end of the
// array, while element 0 must keep its 7.
TEST(MainFormScenario, SetUpClearsTheGridButNotElementZero) {
  ScriptedUtility run;
  mouse_testing::set_started_state(run.utility.state);
  run.utility.state.display_mode = -2;
  run.utility.grid.elements[0] = 7;
  run.utility.grid.elements[1] = 1;
  run.utility.grid.elements[256] = 1;
  run.utility.grid.elements[257] = 9;
  // Leaving the text screen first gives the check for screen mode 0 something to prove.
  EXPECT_EQ(run.pc.machine.video.set_mode(1), 0);

  run.run_step([&] { run.utility.main_form(); });

  EXPECT_EQ(run.utility.grid.elements[0], 7);
  for (std::size_t i = 1; i < run.utility.grid.elements.size(); ++i) {
    ASSERT_EQ(run.utility.grid.elements[i], 0) << "element " << i;
  }
  EXPECT_EQ(run.utility.state.extension, ".M");
  EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 0);
  // Index 2 because no "LIBR" or "VERSION" comes first: the list starts with "USE,QVOURIS0.AID"
  // and "MOUSE,Y".
  EXPECT_EQ(run.commands().at(2), "DISP,MODE=-2");
}

// One way of answering the question that ESC raises, and whether the program ends on it.
struct ConfirmationCase {
  const char* name;
  std::string answer;  // to the confirmation form's "SCRE"
  bool leaves;
};

// The exit key of the main form is still ESC when the confirmation is shown. An answer that
// carries no key leaves it so, and counts as staying; RET or FK0 replaces it and leaves.
TEST(MainFormScenario, EscapeAsksBeforeLeaving) {
  const ConfirmationCase cases[] = {
      {"ESC refuses", ScriptedChannel::ended("ESC"), false},
      {"an answer without a key keeps ESC", ScriptedChannel::done(""), false},
      {"RET leaves", ScriptedChannel::ended("RET"), true},
      {"FK0 leaves", ScriptedChannel::ended("FK0"), true},
  };
  for (const ConfirmationCase& c : cases) {
    SCOPED_TRACE(c.name);
    MainFormRun form;
    form.form_ends_with("ESC");
    // The bare "SCRE" is the confirmation's own run. Its one answer is used up there, so after a
    // refusal the main form's next run finds nothing queued and the scenario stops.
    form.run.dm.queue("SCRE", c.answer);

    auto outcome = form.run.run();

    // "CLOSE" is sent whichever way the question is answered. When the user stays, no "USE"
    // follows: the main form is still loaded and only its fields are shown again.
    Commands confirmation = {"SCRE,VERIF,RC", "OPEN,ABANDON.AID", "SCRE", "CLOSE"};
    if (c.leaves) {
      EXPECT_FALSE(outcome.exhausted) << outcome.message;
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(form.from_first_form_run(), confirmation);
    } else {
      EXPECT_TRUE(outcome.exhausted);
      EXPECT_EQ(form.from_first_form_run(), joined(confirmation, showing("C:\\UTIL")));
    }
  }
}

// The directory the user chose and the one the program started in are kept apart. Leaving restores
// the second in DOS, while `state.directory` still holds the first.
TEST(MainFormScenario, LeavingReturnsToTheStartDirectoryOnAClearScreen) {
  MainFormRun form;
  // The user first makes another directory current through the REP field.
  form.form_ends_with("XXX");
  form.run.dm.queue("CURR", ScriptedChannel::current("REP", 1));
  form.run.dm.queue("RECO,REP", ScriptedChannel::done("C:\\OTHER"));
  form.form_ends_with("ESC");
  form.run.dm.queue("SCRE", ScriptedChannel::ended("RET"));

  auto outcome = form.run.run();

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(form.run.utility.state.directory, "C:\\OTHER");
  // DOS gives the path without its drive letter, hence "\UTIL" and not "C:\UTIL".
  EXPECT_EQ(form.run.pc.machine.dos.current_directory('C'), "\\UTIL");
  EXPECT_EQ(form.run.commands().back(), "CLOSE");
}

// C:\GONE is never created, so the change back to it on leaving must fail. The failure is sent as
// an "ERRO" command and clears `check_ok`, but the exit status stays 0.
TEST(MainFormScenario, AStartDirectoryThatIsGoneIsReportedAndTheProgramStillEnds) {
  ScriptedUtility run;
  mouse_testing::set_started_state(run.utility.state, "C:\\GONE");
  run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended("ESC"));
  run.dm.queue("SCRE", ScriptedChannel::ended("RET"));

  auto outcome = run.run_step([&] { run.utility.main_form(); });

  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(run.commands().back(), "ERRO,");
  EXPECT_FALSE(qvmouse::is_true(run.utility.state.check_ok));
}

// One field the user stood on when an attention key ended the form, with the answers to its check
// and the field values expected afterwards.
struct FieldCase {
  const char* field;  // as "CURR" names it
  std::vector<std::pair<std::string, std::string>> answers;
  Commands after_curr;  // up to the form shown again
  std::string directory_shown;
  std::string name_shown;
};

// A key with no meaning of its own, here "XXX", makes the program ask "CURR" for the field and
// check that one alone. Blanks after a field name or a file name are dropped ("REP   ", "NOPE  "),
// and "c:/other/" becomes "c:\other" with its case kept. A value that fails is shown again as
// typed, after "FIRS" has named its field. MODE and LIGNE bring no check at all.
TEST(MainFormScenario, AnAttentionKeyChecksOnlyTheDirectoryOrTheFileField) {
  const FieldCase cases[] = {
      {"REP", {{"RECO,REP", ScriptedChannel::done("c:/other/")}}, {"RECO,REP"}, "c:\\other", ""},
      {"REP   ",
       {{"RECO,REP", ScriptedChannel::done("NOWHERE")}},
       {"RECO,REP", "ERROR, ENTER ENTIRE PATH  (EX:  C:\\PROG)", "FIRS,REP"},
       "NOWHERE",
       ""},
      {"FICHIER",
       {{"RECO,FICHIER", ScriptedChannel::done("ARROW")}},
       {"RECO,FICHIER"},
       "C:\\UTIL",
       "ARROW"},
      {"FICHIER",
       {{"RECO,FICHIER", ScriptedChannel::done("NOPE  ")}},
       {"RECO,FICHIER", "ERRO,MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN", "FIRS,FICHIER"},
       "C:\\UTIL",
       "NOPE"},
      {"MODE", {}, {}, "C:\\UTIL", ""},
      {"LIGNE", {}, {}, "C:\\UTIL", ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string("field '") + c.field + "'");
    MainFormRun form;
    // 68 bytes is the size of a cursor file in these tests; with it in place ARROW passes the file
    // check and NOPE fails.
    form.run.pc.drive_c.write_text("UTIL/ARROW.M", std::string(68, '\0'));
    form.form_ends_with("XXX");
    form.run.dm.queue("CURR", ScriptedChannel::current(c.field, 1));
    for (const auto& [prefix, answer] : c.answers) {
      form.run.dm.queue(prefix, answer);
    }

    auto outcome = form.run.run();

    EXPECT_TRUE(outcome.exhausted);
    Commands expected = joined({"SCRE,VERIF,RC", "CURR"}, c.after_curr);
    // Comparing the whole list also proves that the other field was not read.
    EXPECT_EQ(form.from_first_form_run(),
              joined(expected, showing(c.directory_shown, c.name_shown)));
  }
}

// A set of form values of which one is bad, and the commands expected up to the point where the
// chain gives up.
struct ChainCase {
  const char* name;
  pc::Adapter adapter;
  const char* directory;
  const char* cursor_name;
  long display_mode;
  Commands after_key;  // up to the next form run
};

// The checks run in a fixed order: directory, file, mouse, display mode. A directory that fails
// leaves the name field empty, since "RECO,FICHIER" was never sent and ARROW never read. The
// folder UTIL does exist under the root, yet plain "UTIL" is turned down for its missing drive
// colon.
TEST(MainFormScenario, TheCheckChainStopsAtItsFirstFailure) {
  const ChainCase cases[] = {
      {"no drive colon", pc::Adapter::vga, "UTIL", "ARROW", 3,
       joined({"RECO,REP", "ERROR, ENTER ENTIRE PATH  (EX:  C:\\PROG)", "FIRS,REP"},
              showing("UTIL"))},
      {"a directory that does not exist", pc::Adapter::vga, "C:\\NOWHERE", "ARROW", 3,
       joined({"RECO,REP", "ERRO,INVALID DIRECTORY", "FIRS,REP"}, showing("C:\\NOWHERE"))},
      {"a missing file", pc::Adapter::vga, "C:\\UTIL", "NOPE", 3,
       joined({"RECO,REP", "RECO,FICHIER", "ERRO,MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN",
               "FIRS,FICHIER"},
              showing("C:\\UTIL", "NOPE"))},
      {"a mode the adapter lacks", pc::Adapter::cga, "C:\\UTIL", "ARROW", 7,
       joined({"RECO,REP", "RECO,FICHIER", "MOUSE,YES", "RECO,MODE",
               "ERROR, INVALID MODE ON THIS MACHINE", "FIRS,MODE, 7"},
              showing("C:\\UTIL", "ARROW"))},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUtility run(c.adapter);
    run.pc.drive_c.make_folder("UTIL");
    run.pc.drive_c.write_text("UTIL/ARROW.M", std::string(68, '\0'));
    run.answer_start_up();
    run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended("FK0"));
    // All three answers are queued in every case, even those the chain should not reach, so a
    // chain that stops early does so because of its check and not for want of an answer.
    run.dm.queue("RECO,REP", ScriptedChannel::done(c.directory));
    run.dm.queue("RECO,FICHIER", ScriptedChannel::done(c.cursor_name));
    run.dm.queue("RECO,MODE", ScriptedChannel::number(c.display_mode));

    auto outcome = run.run();

    EXPECT_TRUE(outcome.exhausted);
    EXPECT_EQ(run.dm.commands_from("SCRE,VERIF,RC"), joined({"SCRE,VERIF,RC"}, c.after_key));
    EXPECT_FALSE(qvmouse::is_true(run.utility.state.check_ok));
  }
}

// FK0, RET and PGD all start the same chain. With every check passed the editor's form is loaded,
// and ESC there comes back to a complete set-up of the main form, not just to its fields.
TEST(MainFormScenario, APassingChainOpensTheEditorAndItsEscapeSetsTheFormUpAgain) {
  for (const char* key : {"FK0", "RET", "PGD"}) {
    SCOPED_TRACE(std::string("exit key ") + key);
    ScriptedUtility run;
    std::vector<std::uint8_t> record(68, 0);
    // The mask starts at byte 36 and this is the second byte of its first row: 00 80, read low
    // byte first, is 8000 hex, whose top bit is the leftmost column.
    record[36 + 1] = 0x80;  // row 1, column 1 of the cursor mask
    run.pc.drive_c.write("UTIL/ARROW.M", record);
    run.answer_start_up();
    run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended(key));
    run.dm.queue("RECO,REP", ScriptedChannel::done("C:\\UTIL"));
    run.dm.queue("RECO,FICHIER", ScriptedChannel::done("ARROW"));
    run.dm.queue("RECO,MODE", ScriptedChannel::number(3));
    run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended("ESC"));  // the editor's run

    auto outcome = run.run();

    EXPECT_TRUE(outcome.exhausted);
    Commands sent = run.dm.commands_from("SCRE,VERIF,RC");
    ASSERT_GE(sent.size(), 6U);
    EXPECT_EQ(Commands(sent.begin(), sent.begin() + 6),
              (Commands{"SCRE,VERIF,RC", "RECO,REP", "RECO,FICHIER", "MOUSE,YES", "RECO,MODE",
                        "USE,QVOURIS1.AID"}));
    // After the editor: the form is loaded anew with the last values, on the text screen.
    Commands again = Commands(sent.end() - 7, sent.end());
    // Seven commands: three that load and set up the form, four that show it. "LIBR" and "VERSION"
    // are not sent again, as they belong to start-up.
    EXPECT_EQ(again, joined({"USE,QVOURIS0.AID", "MOUSE,Y", "DISP,MODE= 3"},
                            showing("C:\\UTIL", "ARROW")));
    EXPECT_EQ(run.utility.grid.cell(1, 1), 0) << "the grid is cleared for the next pass";
    EXPECT_EQ(run.pc.machine.video.mode().screen_mode, 0);
    // The state keeps the 1 it took on during the editor pass, although the machine is back in
    // mode 0; the main form's set-up switches the screen without touching this field.
    EXPECT_EQ(run.utility.state.screen_mode, 1);
  }
}

// The list's own commands are left open here. What is fixed is that the form comes back with
// whatever directory and name the state then holds, and that no check is made on the way.
TEST(MainFormScenario, FileListKeyRunsTheListAndShowsTheFormAgain) {
  MainFormRun form;
  form.form_ends_with("FK1");

  auto outcome = form.run.run();

  EXPECT_TRUE(outcome.exhausted);
  Commands after = form.from_first_form_run();
  // The form run that FK1 ended plus the four commands of `showing`; fewer would put `end() - 4`
  // at the wrong place.
  ASSERT_GE(after.size(), 5U);
  EXPECT_EQ(Commands(after.end() - 4, after.end()),
            showing(form.run.utility.state.directory, form.run.utility.state.cursor_name));
  EXPECT_EQ(std::count(after.begin(), after.end(), "RECO,FICHIER"), 0)
      << "no check chain runs for FK1";
}

// The refusal hits the second pass on purpose: by then C:\OTHER is current, so the test can also
// see that this way out restores the start directory.
TEST(MainFormScenario, AFormRunTheDisplayManagerRefusesEndsTheProgramWithTheLibraryMessage) {
  MainFormRun form;
  // A first pass makes another directory current through the REP field.
  form.form_ends_with("XXX");
  form.run.dm.queue("CURR", ScriptedChannel::current("REP", 1));
  form.run.dm.queue("RECO,REP", ScriptedChannel::done("C:\\OTHER"));
  form.run.dm.queue("SCRE,VERIF,RC", ScriptedChannel::refused('4'));
  // In a key script, text to type stands in double quotes, while bare words such as TAB name keys.
  // This x answers the message that waits for a key.
  form.run.script_keys(R"("x")");

  auto outcome = form.run.run();

  ASSERT_FALSE(outcome.exhausted) << "the program went on without a form: " << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  // The first pass showed C:\UTIL, so this prefix is found only in the second one.
  Commands second_run = form.run.dm.commands_from("DISP,REP=C:\\OTHER");
  EXPECT_EQ(second_run, showing("C:\\OTHER")) << "nothing runs after the refusal";
  std::vector<std::string> rows = form.run.pc.screen();
  rows.resize(3);
  EXPECT_EQ(rows, (Commands{"THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY",
                            "(or type QVMOUSE and the name of the directory holding the QVMOUSE "
                            "library)",
                            "Press a key to continue ...."}));
  EXPECT_EQ(form.run.pc.machine.dos.current_directory('C'), "\\UTIL");
  // The key was really waited for and read; a program that ended without pausing would leave it in
  // the script.
  EXPECT_EQ(form.run.pc.front_end.keys_left(), 0U);
}

}  // namespace
