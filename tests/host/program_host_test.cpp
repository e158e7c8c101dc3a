/*
 * Runs a small made-up program through host::host_program, with command lines built in the test,
 * and checks what a user would see: the exit status, the two standard streams, the screen dump,
 * and whether the program's body was reached. The helpers host and host_printing start a run with
 * a fixed body and hand back a HostOutcome, while tests that need a body of their own call
 * host_program directly. Output is captured around the call, and environment variables are set
 * before it and put back or removed after it, since both belong to the whole test process and
 * would carry over into later tests.
 */
#include "host/program_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/options.h"
#include "pc/machine.h"
#include "pc/picture/png_file.h"
#include "support/temp_folder.h"

namespace {

// The expectations below repeat these texts word for word: help must open with the name, usage and
// purpose and close with the commands line, and error messages start with the name. Changing one
// here means changing them there.
const host::ProgramInfo info{"qvtest", "[options]", "Tries display-manager commands.", false,
                             "Commands: VERSION.\n"};

// What one run left behind. The status starts at -1, which no test expects, and out stays empty
// where a helper captures standard error alone.
struct HostOutcome {
  int status = -1;
  std::string out;
  std::string err;
  bool body_ran = false;
};

// The body handed over does nothing but note that it ran, so a test can tell a run that ended in
// the options from one that reached the program. The argument list has no closing null pointer as
// main's has; the count is its one bound.
HostOutcome host(std::vector<const char*> argv) {
  HostOutcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status =
      host::host_program(static_cast<int>(argv.size()), argv.data(), info,
                         [&](pc::Machine&, client::Channel&, const std::vector<std::string>&) {
                           outcome.body_ran = true;
                         });
  // Fetching the text also ends the capture. GoogleTest allows one capture of a stream at a time,
  // so each one begun must be fetched before the next run begins.
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(ProgramHost, HelpShowsUsagePurposeAndTheMachineOptions) {
  HostOutcome outcome = host({"qvtest", "--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(outcome.body_ran);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" check that fails if anything is printed before the usage line.
  EXPECT_EQ(outcome.out.rfind("Usage: qvtest [options]\nTries display-manager commands.\n", 0), 0U)
      << outcome.out;
  EXPECT_NE(outcome.out.find(host::machine_options_help()), std::string::npos);
  EXPECT_TRUE(outcome.out.ends_with("\n\nCommands: VERSION.\n")) << outcome.out;
}

TEST(ProgramHost, VersionShowsTheNameAndVersion) {
  HostOutcome outcome = host({"qvtest", "--version"});
  EXPECT_EQ(outcome.status, 0);
  // regex_match must cover the whole output, so an extra line or a missing newline fails as well
  // as a malformed version.
  EXPECT_TRUE(std::regex_match(outcome.out, std::regex("qvtest [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << outcome.out;
  EXPECT_FALSE(outcome.body_ran);
}

TEST(ProgramHost, WrongOptionsGoToStandardErrorWithStatusTwo) {
  HostOutcome outcome = host({"qvtest", "--adapter", "nonesuch"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_FALSE(outcome.body_ran);
  EXPECT_TRUE(outcome.out.empty());
  EXPECT_EQ(outcome.err.rfind("qvtest: ", 0), 0U) << outcome.err;
  EXPECT_NE(outcome.err.find("--help"), std::string::npos);
}

enum class Body : std::uint8_t {
  returns,
  shows_hot_spot_and_waits,  // "Hot spot" on the screen, then a wait for a key
};

struct StatusCase {
  std::string name;
  std::vector<const char*> arguments;  // after the program's name
  Body body = Body::returns;
  int status = 0;
  // An empty part is the stricter check: standard error must then hold nothing at all, not merely
  // anything.
  std::string error_part;  // in standard error; empty: nothing there
  bool body_runs = true;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << c.name;
}

// Each StatusCase becomes a test of its own, so a failing status is reported under the case's name
// and the others still run.
class ExitStatuses : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatuses, TellHowTheRunEnded) {
  const StatusCase& c = GetParam();
  std::vector<const char*> argv = {"qvtest"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  HostOutcome outcome;
  testing::internal::CaptureStderr();
  outcome.status = host::host_program(
      static_cast<int>(argv.size()), argv.data(), info,
      [&](pc::Machine& machine, client::Channel&, const std::vector<std::string>&) {
        // Noted before the wait, because a key script that runs out ends the run from inside
        // wait() and a later line would not be reached; those cases expect status 3 with the body
        // run.
        outcome.body_ran = true;
        if (c.body == Body::shows_hot_spot_and_waits) {
          machine.video.print("Hot spot", true);
          machine.keyboard.wait();
        }
      });
  outcome.err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.body_ran, c.body_runs);
  if (c.error_part.empty()) {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(c.error_part), std::string::npos) << outcome.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitStatuses,
    testing::Values(
        StatusCase{"DoneIsZero", {"--headless"}, Body::returns, 0, "", true},
        StatusCase{"ScriptedKeysReachTheProgram",
                   {"--headless", "--keys", "WAIT \"Hot spot\" RET"},
                   Body::shows_hot_spot_and_waits,
                   0,
                   "",
                   true},
        StatusCase{"AMissingDriveFolderIsASetUpFailure",
                   {"--headless", "--drive", "D=/nonexistent/qv-drive"},
                   Body::returns,
                   1,
                   "cannot use folder '/nonexistent/qv-drive' as drive D:",
                   false},
        StatusCase{"AnUnwritableTraceIsASetUpFailure",
                   {"--headless", "--trace", "/nonexistent/qv/trace.log"},
                   Body::returns,
                   1,
                   "cannot open the trace file",
                   false},
        StatusCase{"NoTerminalForTheTerminalIsASetUpFailure",
                   {"--terminal"},
                   Body::returns,
                   1,
                   "standard input and output must be a terminal",
                   false},
        StatusCase{"ABadKeyScriptIsAUsageError",
                   {"--headless", "--keys", "RET\n ENTER"},
                   Body::returns,
                   2,
                   "qvtest: --keys, line 2, column 2: unknown key name 'ENTER'",
                   false},
        StatusCase{"AnUnreadableKeyFileIsAUsageError",
                   {"--headless", "--keys-file", "/nonexistent/qv/keys"},
                   Body::returns,
                   2,
                   "cannot read the key file '/nonexistent/qv/keys'",
                   false},
        StatusCase{"RawIsOnlyForAProgramThatReadsCommands",
                   {"--headless", "--raw"},
                   Body::returns,
                   2,
                   "--raw is for a program that reads commands",
                   false},
        StatusCase{"AScriptThatRunsOutIsThreeWithTheLastRows",
                   {"--headless", "--keys", "PAUSE 1"},
                   Body::shows_hot_spot_and_waits,
                   3,
                   "ran out (0 keys served) while the program waits for a key; the screen's last "
                   "rows:\n  |Hot spot\n",
                   true},
        StatusCase{"AWaitForATextThatNeverComesIsThree",
                   {"--headless", "--keys", "WAIT \"Cursor shape\" 2 RET"},
                   Body::shows_hot_spot_and_waits,
                   3,
                   "WAIT \"Cursor shape\" (line 1, column 1): the text is not on the screen",
                   true}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The program runs in a window on SDL's offscreen driver, prints a line and ends.
HostOutcome host_printing(std::vector<const char*> argv, const char* video_driver) {
  // An empty name sets nothing; the variable is removed after the run in either case, so a driver
  // chosen for one run does not reach the next.
  if (*video_driver != '\0') {
    ::setenv("SDL_VIDEODRIVER", video_driver, 1);
  }
  HostOutcome outcome;
  testing::internal::CaptureStderr();
  outcome.status = host::host_program(
      static_cast<int>(argv.size()), argv.data(), info,
      [&](pc::Machine& machine, client::Channel&, const std::vector<std::string>&) {
        outcome.body_ran = true;
        machine.video.print("HELLO", true);
      });
  outcome.err = testing::internal::GetCapturedStderr();
  ::unsetenv("SDL_VIDEODRIVER");
  return outcome;
}

TEST(ProgramHost, DumpScreenWritesExactPixelsForAPngNameAndTextOtherwise) {
  testing_support::TempFolder folder;
  // The two names test how the format is chosen: capitals still count as a PNG name, and ".png" in
  // the middle does not when the name ends in ".txt".
  const std::string png = (folder.path() / "screen.PNG").string();
  const std::string text = (folder.path() / "screen.png.txt").string();
  for (const std::string& dump : {png, text}) {
    HostOutcome outcome =
        host_printing({"qvtest", "--window", "--dump-screen", dump.c_str()}, "offscreen");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.body_ran);
  }
  // The expected picture is drawn from a fresh screen given the same print as the body in
  // host_printing, so the two calls must stay alike, cursor movement included.
  pc::Video expected;
  expected.print("HELLO", true);
  const auto picture = pc::picture::read_png(png);
  ASSERT_TRUE(picture.ok()) << picture.error;
  EXPECT_TRUE(picture.value == pc::picture::render_picture(expected))
      << "640 x 400, cursor on row 2";
  // The text dump is 30 bytes: six for "HELLO" and its newline, then a bare newline for each of
  // the 24 empty rows below.
  EXPECT_EQ(folder.read("screen.png.txt").size(), std::string("HELLO\n").size() + 24);
}

TEST(ProgramHost, DumpScreenHoldsTheScreenOfTheLastKeyWaitNotTheClearedOne) {
  testing_support::TempFolder folder;
  const std::string dump = (folder.path() / "last.txt").string();
  // Two RETs answer the two waits in the body, so the run gets past both and goes on to clear the
  // screen before it ends.
  std::vector<const char*> argv = {"qvtest",  "--headless",    "--keys",
                                   "RET RET", "--dump-screen", dump.c_str()};
  testing::internal::CaptureStderr();
  const int status = host::host_program(
      static_cast<int>(argv.size()), argv.data(), info,
      [&](pc::Machine& machine, client::Channel&, const std::vector<std::string>&) {
        machine.video.print("FIRST FORM", true);
        machine.keyboard.wait();
        machine.video.clear();
        machine.video.print("LAST FORM", true);
        machine.keyboard.wait();
        machine.video.clear();  // as the programs leave
        machine.video.print("GONE", true);
      });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(status, 0);
  const std::vector<std::uint8_t> bytes = folder.read("last.txt");
  const std::string text(bytes.begin(), bytes.end());
  // The blank second row is part of the check. A dump taken at the first wait would begin with
  // "FIRST FORM", and one taken at the end with "GONE".
  EXPECT_EQ(text.rfind("LAST FORM\n\n", 0), 0U) << text;
}

// With no key wait there is no remembered screen to prefer, so the dump must fall back on what the
// screen shows when the body returns.
TEST(ProgramHost, DumpScreenOfAProgramThatNeverWaitedIsItsLastScreen) {
  testing_support::TempFolder folder;
  const std::string dump = (folder.path() / "last.txt").string();
  std::vector<const char*> argv = {"qvtest", "--headless", "--dump-screen", dump.c_str()};
  const int status = host::host_program(
      static_cast<int>(argv.size()), argv.data(), info,
      [&](pc::Machine& machine, client::Channel&, const std::vector<std::string>&) {
        machine.video.print("NO KEYS", true);
      });
  EXPECT_EQ(status, 0);
  const std::vector<std::uint8_t> bytes = folder.read("last.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("NO KEYS\n", 0), 0U);
}

TEST(ProgramHost, WindowWithoutADisplayIsAClearMessageAndStatusOne) {
  // SDL's own choice of driver (it falls back on one without a screen) and X named outright.
  for (const char* driver : {"", "x11"}) {
    SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
    // The values are copied into strings before the variables are removed, since the pointer
    // getenv gives need not outlive the change. A variable that was not set is not recorded and so
    // stays unset afterwards.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* value = std::getenv(name)) {
        saved.emplace_back(name, value);
      }
      ::unsetenv(name);
    }
    HostOutcome outcome = host_printing({"qvtest", "--window"}, driver);
    // The display variables come back before the checks, so later tests find the environment as it
    // was whatever the outcome here.
    for (const auto& [name, value] : saved) {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
    EXPECT_EQ(outcome.status, 1);
    EXPECT_FALSE(outcome.body_ran);
    // (Libraries under SDL may have said something first.)
    EXPECT_NE(outcome.err.find("qvtest: cannot open a window: "), std::string::npos) << outcome.err;
  }
}

}  // namespace

namespace {

// The arguments are owned strings because most are put together while the test runs; the argument
// list only borrows pointers to them.
struct EscapeCase {
  std::vector<std::string> arguments;  // after the program's name and --headless
  std::string message_part;
  const char* variable = nullptr;  // set to the hostile text for the run, when named
};

// A file or folder named with control bytes, and a user's odd option text, show in the messages
// with those bytes escaped: nothing there acts on the user's terminal (here a sequence that
// would retitle it, ended by a bell).
TEST(ProgramHost, NamesAndTextsInMessagesShowTheirControlBytesEscaped) {
  testing_support::TempFolder folder;
  // The raw text and the form it must be shown in: each control byte becomes four visible
  // characters, a backslash, an x and two hexadecimal digits in capitals, so byte 0x1B reads \x1B.
  // The printable characters between them stay as they are.
  const std::string hostile = "\x1B]0;owned\x07";
  const std::string shown = "\\x1B]0;owned\\x07";
  // The folder with the hostile name is not created, so opening or writing "f" inside it fails and
  // the message has to show the whole path.
  const std::string missing = (folder.path() / hostile / "f").string();
  const std::string missing_shown = (folder.path() / shown / "f").string();
  // Each row brings the text in by another way: an option's name, an option's value, an
  // environment variable, or a path that cannot be used. The two dump rows differ because a PNG
  // dump words its failure in its own way, with the path in brackets.
  const EscapeCase cases[] = {
      {{"--" + hostile}, "unknown option '--" + shown + "'"},
      {{"--adapter", hostile}, "unknown adapter '" + shown + "'"},
      {{"--graphics", hostile}, "unknown graphics '" + shown + "'"},
      {{"--drive", hostile}, "with a letter A to Z, not '" + shown + "'"},
      {{}, "QV_FRONT_END: unknown front end '" + shown + "'", "QV_FRONT_END"},
      {{"--drive", "D=" + missing}, "cannot use folder '" + missing_shown + "' as drive D:"},
      {{"--keys-file", missing}, "cannot read the key file '" + missing_shown + "'"},
      {{"--trace", missing}, "cannot open the trace file '" + missing_shown + "'"},
      {{"--dump-screen", missing}, "cannot write the screen dump '" + missing_shown + "'"},
      {{"--dump-screen", missing + ".png"}, "('" + missing_shown + ".png')"},
  };
  for (const EscapeCase& c : cases) {
    std::vector<const char*> argv = {"qvtest", "--headless"};
    // The reference matters: the pointers stored must point into the case itself, which outlives
    // the run, and not into a copy that is gone after each turn.
    for (const std::string& argument : c.arguments) {
      argv.push_back(argument.c_str());
    }
    if (c.variable != nullptr) {
      ::setenv(c.variable, hostile.c_str(), 1);
    }
    const HostOutcome outcome = host(argv);
    // Left set, the variable would make the later cases fail over the front end instead of over
    // their own text.
    if (c.variable != nullptr) {
      ::unsetenv(c.variable);
    }
    SCOPED_TRACE(c.message_part);
    // The rows mix wrong command lines with files that cannot be used, which end with different
    // statuses, so only failure as such is asked for.
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find(c.message_part), std::string::npos) << outcome.err;
    // Finding the escaped text is not enough, as the raw bytes could stand elsewhere in the same
    // output; neither byte may appear anywhere in it.
    EXPECT_EQ(outcome.err.find_first_of("\x1B\x07"), std::string::npos) << outcome.err;
  }
}

}  // namespace
