// qvmouse as a user starts it in a terminal: from exec to its first screen on an 80 x 25 pty,
// the main form drawn and the program waiting for a key, with the child's peak memory; beside it,
// in turn, dialog --form with a form of the same three fields on a pty of the same size. The
// screen counts as drawn at the last byte written before the output rests with the form's text
// on it (dialog draws its buttons last, the letter "C" of "Cancel" apart). Goals: no slower than
// dialog, at most 4 MB. The pty answers the device attributes as a terminal does (xterm's
// answer, no sixel). The same on a pty that answers nothing (a serial line, script, an editor's
// shell buffer), where no start-up may wait for an answer: qvmouse beside dialog, and qvtest,
// which opens on its command prompt, beside sqlite3 opening on its own.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "process_runs.h"
#include "support/temp_folder.h"

namespace {

using bench_support::Clock;
using bench_support::Command;
using bench_support::Sample;

const int runs = bench_support::run_count(21);
constexpr int rest_ms = 30;  // no output for this long: the screen is complete
constexpr int give_up_ms = 5000;
constexpr double goal_rss_kib = 4 * 1024;
constexpr std::string_view attributes_question = "\x1b[c";
constexpr std::string_view attributes_answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

enum class Pty : std::uint8_t { answering, silent };

// Runs the command on a fresh pty until its output holds marker and then rests.
Sample first_screen(const Command& command, const std::string& marker, Pty pty) {
  Sample sample;
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    return sample;
  }
  const Clock::time_point begin = Clock::now();
  const pid_t child = bench_support::start(command, slave);
  ::close(slave);
  std::string output;
  double last_byte_ms = 0;
  bool seen = false;
  bool answered = pty == Pty::silent;  // a silent pty never answers
  while (child > 0 && bench_support::ms_since(begin) < give_up_ms) {
    pollfd watched{master, POLLIN, 0};
    if (::poll(&watched, 1, rest_ms) == 0) {
      if (seen) {
        sample.ok = true;
        break;
      }
      continue;
    }
    std::array<char, 4096> buffer{};
    const ssize_t count = ::read(master, buffer.data(), buffer.size());
    if (count <= 0) {
      break;  // the program ended before its screen was whole
    }
    last_byte_ms = bench_support::ms_since(begin);
    output.append(buffer.data(), static_cast<std::size_t>(count));
    if (!answered && output.find(attributes_question) != std::string::npos) {
      answered = ::write(master, attributes_answer.data(), attributes_answer.size()) > 0;
    }
    seen = seen || output.find(marker) != std::string::npos;
  }
  sample.ms = last_byte_ms;
  if (child > 0) {
    ::kill(child, SIGKILL);
    sample.peak_rss_kib = bench_support::reap(child);
  }
  ::close(master);
  return sample;
}

Command on_terminal(std::vector<std::string> arguments, const std::filesystem::path& folder) {
  return Command{std::move(arguments), {"TERM=xterm-256color", "LANG=C.UTF-8"}, folder, {}};
}

// Ours beside the peer, in turn, on ptys of the kind given; the goal is a ratio of 1 to the
// peer: no slower, whatever the machine's load.
void beside_peer(benchmark::State& state, const Command& ours_command,
                 const std::string& ours_marker, const std::string& peer_path,
                 const Command& peer_command, const std::string& peer_marker, Pty pty) {
  std::vector<Sample> ours;
  std::vector<Sample> peer;
  const bool has_peer = ::access(peer_path.c_str(), X_OK) == 0;
  if (!bench_support::interleave(
          state, runs, [&] { return first_screen(ours_command, ours_marker, pty); },
          has_peer ? std::function<Sample()>(
                         [&] { return first_screen(peer_command, peer_marker, pty); })
                   : std::function<Sample()>(),
          ours, peer)) {
    return;
  }
  bench_support::report(state, ours, peer, 0, goal_rss_kib);
  if (has_peer) {
    state.counters["goal_ratio"] = 1;
  } else {
    state.SetLabel(peer_path + " is not installed: no peer, no goal");
  }
}

Command dialog_form(const std::filesystem::path& folder) {
  return on_terminal({DIALOG_PATH,   "--form",
                      "Cursor file", "12",
                      "50",          "3",
                      "Directory:",  "1",
                      "1",           folder.string(),
                      "1",           "12",
                      "30",          "64",
                      "File:",       "2",
                      "1",           "",
                      "2",           "12",
                      "8",           "8",
                      "Mode:",       "3",
                      "1",           "3",
                      "3",           "12",
                      "2",           "2"},
                     folder);
}

void start_to_main_form_on_pty(benchmark::State& state) {
  const testing_support::TempFolder drive;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    beside_peer(state, on_terminal({QVMOUSE_PATH}, drive.path()), "Esc leave", DIALOG_PATH,
                dialog_form(drive.path()), "ancel", Pty::answering);
  }
}

BENCHMARK(start_to_main_form_on_pty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void start_to_main_form_on_silent_pty(benchmark::State& state) {
  const testing_support::TempFolder drive;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    beside_peer(state, on_terminal({QVMOUSE_PATH}, drive.path()), "Esc leave", DIALOG_PATH,
                dialog_form(drive.path()), "ancel", Pty::silent);
  }
}
BENCHMARK(start_to_main_form_on_silent_pty)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// qvtest's prompt "Command:" beside sqlite3's "sqlite>" on an in-memory database.
void start_to_prompt_on_silent_pty(benchmark::State& state) {
  const testing_support::TempFolder drive;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    beside_peer(state, on_terminal({QVTEST_PATH}, drive.path()), "Command:", SQLITE3_PATH,
                on_terminal({SQLITE3_PATH}, drive.path()), "sqlite>", Pty::silent);
  }
}
BENCHMARK(start_to_prompt_on_silent_pty)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
