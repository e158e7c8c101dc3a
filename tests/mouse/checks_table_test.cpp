/*
 * Runs the mouse utility's field checks and its error handling on an emulated PC with a scripted
 * display manager. A check reads its field back with a RECO command, stores the value in the
 * utility's state and sets check_ok; a refusal normally sends an error text and then a FIRS
 * command that names the field. Answers have to be queued before the check runs, because it asks
 * for them at once. The tests then compare the state, the exact list of commands, and the drives,
 * folders and screen mode of the PC. The last tests call the error handler directly, without a
 * check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mouse/utility_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;
using Commands = std::vector<std::string>;

// The tests compare these commands whole, so the two spellings ERROR and ERRO and the double
// blanks are part of what is expected.
constexpr const char* enter_entire_path = "ERROR, ENTER ENTIRE PATH  (EX:  C:\\PROG)";
constexpr const char* invalid_directory = "ERRO,INVALID DIRECTORY";
constexpr const char* invalid_file = "ERRO,MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN";
constexpr const char* disk_error = "ERRO,DISK ERROR ... TRY AGAIN";
constexpr const char* bad_name = "ERRO,A FILE NAME IS 1 TO 8 LETTERS OR DIGITS, WITHOUT .M";
constexpr const char* invalid_mode = "ERROR, INVALID MODE ON THIS MACHINE";

// The utility after start-up in C:\UTIL, with C:\UTIL\MOUSE, C:\UTIL\ARROW.M and C:\SUB.M (a
// folder) on the disk; one check runs at a time.
struct CheckRun {
  explicit CheckRun(pc::Adapter adapter = pc::Adapter::vga) : run(adapter) {
    run.pc.drive_c.make_folder("UTIL/MOUSE");
    // The content is filler. The length of 68 is what the file checks use, as the record length
    // when they open the file and as the size it must still have afterwards.
    run.pc.drive_c.write_text("UTIL/ARROW.M", std::string(68, 'x'));
    run.pc.drive_c.make_folder("UTIL/SUB.M");
    // The folder has to exist before it can be made current. The emulated DOS and the utility's
    // state must then name the same directory, or relative names such as C:ARROW.M would point
    // elsewhere.
    EXPECT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL"), 0);
    mouse_testing::set_started_state(run.utility.state, "C:\\UTIL");
    run.utility.state.extension = ".M";  // as the main form sets it
  }
  // Takes a pointer to a member function, so one helper serves all the checks. A step that reports
  // itself exhausted fails the test with its message.
  template <typename Check>
  void check(Check check) {
    auto outcome = run.run_step([&] { (run.utility.*check)(); });
    EXPECT_FALSE(outcome.exhausted) << outcome.message;
  }
  const qvmouse::UtilityState& state() const { return run.utility.state; }
  bool passed() const { return qvmouse::is_true(run.utility.state.check_ok); }

  // Tests go through this member to queue answers and to change the state, which state() offers
  // only for reading.
  ScriptedUtility run;
};

// Where passes is empty, only the directory, the first command, the flag's value and the current
// drive are compared. That is why such a row can hold null pointers in its last two members.
struct DirectoryCase {
  const char* field;
  const char* directory;               // as the check leaves it
  std::optional<bool> passes;          // none: the DOS layer's choice
  Commands commands;                   // after "RECO,REP"
  const char* drive;                   // as the check leaves it
  const char* current_directory_of_c;  // afterwards
};

TEST(DirectoryCheck, NormalisesThePathAndMakesItCurrent) {
  const DirectoryCase cases[] = {
      {"c:/util/mouse/", "c:\\util\\mouse", true, {}, "c:", "\\UTIL\\MOUSE"},
      {"C:\\UTIL\\MOUSE", "C:\\UTIL\\MOUSE", true, {}, "C:", "\\UTIL\\MOUSE"},
      {"C:MOUSE   ", "C:\\MOUSE", false, {invalid_directory, "FIRS,REP"}, "C:", "\\UTIL"},
      {"C:UTIL", "C:\\UTIL", true, {}, "C:", "\\UTIL"},
      {"C:", "C:\\", true, {}, "C:", "\\"},
      {"C:\\", "C:\\", true, {}, "C:", "\\"},
      {"c:/", "c:\\", true, {}, "c:", "\\"},
      {"C:\\UTIL\\\\", "C:\\UTIL\\", std::nullopt, {}, nullptr, nullptr},
      {"UTIL", "UTIL", false, {enter_entire_path, "FIRS,REP"}, "C:", "\\UTIL"},
      {"", "", false, {enter_entire_path, "FIRS,REP"}, "C:", "\\UTIL"},
      {"C", "C", false, {enter_entire_path, "FIRS,REP"}, "C:", "\\UTIL"},
      {"\\UTIL", "\\UTIL", false, {enter_entire_path, "FIRS,REP"}, "C:", "\\UTIL"},
      {"C:\\NOWHERE", "C:\\NOWHERE", false, {invalid_directory, "FIRS,REP"}, "C:", "\\UTIL"},
      {"Q:\\", "Q:\\", false, {invalid_directory, "FIRS,REP"}, "C:", "\\UTIL"},
      {"C:\\A*B", "C:\\A*B", false, {disk_error, "FIRS,REP"}, "C:", "\\UTIL"},
      {"C:\\UTIL\\ARROW.M",
       "C:\\UTIL\\ARROW.M",
       false,
       {invalid_directory, "FIRS,REP"},
       "C:",
       "\\UTIL"},
  };
  for (const DirectoryCase& c : cases) {
    SCOPED_TRACE(std::string("REP holds '") + c.field + "'");
    // Each case needs a fresh PC, because a check that passes changes the current directory for
    // whatever follows.
    CheckRun run;
    run.run.dm.queue("RECO,REP", ScriptedChannel::done(c.field));

    run.check(&qvmouse::Utility::directory_check);

    EXPECT_EQ(run.state().directory, c.directory);
    EXPECT_EQ(run.run.commands().front(), "RECO,REP");
    if (c.passes.has_value()) {
      EXPECT_EQ(run.passed(), *c.passes);
      // The first command was compared above. The rest must match exactly, so a check that passes
      // sends nothing after its read-back.
      EXPECT_EQ(Commands(run.run.commands().begin() + 1, run.run.commands().end()), c.commands);
      EXPECT_EQ(run.state().drive, c.drive);
      EXPECT_EQ(run.run.pc.machine.dos.current_directory('C'), c.current_directory_of_c);
    }
    // This holds for the undecided row too: whichever way DOS decides, the flag must be one of its
    // two values.
    EXPECT_TRUE(run.state().check_ok == qvmouse::flag_true ||
                run.state().check_ok == qvmouse::flag_false)
        << "the flag holds TRUE or FALSE only";
    EXPECT_EQ(run.run.pc.machine.dos.current_drive(), 'C');
  }
}

TEST(DirectoryCheck, AnotherDriveBecomesTheDriveWithoutBecomingCurrent) {
  CheckRun run;
  testing_support::TempFolder drive_d;
  drive_d.make_folder("CURSORS");
  // The drive has to be mapped before the check runs, or "d:cursors" would be refused like the
  // unknown drive Q:.
  ASSERT_EQ(run.run.pc.machine.dos.map_drive('D', drive_d.path()), 0);
  run.run.dm.queue("RECO,REP", ScriptedChannel::done("d:cursors"));

  run.check(&qvmouse::Utility::directory_check);

  EXPECT_TRUE(run.passed());
  EXPECT_EQ(run.state().directory, "d:\\cursors");
  EXPECT_EQ(run.state().drive, "d:");
  EXPECT_EQ(run.run.pc.machine.dos.current_drive(), 'C');
  EXPECT_EQ(run.run.pc.machine.dos.current_directory('D'), "\\CURSORS");
  EXPECT_EQ(run.run.pc.machine.dos.current_directory('C'), "\\UTIL");
  // The path is made of drive, name and extension with no directory: "d:" + "ARROW" + ".M". It
  // finds the right file only because the check made \CURSORS the current directory of D:.
  run.run.utility.state.cursor_name = "ARROW";
  EXPECT_EQ(run.run.utility.cursor_path(), "d:ARROW.M") << "cursor files are named on that drive";
}

// The name is stored even when it is refused, without its trailing blanks.
struct FileCase {
  const char* field;
  const char* cursor_name;
  bool passes;
  Commands commands;  // after "RECO,FICHIER"
};

// There are three stages: a blank field passes, a badly formed name gets bad_name, and a
// well-formed name that does not open gets invalid_file. ABCDEFGH has 8 characters and reaches the
// third stage, while ABCDEFGHI with 9 stops at the second. Device names such as NUL and com1 are
// refused in either letter case, and A_$~1 shows that some signs are accepted besides letters and
// digits.
TEST(FileCheck, AsksWhetherTheCursorFileOpens) {
  const FileCase cases[] = {
      {"", "", true, {}},
      {"     ", "", true, {}},
      {"ARROW", "ARROW", true, {}},
      {"arrow   ", "arrow", true, {}},
      {"NOPE", "NOPE", false, {invalid_file, "FIRS,FICHIER"}},
      // What is not a file name is said so, before DOS is asked.
      {"MOUSE\\X", "MOUSE\\X", false, {bad_name, "FIRS,FICHIER"}},
      {"..\\SUB", "..\\SUB", false, {bad_name, "FIRS,FICHIER"}},
      {"A*B", "A*B", false, {bad_name, "FIRS,FICHIER"}},
      {"A?", "A?", false, {bad_name, "FIRS,FICHIER"}},
      {"ARROW.M", "ARROW.M", false, {bad_name, "FIRS,FICHIER"}},
      {"NUL", "NUL", false, {bad_name, "FIRS,FICHIER"}},
      {"com1", "com1", false, {bad_name, "FIRS,FICHIER"}},
      {"ABCDEFGHI", "ABCDEFGHI", false, {bad_name, "FIRS,FICHIER"}},
      {"A B", "A B", false, {bad_name, "FIRS,FICHIER"}},
      {"ABCDEFGH", "ABCDEFGH", false, {invalid_file, "FIRS,FICHIER"}},
      {"A_$~1", "A_$~1", false, {invalid_file, "FIRS,FICHIER"}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string("FICHIER holds '") + c.field + "'");
    CheckRun run;
    run.run.dm.queue("RECO,FICHIER", ScriptedChannel::done(c.field));

    run.check(&qvmouse::Utility::file_check);

    EXPECT_EQ(run.state().cursor_name, c.cursor_name);
    EXPECT_EQ(run.passed(), c.passes);
    // Builds the full expected list, the read-back followed by the case's own commands, so an
    // extra command also fails.
    EXPECT_EQ(run.run.commands(), [&] {
      Commands all{"RECO,FICHIER"};
      all.insert(all.end(), c.commands.begin(), c.commands.end());
      return all;
    }());
    // The check leaves no file open: number 1 can be opened at once.
    auto& dos = run.run.pc.machine.dos;
    // The name has no directory, so this also shows that the check left \UTIL current on C:.
    EXPECT_EQ(dos.open_file(1, "C:ARROW.M", pc::OpenMode::input, 68), 0);
    dos.close_all();
    EXPECT_EQ(run.run.pc.drive_c.read("UTIL/ARROW.M").size(), 68U) << "the file is not changed";
  }
}

TEST(FileCheck, AFolderWithTheCursorFilesNameIsRefused) {
  CheckRun run;
  ASSERT_EQ(run.run.pc.machine.dos.change_directory("C:\\"), 0);
  // The utility adds its extension to the field, so the answer "SUB" leads to this folder and not
  // to a file.
  run.run.pc.drive_c.make_folder("SUB.M");
  run.run.dm.queue("RECO,FICHIER", ScriptedChannel::done("SUB"));

  run.check(&qvmouse::Utility::file_check);

  EXPECT_FALSE(run.passed());
  // Read-back, error text and FIRS make three. The wording of the error is left open here, and the
  // count is asserted first so that back() has an element to return.
  ASSERT_EQ(run.run.commands().size(), 3U);
  EXPECT_EQ(run.run.commands().back(), "FIRS,FICHIER");
}

// One row for each display mode: the screen mode it stands for and the form suffix and origins
// that go with it.
struct ModeExpectation {
  int display_mode;
  std::int16_t screen_mode;
  const char* form_suffix;
  std::int16_t origin_x;
  std::int16_t origin_y;
};

// What each display mode gives; mode 1 keeps the origins set before (here 11 and 22).
constexpr ModeExpectation mode_rows[] = {
    {1, 0, ",1,20", 11, 22},   {2, 3, ",1,20", 468, 230}, {3, 1, "", 534, 127},
    {4, 2, ",1,20", 415, 127}, {5, 7, "", 263, 127},      {6, 8, ",1,20", 415, 127},
    {7, 9, ",1,20", 415, 230},
};

// A mode check passes on an adapter exactly when the row's screen mode is in this list.
struct AdapterModes {
  pc::Adapter adapter;
  const char* name;
  std::vector<int> screen_modes_shown;
};

// All 7 rows run on all 3 adapters, 21 runs in all. The row is stored in the state even if the
// adapter cannot show it: display mode 5 on CGA sets screen mode 7, which is not among 0, 1 and 2,
// so the check fails and the screen stays in mode 0. Screen mode 3 is the reverse case, shown on
// Hercules and refused on VGA.
TEST(ModeCheck, EveryDisplayModeOnEveryAdapter) {
  const AdapterModes adapters[] = {
      {pc::Adapter::vga, "VGA", {0, 1, 2, 7, 8, 9}},
      {pc::Adapter::cga, "CGA", {0, 1, 2}},
      {pc::Adapter::hercules, "Hercules", {0, 3}},
  };
  for (const AdapterModes& adapter : adapters) {
    for (const ModeExpectation& row : mode_rows) {
      SCOPED_TRACE(std::string(adapter.name) + ", display mode " +
                   std::to_string(row.display_mode));
      CheckRun run(adapter.adapter);
      // Neither value occurs in the other rows, so finding 11 and 22 afterwards proves that
      // display mode 1 wrote no origins.
      run.run.utility.state.origin_x = 11;
      run.run.utility.state.origin_y = 22;
      run.run.pc.machine.video.print("on the screen before", true);
      run.run.dm.queue("RECO,MODE", ScriptedChannel::number(row.display_mode));

      run.check(&qvmouse::Utility::mode_check);

      const qvmouse::UtilityState& state = run.state();
      const auto& shown = adapter.screen_modes_shown;
      bool available = std::find(shown.begin(), shown.end(), row.screen_mode) != shown.end();
      EXPECT_EQ(state.display_mode, row.display_mode);
      EXPECT_EQ(state.screen_mode, row.screen_mode);
      EXPECT_EQ(state.form_suffix, row.form_suffix);
      EXPECT_EQ(state.origin_x, row.origin_x);
      EXPECT_EQ(state.origin_y, row.origin_y);
      EXPECT_EQ(run.passed(), available);
      const pc::Video& video = run.run.pc.machine.video;
      if (available) {
        EXPECT_EQ(run.run.commands(), (Commands{"RECO,MODE"}));
        EXPECT_EQ(video.mode().screen_mode, row.screen_mode);
      } else {
        // A positive number is sent with a blank where a minus sign would stand, as in "FIRS,MODE,
        // 5"; a negative one follows the comma directly.
        EXPECT_EQ(run.run.commands(), (Commands{"RECO,MODE", invalid_mode,
                                                "FIRS,MODE, " + std::to_string(row.display_mode)}));
        EXPECT_EQ(video.mode().screen_mode, 0) << "the screen stays as it was";
      }
      if (row.display_mode == 1) {
        EXPECT_TRUE(run.run.pc.screen_text().find("before") == std::string::npos)
            << "the text mode starts on a clear screen";
      }
    }
  }
}

// The number is long because it is the answer to be sent; the state must hold the same value
// afterwards, even when the check refuses it.
struct OutsideCase {
  long display_mode;
  bool passes;
  Commands commands;
};

// The numbers 0, 8 and 255 match no row and still pass, while -1, 256 and the two ends of the
// 16-bit range are refused. In both groups the row applied before stays in force.
TEST(ModeCheck, NumbersOutsideTheTableKeepTheLastRow) {
  const OutsideCase cases[] = {
      {0, true, {"RECO,MODE"}},
      {8, true, {"RECO,MODE"}},
      {255, true, {"RECO,MODE"}},
      {-1, false, {"RECO,MODE", invalid_mode, "FIRS,MODE,-1"}},
      {256, false, {"RECO,MODE", invalid_mode, "FIRS,MODE, 256"}},
      {32767, false, {"RECO,MODE", invalid_mode, "FIRS,MODE, 32767"}},
      {-32768, false, {"RECO,MODE", invalid_mode, "FIRS,MODE,-32768"}},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE("display mode " + std::to_string(c.display_mode) + " after 4");
    CheckRun run;
    // Display mode 4 goes first so that there is a row to keep: screen mode 2, suffix ",1,20" and
    // origin 415, 127. Its commands are cleared so that only the second check is compared.
    run.run.dm.queue("RECO,MODE", ScriptedChannel::number(4));
    run.check(&qvmouse::Utility::mode_check);
    ASSERT_TRUE(run.passed());
    run.run.dm.clear_commands();
    run.run.dm.queue("RECO,MODE", ScriptedChannel::number(c.display_mode));

    run.check(&qvmouse::Utility::mode_check);

    EXPECT_EQ(run.passed(), c.passes);
    EXPECT_EQ(run.run.commands(), c.commands);
    EXPECT_EQ(run.state().display_mode, c.display_mode);
    EXPECT_EQ(run.state().screen_mode, 2);
    EXPECT_EQ(run.state().form_suffix, ",1,20");
    EXPECT_EQ(run.state().origin_x, 415);
    EXPECT_EQ(run.state().origin_y, 127);
    EXPECT_EQ(run.run.pc.machine.video.mode().screen_mode, 2);
  }
}

// The same number 0 passes here too, but with no earlier row the state keeps its starting values:
// screen mode 0, no suffix and origin 0.
TEST(ModeCheck, WithNoRowAppliedYetTheTextModeIsKept) {
  CheckRun run;
  run.run.dm.queue("RECO,MODE", ScriptedChannel::number(0));

  run.check(&qvmouse::Utility::mode_check);

  EXPECT_TRUE(run.passed());
  EXPECT_EQ(run.state().screen_mode, 0);
  EXPECT_TRUE(run.state().form_suffix.empty());
  EXPECT_EQ(run.state().origin_x, 0);
  EXPECT_EQ(run.run.pc.machine.video.mode().screen_mode, 0);
}

TEST(ModeCheck, ANumberTooLargeToReadFailsWithoutSwitchingTheScreen) {
  CheckRun run;
  run.run.dm.queue("RECO,MODE", ScriptedChannel::number(4));
  run.check(&qvmouse::Utility::mode_check);
  // Puts the screen back to text while the state still holds screen mode 2 from display mode 4. If
  // the failing check went on to switch the screen, the mode would be 2 at the end and not 0.
  ASSERT_EQ(run.run.pc.machine.video.set_mode(0), 0);
  run.run.dm.clear_commands();
  // 70000 does not fit in 16 bits, so reading the answer fails before any mode is chosen. The
  // general disk message appears, and no FIRS command follows it.
  run.run.dm.queue("RECO,MODE", ScriptedChannel::number(70000));

  run.check(&qvmouse::Utility::mode_check);

  EXPECT_FALSE(run.passed());
  EXPECT_EQ(run.run.commands(), (Commands{"RECO,MODE", disk_error}));
  EXPECT_EQ(run.run.pc.machine.video.mode().screen_mode, 0);
}

// On CGA display mode 3 passes and display mode 7 is refused, so both ways out of the mode check
// are covered. After either, an error must bring the disk message and no longer the one about the
// mode.
TEST(ModeCheck, LaterFailuresGoToTheDiskErrorHandlerAgain) {
  for (long display_mode : {3L, 7L}) {
    SCOPED_TRACE("after display mode " + std::to_string(display_mode) + " on CGA");
    CheckRun run(pc::Adapter::cga);
    run.run.dm.queue("RECO,MODE", ScriptedChannel::number(display_mode));
    run.check(&qvmouse::Utility::mode_check);
    run.run.dm.clear_commands();

    run.run.utility.fail(pc::error::disk_not_ready);

    EXPECT_EQ(run.run.commands(), (Commands{disk_error}));
  }
}

// The check is held as a pointer to a member function, which lets one loop run different checks.
struct FreshStartCase {
  const char* name;
  void (qvmouse::Utility::*check)();
  const char* prefix;  // the read-back the check sends
  std::string answer;
};

// Every answer here is a valid one, so the check must set the flag to true itself and send only
// its read-back. The empty file name has its own row because it passes without a file being
// opened.
TEST(FieldChecks, EachCheckStartsAfreshAfterAnEarlierFailure) {
  const FreshStartCase cases[] = {
      {"directory", &qvmouse::Utility::directory_check, "RECO,REP", ScriptedChannel::done("C:\\")},
      {"file", &qvmouse::Utility::file_check, "RECO,FICHIER", ScriptedChannel::done("ARROW")},
      {"empty file name", &qvmouse::Utility::file_check, "RECO,FICHIER", ScriptedChannel::done("")},
      {"mode", &qvmouse::Utility::mode_check, "RECO,MODE", ScriptedChannel::number(3)},
  };
  for (const FreshStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckRun run;
    run.run.utility.state.check_ok = qvmouse::flag_false;  // left by the last failed check
    run.run.dm.queue(c.prefix, c.answer);

    run.check(c.check);

    EXPECT_TRUE(run.passed());
    EXPECT_EQ(run.run.commands(), (Commands{c.prefix}));
  }
}

struct HandlerCase {
  int error_number;
  const char* shown;
};

// Only "file not found", "path not found" and "path/file access error" bring up the text in
// error_message, sent behind "ERRO,". The other errors listed here show the general disk message,
// whatever was prepared.
TEST(DiskErrorHandler, ShowsThePreparedMessageOnlyForMissingOrRefusedFiles) {
  const HandlerCase cases[] = {
      {pc::error::file_not_found, "ERRO,PREPARED"},
      {pc::error::path_file_access_error, "ERRO,PREPARED"},
      {pc::error::path_not_found, "ERRO,PREPARED"},
      {pc::error::disk_not_ready, disk_error},
      {pc::error::bad_file_name, disk_error},
      {pc::error::device_io_error, disk_error},
      {pc::error::permission_denied, disk_error},
      {pc::error::overflow, disk_error},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE("error " + std::to_string(c.error_number));
    CheckRun run;
    auto& dos = run.run.pc.machine.dos;
    // File number 1 is left open on purpose. The second opening below can succeed only if the
    // handler has closed it.
    ASSERT_EQ(dos.open_file(1, "C:ARROW.M", pc::OpenMode::input, 68), 0);
    run.run.utility.state.error_message = "PREPARED";

    run.run.utility.fail(c.error_number);

    EXPECT_EQ(run.run.commands(), (Commands{c.shown}));
    EXPECT_FALSE(run.passed());
    EXPECT_EQ(dos.open_file(1, "C:ARROW.M", pc::OpenMode::input, 68), 0) << "files were closed";
    dos.close_all();
  }
}

// The first error shows the general message and also stores it in place of the prepared one. The
// second, "file not found", would show a prepared text but finds the general one. file_check then
// prepares its own, so the missing NOPE gives invalid_file.
TEST(DiskErrorHandler, TheGeneralMessageStaysUntilACheckPreparesItsOwn) {
  CheckRun run;
  run.run.utility.state.error_message = "INVALID DIRECTORY";
  run.run.utility.fail(pc::error::disk_not_ready);
  run.run.utility.fail(pc::error::file_not_found);
  run.run.dm.queue("RECO,FICHIER", ScriptedChannel::done("NOPE"));
  run.check(&qvmouse::Utility::file_check);

  EXPECT_EQ(run.run.commands(),
            (Commands{disk_error, disk_error, "RECO,FICHIER", invalid_file, "FIRS,FICHIER"}));
}

TEST(ErrorTrap, SuccessRunsNoHandler) {
  CheckRun run;
  // Starts from true, so that a handler run by mistake would show in the flag as well as in the
  // commands.
  run.run.utility.state.check_ok = qvmouse::flag_true;
  for (qvmouse::ErrorTrap trap : {qvmouse::ErrorTrap::disk, qvmouse::ErrorTrap::mode}) {
    run.run.utility.arm(trap);
    run.run.utility.fail(pc::error::none);
  }
  EXPECT_TRUE(run.passed());
  EXPECT_TRUE(run.run.commands().empty());
}

TEST(ErrorTrap, AnAnswerThatOverflowsInsideAHandlerDoesNotLoop) {
  CheckRun run;
  // Every error text now gets an answer too large for 16 bits, so showing a message raises an
  // error of its own. The handler must give up after at most two commands and still leave the
  // check failed.
  run.run.dm.always("ERRO", ScriptedChannel::number(99999));

  run.run.utility.fail(pc::error::disk_not_ready);

  EXPECT_LE(run.run.commands().size(), 2U);
  EXPECT_EQ(run.run.commands().front(), disk_error);
  EXPECT_FALSE(run.passed());
}

}  // namespace
