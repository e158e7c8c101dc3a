// Whole programs as a user or a script starts them: each iteration spawns the built program
// without a terminal and waits for its end. Goals (median of the repetitions): qvmouse leaving
// at once with the key script "ESC RET" in at most 6 ms, the start-up of dialog --form (5.4 ms)
// and the leaving: the program's own part of that run is under a millisecond, the rest is the
// process's start (exec, the shared libraries loaded and bound), which --version shows alone;
// qvtest answering 1,000 piped commands in at most 50 ms. Making a cursor from a key script is
// measured beside them. The time is the wall clock: the parent itself does almost nothing while
// the child runs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace {

constexpr int repetitions = 10;

// Spawns the program with standard input from input_file (or /dev/null) and its output
// dropped; returns its exit status, -1 when it could not start or did not exit.
int run_program(const std::vector<std::string>& arguments, const std::string& input_file) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));  // posix_spawn's old signature
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions{};
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, STDIN_FILENO, input_file.empty() ? "/dev/null" : input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failure != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// after_run, when given, puts the folder back for the next run, outside the timing.
void run_each_iteration(benchmark::State& state, const std::vector<std::string>& arguments,
                        const std::string& input_file = {},
                        const std::function<void()>& after_run = {}) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (const int status = run_program(arguments, input_file); status != 0) {
      state.SkipWithError(("the program ended with status " + std::to_string(status)).c_str());
      return;
    }
    if (after_run) {
      state.PauseTiming();
      after_run();
      state.ResumeTiming();
    }
  }
}

// The floor under the others: starting the process and its libraries, and nothing else.
void qvmouse_version_only(benchmark::State& state) {
  run_each_iteration(state, {QVMOUSE_PATH, "--version"});
  state.counters["goal_ms"] = 2;
}
BENCHMARK(qvmouse_version_only)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void qvmouse_escape_and_enter(benchmark::State& state) {
  testing_support::TempFolder drive;
  run_each_iteration(state, {QVMOUSE_PATH, "--headless", "--drive", "C=" + drive.path().string(),
                             "--keys", "ESC RET"});
  state.counters["goal_ms"] = 6;
}
BENCHMARK(qvmouse_escape_and_enter)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void qvtest_thousand_piped_commands(benchmark::State& state) {
  testing_support::TempFolder drive;
  const std::string commands = (drive.path() / "commands.txt").string();
  std::ofstream out(commands);
  const std::vector<std::string> mix = {"VERSION", "COLO,N", "MODE,3", "XYZZ", "RECO,REP"};
  for (int line = 0; line < 1000; ++line) {
    out << mix[static_cast<std::size_t>(line) % mix.size()] << '\n';
  }
  out.close();
  run_each_iteration(state, {QVTEST_PATH, "--drive", "C=" + drive.path().string()}, commands);
  state.counters["goal_ms"] = 50;
}
BENCHMARK(qvtest_thousand_piped_commands)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// A cursor of three cells in display mode 7, saved as NEWCUR.M, and out.
constexpr const char* make_cursor_keys =
    "TAB TAB BS \"7\" F10 WAIT \"Cursor shape\" SPACE RIGHT SPACE DOWN SPACE RET "
    "WAIT \"Hot spot\" DOWN UP RET WAIT \"Save the cursor\" \"NEWCUR\" RET "
    "WAIT \"Cursor shape\" ESC ESC RET";

void qvmouse_makes_a_cursor_from_a_script(benchmark::State& state) {
  testing_support::TempFolder drive;
  const std::filesystem::path saved = drive.path() / "NEWCUR.M";
  run_each_iteration(state,
                     {QVMOUSE_PATH, "--headless", "--drive", "C=" + drive.path().string(), "--keys",
                      make_cursor_keys},
                     {}, [&] {
                       std::error_code ignored;
                       std::filesystem::remove(saved,
                                               ignored);  // else the next run must replace it
                     });
  state.counters["goal_ms"] = 25;
}
BENCHMARK(qvmouse_makes_a_cursor_from_a_script)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
