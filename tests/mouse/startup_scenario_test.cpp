/*
 * These tests cover what happens before the main form waits for the user: finding the start
 * directory, checking that the display manager is resident, loading the form library and comparing
 * the version. Most use the scripted display manager, where a run that gets through start-up stops
 * with `exhausted` set at the unanswered main form, and one that fails ends with status 0 after a
 * message and a key. The start directory is read back from a listing on the screen, so its cutting
 * rule is also tested alone on a bare `pc::Video`. For the screen in the middle of start-up,
 * `WatchingChannel` notes it as each command arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "mouse/start_directory.h"
#include "mouse/utility_fixture.h"
#include "pc/key.h"
#include "pc/video.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;
using Rows = std::vector<std::string>;

// The first rows of the screen, for messages printed at the top.
Rows top_rows(const ScriptedUtility& run, std::size_t count) {
  // `resize` cuts off the rows below, so a caller that expects nothing there has to ask
  // `blank_from` as well.
  Rows rows = run.pc.screen();
  rows.resize(count);
  return rows;
}

// True when every row from `first` on is empty.
bool blank_from(const ScriptedUtility& run, std::size_t first) {
  // `first` counts from 0, so after a message of two rows the caller passes 2.
  Rows rows = run.pc.screen();
  for (std::size_t i = first; i < rows.size(); ++i) {
    if (!rows[i].empty()) {
      return false;
    }
  }
  return true;
}

// The q typed ahead must be thrown away and the scripted x must answer. If the q counted, the x
// would be left over and the last check would fail.
TEST(StartUpWithoutDisplayManager, TellsOnAClearScreenAndEndsAfterAFreshKey) {
  ScriptedUtility run;
  run.dm.resident = false;
  run.pc.machine.keyboard.type_ahead(pc::Key::character('q'));  // typed before the message
  run.script_keys(R"("x")");

  auto outcome = run.run();

  EXPECT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(top_rows(run, 2), (Rows{"DISPLAY.COM IS NOT LOADED", "Press a key to continue ...."}));
  EXPECT_TRUE(blank_from(run, 2)) << run.pc.screen_text();
  // The start-up listing is printed black on black, so the text alone does not prove that the
  // message can be read; the attribute does.
  EXPECT_EQ(run.pc.machine.video.cell(1, 1).attribute, 0x07);
  EXPECT_EQ(run.dm.probes(), 1U);
  EXPECT_TRUE(run.commands().empty());
  EXPECT_EQ(run.pc.front_end.keys_left(), 0U);
}

// With no keys scripted, the Enter typed ahead is the sole key there is. Stopping as exhausted
// shows that it was dropped and a new one awaited.
TEST(StartUpWithoutDisplayManager, AKeyTypedAheadDoesNotAnswerTheMessage) {
  ScriptedUtility run;
  run.dm.resident = false;
  run.pc.machine.keyboard.type_ahead(pc::Key::of(pc::KeyName::enter));

  auto outcome = run.run();

  EXPECT_TRUE(outcome.exhausted) << "the program ended on the key typed before its message";
}

// A refused library ends start-up before "VERSION" is sent, and the message waits for a key.
TEST(StartUpLibrary, ARefusalWithANonZeroDigitEndsWithTheTwoLibraryLines) {
  ScriptedUtility run;
  run.answer_start_up();
  // The short "LIBR" answers the full command "LIBR,C:QVMOUSE.LBR,RC": queued answers are matched
  // on how a command begins.
  run.dm.queue("LIBR", ScriptedChannel::refused('3'));
  run.script_keys(R"("x")");

  auto outcome = run.run();

  EXPECT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(top_rows(run, 3),
            (Rows{"THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY",
                  "(or type QVMOUSE and the name of the directory holding the QVMOUSE library)",
                  "Press a key to continue ...."}));
  EXPECT_TRUE(blank_from(run, 3)) << run.pc.screen_text();
  EXPECT_EQ(run.commands(), (Rows{"LIBR,C:QVMOUSE.LBR,RC"})) << "no version check after a refusal";
}

// The digit decides, not the refusal as such: '0' lets start-up go on just as an accepted library
// would.
TEST(StartUpLibrary, ARefusalWithDigitZeroPasses) {
  ScriptedUtility run;
  run.answer_start_up();
  run.dm.queue("LIBR", ScriptedChannel::refused('0'));

  auto outcome = run.run();

  EXPECT_TRUE(outcome.exhausted) << "start-up should reach the main form's run";
  ASSERT_GE(run.commands().size(), 3U);
  EXPECT_EQ(run.commands()[1], "VERSION");
  EXPECT_EQ(run.commands()[2], "USE,QVOURIS0.AID");
}

struct VersionCase {
  const char* answer;
  bool accepted;
};

// Versions are compared as text, not as numbers, and 5.00E is the lowest accepted here. "10.00"
// fails because '1' sorts before '5', while "A" passes because letters sort after digits. "5.00"
// fails as the shorter beginning of "5.00E", and "5.1" passes on its third character, '1' against
// '0'.
TEST(StartUpVersion, ComparesTheAnswerWithTheMinimumByteByByte) {
  const VersionCase cases[] = {
      {"5.00E", true},  {"5.00F", true}, {"5.01", true},   {"5.1", true},
      {"6.00", true},   {"A", true},     {"5.00", false},  {"5.00D", false},
      {"10.00", false}, {"", false},     {"4.99Z", false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string("version answer '") + c.answer + "'");
    ScriptedUtility run;
    // `answer_start_up` is not called here, so the version under test is the one answer the
    // program can get.
    run.dm.queue("VERSION", ScriptedChannel::done(c.answer));
    run.script_keys(R"("x")");

    auto outcome = run.run();

    if (c.accepted) {
      EXPECT_TRUE(outcome.exhausted) << "should reach the main form";
      // Seven commands from the loading of the form to its first run: "USE", "MOUSE", "DISP,MODE",
      // the two fields, the exit map and "SCRE,VERIF,RC".
      EXPECT_EQ(run.dm.commands_from("USE,QVOURIS0.AID").size(), 7U);
      EXPECT_EQ(run.utility.state.display_mode, 3);
    } else {
      EXPECT_FALSE(outcome.exhausted) << outcome.message;
      EXPECT_EQ(top_rows(run, 2),
                (Rows{"DISPLAY.COM IS TOO OLD (Minimum: 5.00)", "Press a key to continue ...."}));
      EXPECT_EQ(run.commands(), (Rows{"LIBR,C:QVMOUSE.LBR,RC", "VERSION"}));
    }
  }
}

struct TailCase {
  const char* tail;
  const char* library_dir;
};

// The tail is trimmed and put in capitals, then gets a closing backslash unless it ends in a colon
// or a backslash already: "forms" gives "FORMS\", but "A:" stays, meaning the current directory of
// that drive. An empty or blank tail gives the start drive alone. In the \xe9 row the next letter
// must not be a hex digit, or the compiler would read it as part of the escape.
TEST(StartUpLibrary, TheCommandTailNamesTheLibraryDirectory) {
  const TailCase cases[] = {
      {"", "C:"},
      {"   ", "C:"},
      {"  d:\\forms  ", "D:\\FORMS\\"},
      {"A:", "A:"},
      {"D:\\", "D:\\"},
      {"forms", "FORMS\\"},
      {"d:\\f\xe9te", "D:\\F\xe9TE\\"},  // letters beyond a to z stay as they are
      {"..\\lib", "..\\LIB\\"},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(std::string("command tail '") + c.tail + "'");
    ScriptedUtility run;
    run.pc.drive_c.make_folder("UTIL");
    // Started below the root to show that the default is just "C:", without the path.
    ASSERT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL"), 0);
    run.answer_start_up();

    run.run(c.tail);

    EXPECT_EQ(run.utility.state.library_dir, c.library_dir);
    ASSERT_FALSE(run.commands().empty());
    EXPECT_EQ(run.commands()[0], std::string("LIBR,") + c.library_dir + "QVMOUSE.LBR,RC");
  }
}

// `row_1` is the text printed on the screen's first row, and `expected` the path that should be
// read back from it.
struct ReadBackCase {
  std::string name;
  std::string row_1;
  std::string expected;
};

// gtest finds this through the argument's type and prints the name; otherwise a failure would show
// the raw bytes of the struct.
void PrintTo(const ReadBackCase& c, std::ostream* out) {
  *out << c.name;
}

class StartDirectoryReadBack : public testing::TestWithParam<ReadBackCase> {};

// The path is what the screen shows in front of the first blank of its first 30 columns; only a
// row that cannot be cut there takes the whole path that DOS gives.
TEST_P(StartDirectoryReadBack, CutsTheFirstThirtyColumnsAtTheFirstBlank) {
  const ReadBackCase& c = GetParam();
  pc::Video video;
  video.print(c.row_1, true);
  // The path passed as the one from DOS is unlike anything printed on the rows, so the result
  // shows which of the two sources was used.
  EXPECT_EQ(qvmouse::read_start_directory(video, "D:\\WHOLE"), c.expected);
}

// "C:\" and three names of 8 letters with two backslashes between them make 3 + 24 + 2 = 29
// characters, so column 30 still holds the blank to cut at. In the next case the backslash before
// D fills column 30 and no blank is left. A blank in column 1 would cut to an empty path, so that
// row falls back too. The last argument turns each name into a test name, which gtest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StartDirectoryReadBack,
    testing::Values(ReadBackCase{"Short", "C:\\UTIL more", "C:\\UTIL"},
                    ReadBackCase{"TwentyNineCharactersThenBlank",
                                 "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH tail",
                                 "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH"},
                    ReadBackCase{"ThirtyCharactersLeaveNoBlank",
                                 "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\D x", "D:\\WHOLE"},
                    ReadBackCase{"BlankFirst", " C:\\UTIL", "D:\\WHOLE"},
                    ReadBackCase{"EmptyRow", "", "D:\\WHOLE"}),
    [](const testing::TestParamInfo<ReadBackCase>& info) { return info.param.name; });

struct StartDirectoryCase {
  const char* folder;  // below drive C's folder; empty for the root
  const char* start_directory;
};

// The same rule through the whole program: short paths come off the screen and long ones from DOS,
// and the user must see no difference.
TEST(StartUpDirectory, TheStartDirectoryIsTheCurrentDirectoryOfTheStartDrive) {
  const StartDirectoryCase cases[] = {
      {"", "C:\\"},
      {"UTIL/MOUSE", "C:\\UTIL\\MOUSE"},
      // 29 characters: the 30th column read is the blank after it.
      {"ABCDEFGH/ABCDEFGH/ABCDEFGH", "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH"},
      // 30 characters and more leave no blank in the columns read; the path stays whole.
      {"AAAAAAAA/BBBBBBBB/CCCCCCCC/D", "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\D"},
      {"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF.XYZ",
       "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF.XYZ"},
  };
  for (const StartDirectoryCase& c : cases) {
    SCOPED_TRACE(std::string("started in ") + c.start_directory);
    ScriptedUtility run;
    std::string folder = c.folder;
    // The root needs no folder, and DOS is already there when the run starts.
    if (!folder.empty()) {
      run.pc.drive_c.make_folder(folder);
      ASSERT_EQ(run.pc.machine.dos.change_directory(c.start_directory), 0);
    }
    run.answer_start_up();

    auto outcome = run.run();

    EXPECT_TRUE(outcome.exhausted) << "should reach the main form";
    const qvmouse::UtilityState& state = run.utility.state;
    EXPECT_EQ(state.start_directory, c.start_directory);
    // The directory field begins as the start directory and changes only later, through the form.
    EXPECT_EQ(state.directory, c.start_directory);
    EXPECT_EQ(state.drive, "C:");
    EXPECT_EQ(state.library_dir, "C:");
    EXPECT_TRUE(qvmouse::is_true(state.check_ok));
    EXPECT_EQ(state.display_mode, 3);
    EXPECT_TRUE(state.extension == ".M") << "the main form's set-up has run";
    EXPECT_TRUE(state.cursor_name.empty());
    EXPECT_TRUE(state.error_message.empty());
    EXPECT_EQ(state.screen_mode, 0);
    EXPECT_TRUE(state.form_suffix.empty());
    EXPECT_EQ(run.dm.commands_from("DISP,REP=").front(),
              std::string("DISP,REP=") + c.start_directory);
  }
}

// The drive letter of the start directory is also where the library is looked for, so nothing here
// may fall back to C.
TEST(StartUpDirectory, AStartOnAnotherDriveTakesThatDrive) {
  ScriptedUtility run;
  testing_support::TempFolder drive_d;
  drive_d.make_folder("FORMS");
  ASSERT_EQ(run.pc.machine.dos.map_drive('D', drive_d.path()), 0);
  run.pc.machine.dos.set_current_drive('D');
  ASSERT_EQ(run.pc.machine.dos.change_directory("D:\\FORMS"), 0);
  run.answer_start_up();

  run.run();

  EXPECT_EQ(run.utility.state.start_directory, "D:\\FORMS");
  EXPECT_EQ(run.utility.state.drive, "D:");
  EXPECT_EQ(run.commands().front(), "LIBR,D:QVMOUSE.LBR,RC");
}

TEST(StartUpScreen, TheListingStaysUnseenAndTheFormStartsOnAClearTextScreen) {
  ScriptedUtility run;
  run.pc.drive_c.make_folder("UTIL");
  ASSERT_EQ(run.pc.machine.dos.change_directory("C:\\UTIL"), 0);
  // Switched on beforehand so that start-up has something to switch off.
  run.pc.machine.video.set_key_legend(true);
  run.answer_start_up();

  run.run();

  const pc::Video& video = run.pc.machine.video;
  EXPECT_FALSE(video.key_legend());
  EXPECT_EQ(video.mode().screen_mode, 0);
  EXPECT_EQ(video.columns(), 80);
  EXPECT_FALSE(video.cursor_visible());
  // The scripted display manager draws no forms, so whatever start-up itself had left behind would
  // show up here.
  EXPECT_TRUE(blank_from(run, 0)) << run.pc.screen_text();
  EXPECT_EQ(video.attribute(), 0x07);
  EXPECT_EQ(run.pc.machine.dos.current_directory('C'), "\\UTIL") << "start-up changes nothing";
}

// The screen as a command found it when it reached the display manager.
struct ScreenSeen {
  // The defaults are values the tests do not accept, such as mode -1, 0 columns and a visible
  // cursor. A command that never arrived therefore fails its checks instead of passing as a clear
  // screen.
  int screen_mode = -1;
  int columns = 0;
  std::uint8_t attribute = 0;
  std::uint8_t first_cell_attribute = 0;
  bool cursor_visible = true;
  bool key_legend = true;
  Rows rows;
};

// The scripted display manager, noting the screen as each command arrives.
class WatchingChannel : public ScriptedChannel {
 public:
  // Only a reference is kept, so the video has to outlive the channel.
  explicit WatchingChannel(const pc::Video& video) : video_(video) {}

  void display_send(std::span<std::uint8_t> request) override {
    // A byte of value 1 ends the command within the request, and what follows is not part of it.
    std::string command(request.begin(), std::find(request.begin(), request.end(), 1));
    // The key is the text before the first comma. "VERSION" has none, so `find` gives npos and the
    // whole command is the key. A later command with the same keyword overwrites the earlier
    // entry.
    ScreenSeen& seen = seen_[command.substr(0, command.find(','))];
    seen.screen_mode = video_.mode().screen_mode;
    seen.columns = video_.columns();
    seen.attribute = video_.attribute();
    seen.first_cell_attribute = video_.cell(1, 1).attribute;
    seen.cursor_visible = video_.cursor_visible();
    seen.key_legend = video_.key_legend();
    seen.rows = video_.text_rows();
    // Passed on after the snapshot, so the screen is noted before the command has been handled.
    ScriptedChannel::display_send(request);
  }
  // The screen at the last command of this keyword ("LIBR", "ERRO").
  const ScreenSeen& seen(const std::string& keyword) { return seen_[keyword]; }

 private:
  const pc::Video& video_;
  std::map<std::string, ScreenSeen> seen_;
};

struct WatchedStartUp {
  // "5.00E" is enough to pass the version check, so these runs go on to the main form.
  WatchedStartUp() { dm.always("VERSION", ScriptedChannel::done("5.00E")); }

  mouse_testing::RunOutcome run() {
    return mouse_testing::run_inside([&] { utility.run({}); });
  }

  // The order of these members matters: they are built from top to bottom, and the channel and the
  // utility hold on to what stands above them.
  testing_support::HeadlessPc pc;
  WatchingChannel dm{pc.machine.video};
  qvmouse::Utility utility{pc.machine, dm};
};

TEST(StartUpScreen, TheLibraryIsAskedForOnAClearWhiteOnBlackTextScreen) {
  WatchedStartUp run;
  pc::Video& video = run.pc.machine.video;
  video.set_key_legend(true);
  // Starts from another screen mode with the key legend on, so text mode, 80 columns and the
  // missing legend must all be start-up's own doing.
  ASSERT_EQ(video.set_mode(1), 0);

  run.run();

  const ScreenSeen& at_library = run.dm.seen("LIBR");
  EXPECT_EQ(at_library.screen_mode, 0);
  EXPECT_EQ(at_library.columns, 80);
  EXPECT_EQ(at_library.attribute, 0x07);
  EXPECT_FALSE(at_library.key_legend);
  EXPECT_FALSE(at_library.cursor_visible);
  for (const std::string& row : at_library.rows) {
    ASSERT_TRUE(row.empty()) << "the listing is cleared away before the library loads: " << row;
  }
}

// A directory that cannot be listed is no reason to end. The error goes to the display manager,
// then the library and the version are asked for as usual, and the root of the drive serves as
// start directory.
TEST(StartUpDirectory, AFailingListingIsReportedAndStartUpGoesOn) {
  WatchedStartUp run;
  testing_support::TempFolder drive_d;
  std::filesystem::path folder = drive_d.make_folder("GONE");
  ASSERT_EQ(run.pc.machine.dos.map_drive('D', folder), 0);
  run.pc.machine.dos.set_current_drive('D');
  // Removed only after it has been mapped and made current, so the drive is known to DOS but has
  // nothing behind it when the listing is made.
  std::filesystem::remove(folder);

  auto outcome = run.run();

  EXPECT_TRUE(outcome.exhausted) << "start-up should reach the main form";
  // The range below reaches `begin() + 3`, which would be undefined on a shorter list.
  ASSERT_GE(run.dm.commands().size(), 3U);
  EXPECT_EQ(Rows(run.dm.commands().begin(), run.dm.commands().begin() + 3),
            (Rows{"ERRO,DISK ERROR ... TRY AGAIN", "LIBR,D:QVMOUSE.LBR,RC", "VERSION"}));
  const ScreenSeen& at_error = run.dm.seen("ERRO");
  EXPECT_EQ(at_error.rows.at(0), "D:\\") << "the drive's line is printed before the failure";
  EXPECT_EQ(at_error.first_cell_attribute, 0x00) << "printed black on black";
  // The failure is still recorded when the main form is reached: neither the accepted library nor
  // the version check sets the flag back.
  EXPECT_FALSE(qvmouse::is_true(run.utility.state.check_ok));
  EXPECT_EQ(run.utility.state.start_directory, "D:\\");
  EXPECT_EQ(run.utility.state.drive, "D:");
}

}  // namespace
