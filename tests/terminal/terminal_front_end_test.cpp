// The front end on a real (pseudo) terminal in a child process: keys, the first picture,
// resizing, and the terminal given back however the program ends.
#include "pc/terminal/terminal_front_end.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/video.h"
#include "terminal/pty_session.h"

namespace pc {
namespace {

using terminal::PtySession;

constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";
constexpr std::string_view main_screen = "\x1b[?1049l";

void report_line(int report, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(report, text.data(), text.size());
}

std::string key_text(const Key& key) {
  return "key " + std::to_string(static_cast<int>(key.name)) + " " + std::to_string(key.code) +
         " " + std::to_string(key.row) + " " + std::to_string(key.column);
}

// The child's side: a program showing READY that reads `keys` keys and reports each; after
// them, `after` runs with the front end still open.
int read_keys(int report, int keys, void (*after)(FrontEnd&) = nullptr,
              bool cursor_visible = true) {
  std::string error;
  auto front_end = TerminalFrontEnd::open(error);
  if (!front_end) {
    report_line(report, "open failed: " + error);
    return 90;
  }
  Video video;
  const Mouse mouse;
  video.print("READY", false);
  video.show_cursor(cursor_visible);
  int status = 0;
  try {
    for (int count = 0; count < keys; ++count) {
      report_line(report, key_text(front_end->wait_key(video, mouse)));
    }
    if (after != nullptr) {
      after(*front_end);
    }
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  front_end.reset();
  return status;
}

// What every ending must leave behind: mouse reports off, the user's own screen back, the
// cursor visible and the line modes as they were.
void expect_terminal_given_back(const PtySession& session) {
  const std::string& output = session.output();
  const auto last_mouse_off = output.rfind(mouse_off);
  ASSERT_NE(last_mouse_off, std::string::npos);
  EXPECT_GT(last_mouse_off, output.rfind(mouse_on));
  EXPECT_NE(output.find(main_screen, output.rfind("READY")), std::string::npos);
  const auto hidden = output.rfind("\x1b[?25l");
  EXPECT_TRUE(hidden == std::string::npos || output.find("\x1b[?25h", hidden) != std::string::npos);
  EXPECT_TRUE(session.modes_restored());
}

TEST(TerminalFrontEnd, KeysClicksAndPointerMovesReachTheProgram) {
  PtySession session(30, 100, [](int report) { return read_keys(report, 7); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  EXPECT_NE(session.output().find(mouse_on), std::string::npos);
  // The 80 x 25 screen sits 2 rows down and 10 columns in: its first cell is 3,11.
  session.type("\x1b[Aa\x1b[<0;11;3M\x1b[<0;1;1M\x1b[<0;90;27M");
  ASSERT_TRUE(session.wait_for_report("key 26 0 25 80"));
  session.type("\x1b[<35;12;4M");  // a move with no button held
  ASSERT_TRUE(session.wait_for_report("key 27 0 2 2"));
  // A burst of moves (the left button held in the last) is read as its last move; the one off
  // the screen is lost.
  session.type("\x1b[<35;30;10M\x1b[<35;5;5M\x1b[<32;90;27M");
  ASSERT_TRUE(session.wait_for_report("key 27 0 25 80"));
  session.type("\x1b");  // a lone Escape, answered once the short delay has passed
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(),
            "key 5 0 0 0\n"
            "key 0 97 0 0\n"
            "key 26 0 1 1\n"
            "key 26 0 25 80\n"
            "key 27 0 2 2\n"
            "key 27 0 25 80\n"
            "key 1 0 0 0\n");
  expect_terminal_given_back(session);
}

TEST(TerminalFrontEnd, CtrlCEndsTheProgramWith130) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 2); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("x\x03");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(session.report(), "key 0 120 0 0\n");
  expect_terminal_given_back(session);
}

class EndingSignals : public testing::TestWithParam<int> {};

TEST_P(EndingSignals, RestoreTheTerminalAndExitWith128PlusTheSignal) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 1, nullptr, false); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  ASSERT_TRUE(session.wait_for_output("\x1b[?25l"));  // the frame's last piece
  session.signal(GetParam());
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam());
  expect_terminal_given_back(session);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals, testing::Values(SIGINT, SIGTERM, SIGHUP));

template <int signal_number>
void crash(FrontEnd& /*front_end*/) {
  raise(signal_number);
}

struct CrashCase {
  int signal_number;
  void (*crash)(FrontEnd&);
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const CrashCase& c, std::ostream* out) {
  *out << strsignal(c.signal_number);
}

class CrashSignals : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashSignals, RestoreTheTerminalThenTakeTheirDefaultAction) {
  static CrashCase current{};
  current = GetParam();
  PtySession session(25, 80, [](int report) { return read_keys(report, 1, current.crash, false); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("k");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), current.signal_number);
  expect_terminal_given_back(session);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignals,
                         testing::Values(CrashCase{SIGSEGV, crash<SIGSEGV>},
                                         CrashCase{SIGBUS, crash<SIGBUS>},
                                         CrashCase{SIGFPE, crash<SIGFPE>},
                                         CrashCase{SIGILL, crash<SIGILL>},
                                         CrashCase{SIGABRT, [](FrontEnd&) { std::abort(); }}));

TEST(TerminalFrontEnd, ClosedTerminalEndsTheProgram) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.hang_up();
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

TEST(TerminalFrontEnd, ResizedTerminalIsRedrawn) {
  PtySession session(25, 60, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("too small"));
  EXPECT_EQ(session.output().find("READY"), std::string::npos);
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("q");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 0 113 0 0\n");
}

TEST(TerminalFrontEnd, ToneRingsTheBellAndPollDoesNotWait) {
  PtySession session(25, 80, [](int report) {
    return read_keys(report, 1, [](FrontEnd& front_end) {
      front_end.tone(300, 27);
      if (!front_end.poll_key()) {
        const std::string text = "no key\n";
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
      }
    });
  });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("t");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_NE(session.output().find('\a'), std::string::npos);
  EXPECT_NE(session.output().find("no key"), std::string::npos);
}

TEST(TerminalFrontEnd, OpenFailsCleanlyOnAnUnknownTerminalType) {
  PtySession session(25, 80, [](int report) {
    setenv("TERM", "no-such-terminal", 1);
    std::string error;
    const auto front_end = TerminalFrontEnd::open(error);
    report_line(report, front_end ? "opened" : error);
    return front_end ? 1 : 0;
  });
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(),
            "cannot start the terminal screen for terminal type no-such-terminal\n");
  EXPECT_TRUE(session.modes_restored());
}

TEST(TerminalFrontEnd, OpenFailsCleanlyWithoutATerminal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null_input = ::open("/dev/null", O_RDONLY);
    dup2(null_input, STDIN_FILENO);
    std::string error;
    const auto front_end = TerminalFrontEnd::open(error);
    _exit(front_end == nullptr && error == "standard input and output must be a terminal" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace pc
