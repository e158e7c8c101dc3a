// qvcursor as a user runs it, a whole process each time (posix_spawn): one conversion (target:
// a median of at most 5 ms) and 1,000 files into a folder in one call (target: at most 1 s).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cursor/record.h"
#include "support/cursor_pictures.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

// Runs qvcursor with the arguments and waits for it; false unless it ended with status 0.
bool run_qvcursor(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{QVCURSOR};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int failed = posix_spawn(&child, QVCURSOR, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::vector<std::uint8_t> sample_record(std::size_t index) {
  auto samples = testing_support::sample_cursors();
  cursor::Record record = cursor::to_record(samples[index % samples.size()].shape);
  return {record.begin(), record.end()};
}

void one_conversion_as_a_process(benchmark::State& state) {
  testing_support::TempFolder folder;
  std::string input = folder.write("HAND.M", sample_record(3)).string();
  std::string output = (folder.path() / "hand.png").string();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // A new file each time: replacing one makes the file system write the old one out first,
    // which is the disk's time, not the program's.
    state.PauseTiming();
    std::filesystem::remove(output);
    state.ResumeTiming();
    if (!run_qvcursor({"convert", input, output, "--rotate", "90"})) {
      state.SkipWithError("qvcursor failed");
      break;
    }
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK(one_conversion_as_a_process)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void thousand_files_in_one_call(benchmark::State& state) {
  testing_support::TempFolder folder;
  std::filesystem::path out = folder.path() / "out";
  std::vector<std::string> arguments{"convert", "--to", "M", "--flip-h", "-o", out.string()};
  for (std::size_t i = 0; i < 1000; ++i) {
    arguments.push_back(
        folder.write(std::string("c").append(std::to_string(i)) + ".M", sample_record(i)).string());
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.PauseTiming();
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    state.ResumeTiming();
    if (!run_qvcursor(arguments)) {
      state.SkipWithError("qvcursor failed");
      break;
    }
  }
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(thousand_files_in_one_call)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
