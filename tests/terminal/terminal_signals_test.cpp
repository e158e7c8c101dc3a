// Signals on a real (pseudo) terminal: however the process ends or stops, the terminal is
// given back first; continued after a stop, the program takes it again and draws everything.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "terminal/front_end_child.h"

namespace pc {
namespace {

using terminal::expect_terminal_given_back;
using terminal::main_screen;
using terminal::mouse_on;
using terminal::PtySession;
using terminal::read_keys;
using terminal::report_line;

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

struct NamedSignal {
  int number;
  const char* name;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const NamedSignal& s, std::ostream* out) {
  *out << s.name;
}

std::string signal_name(const testing::TestParamInfo<NamedSignal>& info) {
  return info.param.name;
}

class FatalSignals : public testing::TestWithParam<NamedSignal> {};

TEST_P(FatalSignals, FromOutsideRestoreTheTerminalThenTakeTheirDefaultAction) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 1, nullptr, false); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  ASSERT_TRUE(session.wait_for_output("\x1b[?25l"));  // the frame's last piece
  session.signal(GetParam().number);
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().number);
  expect_terminal_given_back(session);
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignals,
                         testing::Values(NamedSignal{SIGQUIT, "QUIT"}, NamedSignal{SIGUSR1, "USR1"},
                                         NamedSignal{SIGUSR2, "USR2"}, NamedSignal{SIGALRM, "ALRM"},
                                         NamedSignal{SIGPIPE, "PIPE"},
                                         NamedSignal{SIGVTALRM, "VTALRM"},
                                         NamedSignal{SIGPROF, "PROF"}, NamedSignal{SIGXCPU, "XCPU"},
                                         NamedSignal{SIGXFSZ, "XFSZ"}, NamedSignal{SIGTRAP, "TRAP"},
                                         NamedSignal{SIGSYS, "SYS"}, NamedSignal{SIGIO, "IO"},
                                         NamedSignal{SIGRTMIN + 2, "RTMIN_2"}),
                         signal_name);

TEST(TerminalSignals, ASignalIgnoredAtStartStaysIgnored) {
  PtySession session(25, 80, [](int report) {
    std::signal(SIGUSR1, SIG_IGN);  // as nohup and the like leave it
    return read_keys(report, 1);
  });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.signal(SIGUSR1);
  session.type("k");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.report(), "key 'k' 0 0\n");
  expect_terminal_given_back(session);
}

// The child plays the shell: it runs the program as a job in its own process group, takes the
// terminal back when the job stops, reads the user's command line in the modes the job left,
// and on "fg" continues the job in the foreground.
int shell_with_one_job(int report) {
  std::signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    std::signal(SIGTTOU, SIG_DFL);
    _exit(read_keys(report, 1));
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  report_line(report, "job " + std::to_string(job));
  int status = 0;
  if (waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) {
    return 91;
  }
  tcsetpgrp(STDIN_FILENO, getpid());
  report_line(report, "stopped");
  std::string line;
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') {
    line += byte;
  }
  if (line != "fg") {
    return 92;
  }
  tcsetpgrp(STDIN_FILENO, job);
  kill(-job, SIGCONT);
  if (waitpid(job, &status, 0) != job || !WIFEXITED(status)) {
    return 93;
  }
  return WEXITSTATUS(status);
}

struct StopCase {
  const char* what;
  bool typed;  // Ctrl-Z typed, or SIGTSTP sent from elsewhere
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.what;
}

class StopAndContinue : public testing::TestWithParam<StopCase> {};

TEST_P(StopAndContinue, GiveTheTerminalBackThenDrawEverythingAgain) {
  PtySession session(25, 80, shell_with_one_job);
  ASSERT_TRUE(session.wait_for_report("\n"));
  const pid_t job = std::atoi(session.report().substr(4).c_str());
  ASSERT_TRUE(session.wait_for_output("READY"));
  // What the stop and the continue draw is looked for only after what was drawn before them.
  const std::size_t before_stop = session.output().size();
  if (GetParam().typed) {
    session.type("\x1a");
  } else {
    kill(job, SIGTSTP);
  }
  ASSERT_TRUE(session.wait_for_report("stopped\n"));
  ASSERT_TRUE(session.wait_for_output_from(before_stop, main_screen));
  expect_terminal_given_back(session);

  // Everything after the terminal was given back: it is taken again and drawn anew.
  const std::size_t given_back = session.output().find(main_screen, before_stop);
  session.type("fg\r");
  // The screen is taken again, then drawn in full: no resize needed.
  ASSERT_TRUE(session.wait_for_output_from(given_back, "\x1b[?1049h"));
  const std::size_t taken_again = session.output().find("\x1b[?1049h", given_back);
  ASSERT_TRUE(session.wait_for_output_from(taken_again, mouse_on));
  ASSERT_TRUE(session.wait_for_output_from(taken_again, "READY"));
  session.type("k");  // one key, no Enter: raw mode is back
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(session.report().find("stopped\nkey 'k' 0 0\n"), std::string::npos) << session.report();
  expect_terminal_given_back(session);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopAndContinue,
                         testing::Values(StopCase{"ctrl-z typed", true},
                                         StopCase{"tstp sent", false}));

// A program started without job control (its process group has no shell to continue it) is
// not stopped; it gives the terminal back for a moment and goes on drawn anew.
TEST(TerminalSignals, CtrlZWithoutAShellGoesOn) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("\x1a");
  ASSERT_TRUE(session.wait_for_output(main_screen));
  ASSERT_TRUE(session.wait_for_output_after(main_screen, "READY"));
  session.type("k");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(session.report(), "key 'k' 0 0\n");
}

}  // namespace
}  // namespace pc
