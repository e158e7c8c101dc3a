// qvcursor convert --to png -o DIR over 1,000, 10,000 and 100,000 Windows cursors of one 16-pixel
// image each (made in a temporary folder and removed), a whole process each run, its names
// given relative to the inputs' folder as a shell's glob gives them; beside it, in turn,
// ImageMagick's mogrify -path DIR -format png over the same files, where it is installed. Goals:
// a peak memory of at most 16 MiB at every size (the outputs are written as they are made, so it
// stays flat), and at most 1 ms a file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "process_runs.h"
#include "support/cursor_pictures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Command;
using bench_support::Sample;

constexpr double goal_rss_kib = 16 * 1024;
constexpr double goal_ms_a_file = 1;

// 100,000 names overflow the usual room for a program's arguments (a quarter of the stack
// limit), which a user's shell meets as well; children inherit the larger limit.
void make_room_for_arguments() {
  rlimit stack{};
  if (::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
      stack.rlim_cur < 64UL << 20U) {
    stack.rlim_cur = std::min<rlim_t>(64UL << 20U, stack.rlim_max);
    ::setrlimit(RLIMIT_STACK, &stack);
  }
}

// N cursors c000000.cur, ... in the folder, each shape one of the samples; their names.
std::vector<std::string> fill_folder(const fs::path& folder, int count) {
  auto samples = testing_support::sample_cursors();
  cursor::WriteOptions options;
  options.size = 16;
  std::vector<cursor::Bytes> files;
  files.reserve(samples.size());
  for (const auto& sample : samples) {
    files.push_back(cursor::write_cursor(cursor::Format::cur, sample.shape, options).bytes);
  }
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int number = 0; number < count; ++number) {
    char name[24];
    std::snprintf(name, sizeof name, "c%06d.cur", number);
    const cursor::Bytes& bytes = files[static_cast<std::size_t>(number) % files.size()];
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),  // NOLINT
               static_cast<std::streamsize>(bytes.size()));
    names.emplace_back(name);
  }
  return names;
}

Command with_files(std::vector<std::string> arguments, const std::vector<std::string>& names,
                   const fs::path& folder) {
  arguments.insert(arguments.end(), names.begin(), names.end());
  return Command{std::move(arguments), {}, folder, {}};
}

// A run into an empty folder, emptied again afterwards outside the time taken.
Sample into_empty(const Command& command, const fs::path& out) {
  std::error_code ignored;
  fs::remove_all(out, ignored);
  fs::create_directory(out, ignored);
  Sample sample = bench_support::run_to_end(command);
  fs::remove_all(out, ignored);
  return sample;
}

void batch_to_png(benchmark::State& state) {
  make_room_for_arguments();
  const auto count = static_cast<int>(state.range(0));
  const int runs = bench_support::run_count(count >= 100000 ? 1 : count >= 10000 ? 3 : 5);
  testing_support::TempFolder folder;
  const fs::path in = folder.path() / "in";
  const fs::path out = folder.path() / "out";
  fs::create_directory(in);
  const std::vector<std::string> names = fill_folder(in, count);
  const Command ours =
      with_files({QVCURSOR_PATH, "convert", "--to", "png", "-o", out.string()}, names, in);
  const Command mogrify =
      with_files({MOGRIFY_PATH, "-path", out.string(), "-format", "png"}, names, in);
  const bool have_peer = ::access(MOGRIFY_PATH, X_OK) == 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::vector<Sample> our_samples;
    std::vector<Sample> peer_samples;
    std::function<Sample()> peer;
    if (have_peer) {
      peer = [&] { return into_empty(mogrify, out); };
    }
    if (!bench_support::interleave(
            state, runs, [&] { return into_empty(ours, out); }, peer, our_samples, peer_samples)) {
      return;
    }
    bench_support::report(state, our_samples, peer_samples, goal_ms_a_file * count, goal_rss_kib);
  }
}
BENCHMARK(batch_to_png)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
