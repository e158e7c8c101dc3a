// qvmouse over a folder of N cursor files (N = 1, 1,000, 10,000, 50,000; made in a temporary
// folder and removed), whole processes on the headless front end with key scripts: start-up
// (start and leave at once), and runs that open F1 (the file list), F10 (the editor on a file) or
// save a cursor before they leave, each figure a whole run from the start to the end. Beside
// each, in turn, `ls -l` of the same folder. Goals: each at most 500 ms at 50,000 files, and at
// most 6 times its figure at 10,000 files (bench.sh compares the two); start-up
// and F1 alone at 100,000 files too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "process_runs.h"
#include "support/temp_folder.h"

namespace {

using bench_support::Command;
using bench_support::Sample;

const int runs = bench_support::run_count(21);
constexpr double goal_ms = 500;
constexpr int record_length = 68;

constexpr const char* leave = "ESC RET";
constexpr const char* list_and_leave = "F1 WAIT \"C0\" ESC ESC RET";
constexpr const char* edit_and_leave = "TAB \"C00001\" F10 WAIT \"Cursor shape\" ESC ESC RET";
constexpr const char* save_and_leave =
    "TAB \"C00001\" F10 WAIT \"Cursor shape\" RET WAIT \"Hot spot\" RET "
    "WAIT \"Save the cursor\" BS BS BS BS BS BS BS BS \"NEWCUR\" RET WAIT \"Cursor shape\" ESC ESC "
    "RET";

// N files C00001.M, C00002.M, ...: the first a cursor record, the others empty.
void fill_folder(const std::filesystem::path& folder, int count) {
  for (int number = 1; number <= count; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "C%05d.M", number);
    std::FILE* file = std::fopen((folder / name).c_str(), "wb");
    if (file != nullptr) {
      if (number == 1) {
        const std::string record(record_length, '\0');
        std::fwrite(record.data(), 1, record.size(), file);
      }
      std::fclose(file);
    }
  }
}

Command qvmouse_with_keys(const std::filesystem::path& folder, const char* keys) {
  return Command{{QVMOUSE_PATH, "--headless", "--drive", "C=" + folder.string(), "--keys", keys},
                 {},
                 folder,
                 {}};
}

enum class Step { start_up, list, edit, save };

void folder_step(benchmark::State& state, Step step) {
  testing_support::TempFolder drive;
  const auto count = static_cast<int>(state.range(0));
  fill_folder(drive.path(), count);
  const std::filesystem::path saved = drive.path() / "NEWCUR.M";
  const char* keys = step == Step::start_up ? leave
                     : step == Step::list   ? list_and_leave
                     : step == Step::edit   ? edit_and_leave
                                            : save_and_leave;
  const Command ours = qvmouse_with_keys(drive.path(), keys);
  const Command ls{{LS_PATH, "-l", drive.path().string()}, {}, {}, {}};
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::vector<Sample> our_samples;
    std::vector<Sample> peer_samples;
    const auto our_run = [&] {
      const Sample sample = bench_support::run_to_end(ours);
      std::error_code ignored;
      std::filesystem::remove(saved, ignored);  // else the next save must replace it
      return sample;
    };
    if (!bench_support::interleave(
            state, runs, our_run, [&] { return bench_support::run_to_end(ls); }, our_samples,
            peer_samples)) {
      return;
    }
    bench_support::report(state, our_samples, peer_samples, goal_ms);
  }
}

void folder_start_up(benchmark::State& state) {
  folder_step(state, Step::start_up);
}
void folder_f1_list(benchmark::State& state) {
  folder_step(state, Step::list);
}
void folder_f10_edit(benchmark::State& state) {
  folder_step(state, Step::edit);
}
void folder_save(benchmark::State& state) {
  folder_step(state, Step::save);
}

#define FOLDER_BENCHMARK(name) \
  BENCHMARK(name)              \
      ->Arg(1)                 \
      ->Arg(1000)              \
      ->Arg(10000)             \
      ->Arg(50000)             \
      ->Iterations(1)          \
      ->UseManualTime()        \
      ->Unit(benchmark::kMillisecond)
FOLDER_BENCHMARK(folder_start_up);
FOLDER_BENCHMARK(folder_f1_list);
FOLDER_BENCHMARK(folder_f10_edit);
FOLDER_BENCHMARK(folder_save);
// Start-up and F1 alone over 100,000 files, where each whole read of the folder shows.
BENCHMARK(folder_start_up)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(folder_f1_list)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
