// Saving a cursor record as the editor does (open for random access, write record 1, close):
// over a cursor file, as a first save of a new name, and into a 2 GB sparse file, whose save
// must cost no more than a small file's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pc/dos/dos.h"
#include "support/temp_folder.h"

namespace {

constexpr int record_length = 68;
constexpr off_t sparse_size_bytes = off_t{2} << 30;
// A tenth of the 100 ms that a user takes as at once; the disk's own flush is most of it.
constexpr double save_goal_ms = 10;

// The error number of the first step that fails; 0 when the record is saved.
int save_record(pc::Dos& dos, const std::string& dos_path) {
  const std::array<std::uint8_t, record_length> record{};
  int error_number = dos.open_file(1, dos_path, pc::OpenMode::random, record_length);
  if (error_number == 0) {
    error_number = dos.write_record(1, 1, record);
  }
  const int closed = dos.close_file(1);
  return error_number != 0 ? error_number : closed;
}

void save_over(benchmark::State& state, off_t size_bytes) {
  testing_support::TempFolder drive;
  const std::filesystem::path file = drive.write_text("ARROW.M", std::string(record_length, 'x'));
  if (::truncate(file.c_str(), size_bytes) != 0) {
    state.SkipWithError("cannot size the file");
    return;
  }
  pc::Dos dos;
  if (dos.map_drive('C', drive.path()) != 0) {
    state.SkipWithError("cannot map the drive");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (save_record(dos, "C:\\ARROW.M") != 0) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  state.counters["goal_ms"] = save_goal_ms;
}

void save_over_a_cursor_file(benchmark::State& state) {
  save_over(state, record_length);
}

void save_over_a_sparse_file_of_2_gb(benchmark::State& state) {
  save_over(state, sparse_size_bytes);
}

void first_save_of_a_new_name(benchmark::State& state) {
  testing_support::TempFolder drive;
  pc::Dos dos;
  if (dos.map_drive('C', drive.path()) != 0) {
    state.SkipWithError("cannot map the drive");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (save_record(dos, "C:\\NEW.M") != 0) {
      state.SkipWithError("the save failed");
      break;
    }
    state.PauseTiming();
    std::filesystem::remove(drive.path() / "NEW.M");
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = save_goal_ms;
}

}  // namespace

BENCHMARK(save_over_a_cursor_file)->Unit(benchmark::kMicrosecond);
BENCHMARK(first_save_of_a_new_name)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_over_a_sparse_file_of_2_gb)->Unit(benchmark::kMicrosecond);
