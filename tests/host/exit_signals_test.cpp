// The ending signals after the first, in a process of their own: held while the work is kept,
// and an interrupt or termination the user insists with (a second later or more) ends the
// process at once, with the line that says where the work went.
#include "host/exit_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "pc/program_exit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto bound = std::chrono::seconds(20);
constexpr auto signal_interval = std::chrono::milliseconds(20);
constexpr std::string_view kept_line = "qvmouse: the work is kept in KEPT~1.M\n";

// A child with the host's handlers; it tells the test on `report` when it has reached the
// point the test waits for (one byte), and its standard error goes to `errors`.
struct Child {
  pid_t pid = -1;
  int report = -1;
  int release = -1;  // a byte written here lets a waiting child go on
  int errors = -1;
};

template <typename Body>
Child start(Body body) {
  std::array<int, 2> report{};
  std::array<int, 2> release{};
  std::array<int, 2> errors{};
  EXPECT_EQ(pipe(report.data()), 0);
  EXPECT_EQ(pipe(release.data()), 0);
  EXPECT_EQ(pipe(errors.data()), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(errors[1], STDERR_FILENO);
    const host::ExitOnSignals signals;
    pc::forget_abrupt_end();
    _exit(body(report[1], release[0]));
  }
  close(report[1]);
  close(release[0]);
  close(errors[1]);
  fcntl(report[0], F_SETFL, O_NONBLOCK);
  return {pid, report[0], release[1], errors[0]};
}

bool reported(const Child& child) {
  char byte = 0;
  return read(child.report, &byte, 1) == 1;
}

std::string errors_of(const Child& child) {
  std::string text;
  std::array<char, 256> bytes{};
  for (ssize_t count = 0; (count = read(child.errors, bytes.data(), bytes.size())) > 0;) {
    text.append(bytes.data(), static_cast<std::size_t>(count));
  }
  return text;
}

// The child's status once it has ended, sending `signal_number` every few milliseconds until
// then; -1 when it outlived the bound.
int status_while_sending(const Child& child, int signal_number) {
  const auto deadline = Clock::now() + bound;
  int raw = 0;
  while (Clock::now() < deadline) {
    kill(child.pid, signal_number);
    if (waitpid(child.pid, &raw, WNOHANG) == child.pid) {
      return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::this_thread::sleep_for(signal_interval);
  }
  kill(child.pid, SIGKILL);
  waitpid(child.pid, &raw, 0);
  return -1;
}

void say(int report) {
  const char byte = 'r';
  [[maybe_unused]] const ssize_t ignored = write(report, &byte, 1);
}

// The work kept, and then stuck where nothing looks: a termination a second or more after the
// end began ends the process with its own status, and the kept line goes out once.
TEST(ExitOnSignals, AnInsistingTerminationEndsAStuckEndWithTheKeptLine) {
  const auto before_the_end = Clock::now();  // the child's end begins later
  const Child child = start([](int report, int /*release*/) {
    pc::set_abrupt_end_hooks({[] { return true; }, [](int) { pc::note_kept_line(kept_line); }});
    try {
      pc::end_abruptly(pc::hung_up_status);
    } catch (const pc::ProgramExit&) {
    }
    say(report);
    for (;;) {
      pause();  // stuck: nothing looks at the signals noted
    }
    return 0;
  });
  const auto deadline = Clock::now() + bound;
  while (!reported(child) && Clock::now() < deadline) {
    std::this_thread::sleep_for(signal_interval);
  }
  EXPECT_EQ(status_while_sending(child, SIGTERM), pc::terminated_status);
  EXPECT_GE(Clock::now() - before_the_end, std::chrono::milliseconds(pc::insisting_after_ms));
  EXPECT_EQ(errors_of(child), kept_line);
}

// While the work is being kept, nothing ends the process, not even a user who insists: the
// keeping runs to its end and the program ends with the first signal's status.
TEST(ExitOnSignals, WhileTheWorkIsKeptEveryEndingSignalIsHeld) {
  const Child child = start([](int report, int release) {
    pc::set_abrupt_end_hooks({[] { return true; },
                              [report, release](int) {
                                say(report);
                                char byte = 0;
                                while (read(release, &byte, 1) < 0) {
                                }
                                pc::note_kept_line(kept_line);
                              }});
    raise(SIGTERM);
    try {
      pc::end_if_signalled();
    } catch (const pc::ProgramExit& end) {
      pc::write_kept_line();
      return end.status;
    }
    return 0;
  });
  const auto deadline = Clock::now() + bound;
  while (!reported(child) && Clock::now() < deadline) {
    std::this_thread::sleep_for(signal_interval);
  }
  const auto keeping_began = Clock::now();
  const auto held_for = std::chrono::milliseconds(pc::insisting_after_ms * 3 / 2);
  int raw = 0;
  for (int turn = 0; Clock::now() - keeping_began < held_for; ++turn) {
    kill(child.pid, std::array{SIGINT, SIGHUP, SIGTERM}.at(turn % 3));
    ASSERT_EQ(waitpid(child.pid, &raw, WNOHANG), 0) << "ended while the work was kept";
    std::this_thread::sleep_for(signal_interval);
  }
  const char byte = 'g';
  ASSERT_EQ(write(child.release, &byte, 1), 1);
  ASSERT_EQ(waitpid(child.pid, &raw, 0), child.pid);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), pc::terminated_status);
  EXPECT_EQ(errors_of(child), kept_line);
}

}  // namespace
