// Whole programs as a user or a script starts them, without a terminal, each run beside its
// peer in turn so that both meet the same load. Goals (medians): qvmouse --version, the start of
// the process and its libraries alone, in at most 2 ms; qvmouse leaving at once with the key
// script "ESC RET" in at most 6 ms, the start-up of dialog --form (5.4 ms) and the leaving;
// making a cursor from a key script in at most 25 ms; qvtest answering 1,000 piped commands in
// at most 50 ms. The peer of the qvmouse runs is dialog --version (a curses program's start);
// qvtest's is the shell reading the same 1,000 lines as echo commands.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "process_runs.h"
#include "support/temp_folder.h"

namespace {

using bench_support::Command;
using bench_support::Sample;

const int runs = bench_support::run_count(21);
constexpr const char* shell_path = "/bin/sh";
// qvtest's status when a piped command was refused: one of the mix is unknown on purpose.
constexpr int refused_status = 4;

// Runs ours and, when it is installed, the peer in turn; reports ours against the goal.
void beside_peer(benchmark::State& state, const std::function<Sample()>& ours, const Command& peer,
                 double goal_ms) {
  const bool has_peer = ::access(peer.arguments.front().c_str(), X_OK) == 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::vector<Sample> our_samples;
    std::vector<Sample> peer_samples;
    if (!bench_support::interleave(
            state, runs, ours,
            has_peer ? std::function<Sample()>([&] { return bench_support::run_to_end(peer); })
                     : std::function<Sample()>(),
            our_samples, peer_samples)) {
      return;
    }
    bench_support::report(state, our_samples, peer_samples, goal_ms);
  }
  if (!has_peer) {
    state.SetLabel(peer.arguments.front() + " is not installed: no peer");
  }
}

Command dialog_version() {
  return Command{{DIALOG_PATH, "--version"}, {}, {}, {}};
}

std::function<Sample()> run_of(const Command& command, int expected_status = 0) {
  return [command, expected_status] { return bench_support::run_to_end(command, expected_status); };
}

Command qvmouse_with_keys(const std::filesystem::path& drive, const std::string& keys) {
  return Command{
      {QVMOUSE_PATH, "--headless", "--drive", "C=" + drive.string(), "--keys", keys}, {}, {}, {}};
}

void qvmouse_version_only(benchmark::State& state) {
  beside_peer(state, run_of(Command{{QVMOUSE_PATH, "--version"}, {}, {}, {}}), dialog_version(), 2);
}

void qvmouse_escape_and_enter(benchmark::State& state) {
  testing_support::TempFolder drive;
  beside_peer(state, run_of(qvmouse_with_keys(drive.path(), "ESC RET")), dialog_version(), 6);
}

// Writes the lines to a file in the folder and returns its path.
std::string write_lines(const std::filesystem::path& folder, const std::string& name,
                        const std::vector<std::string>& lines) {
  const std::filesystem::path path = folder / name;
  std::ofstream out(path);
  for (const std::string& line : lines) {
    out << line << '\n';
  }
  return path.string();
}

void qvtest_thousand_piped_commands(benchmark::State& state) {
  testing_support::TempFolder drive;
  const std::vector<std::string> mix = {"VERSION", "COLO,N", "MODE,3", "XYZZ", "RECO,REP"};
  std::vector<std::string> commands;
  std::vector<std::string> echoes;
  for (std::size_t line = 0; line < 1000; ++line) {
    commands.push_back(mix[line % mix.size()]);
    echoes.push_back("echo " + commands.back());
  }
  const Command qvtest{{QVTEST_PATH, "--drive", "C=" + drive.path().string()},
                       {},
                       {},
                       write_lines(drive.path(), "commands.txt", commands)};
  const Command shell{{shell_path}, {}, {}, write_lines(drive.path(), "echoes.sh", echoes)};
  beside_peer(state, run_of(qvtest, refused_status), shell, 50);
}

// A cursor of three cells in display mode 7, saved as NEWCUR.M, and out.
constexpr const char* make_cursor_keys =
    "TAB TAB BS \"7\" F10 WAIT \"Cursor shape\" SPACE RIGHT SPACE DOWN SPACE RET "
    "WAIT \"Hot spot\" DOWN UP RET WAIT \"Save the cursor\" \"NEWCUR\" RET "
    "WAIT \"Cursor shape\" ESC ESC RET";

// Each run starts from an empty folder: the cursor saved is removed after the run, untimed,
// else the next run must replace it.
class CursorMaker {
 public:
  CursorMaker() : command_(qvmouse_with_keys(drive_.path(), make_cursor_keys)) {}
  Sample operator()() const {
    const Sample sample = bench_support::run_to_end(command_);
    std::error_code ignored;
    std::filesystem::remove(drive_.path() / "NEWCUR.M", ignored);
    return sample;
  }

 private:
  testing_support::TempFolder drive_;
  Command command_;
};

void qvmouse_makes_a_cursor_from_a_script(benchmark::State& state) {
  const CursorMaker maker;
  beside_peer(
      state, [&maker] { return maker(); }, dialog_version(), 25);
}

#define PROCESS_BENCHMARK(name) \
  BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
PROCESS_BENCHMARK(qvmouse_version_only);
PROCESS_BENCHMARK(qvmouse_escape_and_enter);
PROCESS_BENCHMARK(qvtest_thousand_piped_commands);
PROCESS_BENCHMARK(qvmouse_makes_a_cursor_from_a_script);

}  // namespace
