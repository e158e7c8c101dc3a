#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pc::terminal {

// Runs a piece of code in a child process whose standard input and output are a pseudo
// terminal, as a program started in a terminal window. The test plays the user and the
// terminal: it types bytes, reads what was drawn, resizes the window, sends signals. The
// child reports through a pipe of its own; its exit status ends the session.
class PtySession {
 public:
  // body gets the write end of the report pipe and returns the child's exit status. The
  // window's size in pixels is given by a cell's, 0 x 0 for none.
  PtySession(int rows, int columns, const std::function<int(int report)>& body,
             int cell_width_px = 0, int cell_height_px = 0) {
    std::array<int, 2> report{-1, -1};
    std::array<int, 2> start{-1, -1};
    if (pipe(report.data()) != 0 || pipe(start.data()) != 0) {
      throw std::runtime_error("no pipe");
    }
    winsize size = window_size(rows, columns, cell_width_px, cell_height_px);
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) {
      throw std::runtime_error("no pseudo terminal");
    }
    if (child_ == 0) {
      close(report[0]);
      close(start[1]);
      // The body starts only once the parent has noted the terminal's modes, so a busy machine
      // cannot let the program change them first.
      char go = 0;
      [[maybe_unused]] const ssize_t got = read(start[0], &go, 1);
      close(start[0]);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("TMUX");  // a plain terminal window, wherever the tests run
      unsetenv("STY");
      start_as_from_a_terminal_window();
      _exit(body(report[1]));
    }
    close(report[1]);
    close(start[0]);
    report_ = report[0];
    tcgetattr(master_, &modes_at_start_);
    [[maybe_unused]] const ssize_t sent = write(start[1], "g", 1);
    close(start[1]);
  }
  ~PtySession() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) {
      close(master_);
    }
    close(report_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
  }
  void resize(int rows, int columns, int cell_width_px = 0, int cell_height_px = 0) const {
    const winsize size = window_size(rows, columns, cell_width_px, cell_height_px);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void signal(int signal_number) const { kill(child_, signal_number); }
  // The terminal window is closed.
  void hang_up() {
    close(master_);
    master_ = -1;
  }

  // Reads the terminal until `wanted` has appeared in everything drawn so far (true), or the
  // child has ended or a generous safety limit has passed (false).
  bool wait_for_output(std::string_view wanted) { return read_until(master_, output_, wanted); }
  // The same, looking only after the first `marker` in what was drawn (which must be there).
  bool wait_for_output_after(std::string_view marker, std::string_view wanted) {
    const std::size_t at = output_.find(marker);
    return at != std::string::npos && read_until(master_, output_, wanted, at + marker.size());
  }
  // The same, looking only at what was drawn from position `at` on (an earlier output().size()).
  bool wait_for_output_from(std::size_t at, std::string_view wanted) {
    return read_until(master_, output_, wanted, at);
  }
  bool wait_for_report(std::string_view wanted) {
    return read_until(report_, report_text_, wanted);
  }

  // Waits for the child to end and reads the rest of what it drew.
  int wait_for_exit() {
    int status = 0;
    waitpid(child_, &status, 0);
    ended_ = true;
    if (master_ >= 0) {
      drain(master_, output_);
    }
    drain(report_, report_text_);
    return status;
  }

  const std::string& output() const { return output_; }
  const std::string& report() const { return report_text_; }
  // Forgets what was drawn so far, so that wait_for_output looks only at what comes next.
  void forget_output() { output_.clear(); }
  // Whether the terminal's modes are all back as they were before the child started (what
  // `stty -a` shows: flags, control characters, speeds).
  bool modes_restored() const {
    termios now{};
    tcgetattr(master_, &now);
    return now.c_lflag == modes_at_start_.c_lflag && now.c_iflag == modes_at_start_.c_iflag &&
           now.c_oflag == modes_at_start_.c_oflag && now.c_cflag == modes_at_start_.c_cflag &&
           std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(modes_at_start_.c_cc)) &&
           cfgetispeed(&now) == cfgetispeed(&modes_at_start_) &&
           cfgetospeed(&now) == cfgetospeed(&modes_at_start_);
  }

 private:
  static constexpr int safety_limit_ms = 10000;

  static winsize window_size(int rows, int columns, int cell_width_px, int cell_height_px) {
    const auto field = [](long value) {
      return static_cast<unsigned short>(std::clamp(value, 0L, 65535L));
    };
    winsize size{};
    size.ws_row = field(rows);
    size.ws_col = field(columns);
    size.ws_xpixel = field(static_cast<long>(columns) * cell_width_px);
    size.ws_ypixel = field(static_cast<long>(rows) * cell_height_px);
    return size;
  }

  // Every signal at its default and none blocked, whatever the test runner was started with;
  // no core files from signals the tests send.
  static void start_as_from_a_terminal_window() {
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
      std::signal(signal_number, SIG_DFL);
    }
    sigset_t none{};
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
  }

  static bool read_some(int descriptor, std::string& into, int timeout_ms) {
    pollfd wait{descriptor, POLLIN, 0};
    if (poll(&wait, 1, timeout_ms) <= 0) {
      return false;
    }
    std::array<char, 4096> chunk{};
    const ssize_t count = read(descriptor, chunk.data(), chunk.size());
    if (count <= 0) {
      return false;
    }
    into.append(chunk.data(), static_cast<std::size_t>(count));
    return true;
  }

  static bool read_until(int descriptor, std::string& into, std::string_view wanted,
                         std::size_t from = 0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(safety_limit_ms);
    while (into.find(wanted, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !read_some(descriptor, into, 100)) {
        if (std::chrono::steady_clock::now() > deadline) {
          return false;
        }
      }
    }
    return true;
  }

  static void drain(int descriptor, std::string& into) {
    while (read_some(descriptor, into, 50)) {
    }
  }

  pid_t child_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool ended_ = false;
  termios modes_at_start_{};
  std::string output_;
  std::string report_text_;
};

}  // namespace pc::terminal
