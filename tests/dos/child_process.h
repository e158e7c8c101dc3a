#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace dos_testing {

// How a child process ended: its exit status, or the signal that ended it.
struct ChildEnd {
  bool killed = false;
  int status = 0;  // the exit status, or the signal number when killed
};

inline ChildEnd wait_for(pid_t child) {
  if (child <= 0) {
    return {false, -1};
  }
  int raw = 0;
  while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(raw)) {
    return {true, WTERMSIG(raw)};
  }
  return {false, WEXITSTATUS(raw)};
}

// Runs body in a child process; the child ends with the status body returns and never returns
// into the test.
inline pid_t start_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr int threw = 125;
    int status = threw;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  return child;
}

inline ChildEnd run_in_child(const std::function<int()>& body) {
  return wait_for(start_child(body));
}

// Runs body in a child process and kills it with SIGKILL after the delay, wherever it is then.
inline ChildEnd kill_child_after(std::chrono::microseconds delay,
                                 const std::function<int()>& body) {
  const pid_t child = start_child(body);
  if (child <= 0) {
    return {false, -1};
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  return wait_for(child);
}

// The number of a process that has ended: no process of this number runs any more.
inline pid_t ended_process() {
  const pid_t child = start_child([] { return 0; });
  wait_for(child);
  return child;
}

}  // namespace dos_testing
