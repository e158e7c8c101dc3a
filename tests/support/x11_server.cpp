#include "support/x11_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace testing_support {
namespace {

constexpr auto start_bound = std::chrono::seconds(20);

// Reads the display number the server writes on its descriptor, a line of digits; empty when
// the server ends or the bound passes first.
std::string read_display_number(int descriptor) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + start_bound;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{descriptor, POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(left.count()) + 1) <= 0) {
      continue;
    }
    std::array<char, 32> bytes{};
    const ssize_t count = ::read(descriptor, bytes.data(), bytes.size());
    if (count <= 0) {
      return {};  // the server ended without naming a display
    }
    for (ssize_t at = 0; at < count; ++at) {
      if (bytes[static_cast<std::size_t>(at)] == '\n') {
        return number;
      }
      if (std::isdigit(static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)])) != 0) {
        number += bytes[static_cast<std::size_t>(at)];
      }
    }
  }
  return {};
}

}  // namespace

X11Server::X11Server() {
  const char* old = std::getenv("DISPLAY");
  had_display_ = old != nullptr;
  old_display_ = had_display_ ? old : "";
  start();
  if (running()) {
    ::setenv("DISPLAY", display_.c_str(), 1);
  }
}

void X11Server::start() {
  std::array<int, 2> pipe_ends{};
  if (::pipe2(pipe_ends.data(), O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipe_ends[1], 3);  // without O_CLOEXEC: the server's descriptor 3
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  if (pid_ < 0) {
    ::close(pipe_ends[0]);
    error_ = "cannot start Xvfb";
    return;
  }
  const std::string number = read_display_number(pipe_ends[0]);
  ::close(pipe_ends[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start (scripts/setup.sh installs it)";
    return;
  }
  display_ = ":" + number;
}

X11Server::~X11Server() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (had_display_) {
    ::setenv("DISPLAY", old_display_.c_str(), 1);
  } else {
    ::unsetenv("DISPLAY");
  }
}

}  // namespace testing_support
