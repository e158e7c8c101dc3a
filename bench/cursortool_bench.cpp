// qvcursor as a user runs it, a whole process each time (posix_spawn): one conversion (goal: a
// median of at most 5 ms) and 1,000 files into a folder in one call (goal: at most 1 s), to and
// from PNG, records, Windows cursors and Xcursor files; a hostile PNG of nearly 16 MiB whose
// data inflates to gigabytes (goal: at most 100 ms). Each result carries its goal as a label.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cursor/record.h"
#include "support/cursor_pictures.h"
#include "support/png_builder.h"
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

// One conversion: from a record to the output named, or from that output back to a record.
struct Conversion {
  std::string output;                // its name, which tells the format
  std::vector<std::string> options;  // after the output
  bool back = false;                 // the output read back into a record
};

void one_conversion_as_a_process(benchmark::State& state, const Conversion& conversion) {
  testing_support::TempFolder folder;
  std::string record = folder.write("HAND.M", sample_record(3)).string();
  std::string other = (folder.path() / conversion.output).string();
  std::vector<std::string> arguments{"convert", record, other};
  arguments.insert(arguments.end(), conversion.options.begin(), conversion.options.end());
  if (conversion.back) {
    if (!run_qvcursor(arguments)) {
      state.SkipWithError("qvcursor failed");
      return;
    }
    std::string again = (folder.path() / "BACK.M").string();
    arguments = {"convert", other, again};
    other = again;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    // A new file each time: replacing one makes the file system write the old one out first,
    // which is the disk's time, not the program's.
    state.PauseTiming();
    std::filesystem::remove(other);
    state.ResumeTiming();
    if (!run_qvcursor(arguments)) {
      state.SkipWithError("qvcursor failed");
      break;
    }
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK_CAPTURE(one_conversion_as_a_process, to_png, Conversion{"hand.png", {"--rotate", "90"}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(one_conversion_as_a_process, to_cur, Conversion{"hand.cur", {"--rotate", "90"}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(one_conversion_as_a_process, to_xcursor,
                  Conversion{"hand", {"--to", "xcursor", "--rotate", "90"}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(one_conversion_as_a_process, from_cur, Conversion{"hand.cur", {}, true})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(one_conversion_as_a_process, from_xcursor,
                  Conversion{"hand", {"--to", "xcursor"}, true})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A PNG just under qvcursor's 16 MiB limit whose image data, or whose compressed text before
// it, inflates to some 15 GiB: an RGBA picture, a palette one (read once, not twice), text.
enum class Bomb { image_data, palette_image_data, text };

cursor::Bytes png_bomb(Bomb bomb) {
  constexpr std::size_t zero_mib = 15000;
  cursor::Shape shape = testing_support::sample_cursors()[3].shape;
  if (bomb == Bomb::image_data) {
    return testing_support::png_file(
        {}, testing_support::zlib_stream(testing_support::rgba_rows(shape), zero_mib));
  }
  cursor::Bytes indices;
  for (int y = 0; y < cursor::side; ++y) {
    indices.push_back(0);
    for (int x = 0; x < cursor::side; ++x) {
      indices.push_back(shape.at({x, y}) == cursor::Pixel::white ? 1 : 0);
    }
  }
  cursor::Bytes palette = testing_support::png_chunk("PLTE", {0, 0, 0, 255, 255, 255});
  if (bomb == Bomb::palette_image_data) {
    return testing_support::png_file({.colour_type = 3},
                                     testing_support::zlib_stream(indices, zero_mib), palette);
  }
  cursor::Bytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  cursor::Bytes inflating = testing_support::zlib_stream({}, zero_mib / 2000);
  text.insert(text.end(), inflating.begin(), inflating.end());
  cursor::Bytes chunk = testing_support::png_chunk("zTXt", text);
  for (int i = 0; i < 2000; ++i) {
    palette.insert(palette.end(), chunk.begin(), chunk.end());
  }
  return testing_support::png_file({.colour_type = 3}, testing_support::zlib_stream(indices),
                                   palette);
}

void hostile_png_as_a_process(benchmark::State& state, Bomb bomb) {
  testing_support::TempFolder folder;
  std::string png = folder.write("bomb.png", png_bomb(bomb)).string();
  std::string record = (folder.path() / "BOMB.M").string();
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.PauseTiming();
    std::filesystem::remove(record);
    state.ResumeTiming();
    if (!run_qvcursor({"convert", png, record})) {
      state.SkipWithError("qvcursor failed");
      break;
    }
  }
  state.counters["goal_ms"] = 100;
}
BENCHMARK_CAPTURE(hostile_png_as_a_process, image_data, Bomb::image_data)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(hostile_png_as_a_process, palette_image_data, Bomb::palette_image_data)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(hostile_png_as_a_process, text, Bomb::text)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 1,000 records into a folder in one call, as the format named (M, cur, xcursor), or 1,000 files
// of that format back into records.
void thousand_files_in_one_call(benchmark::State& state, const std::string& format, bool back) {
  testing_support::TempFolder folder;
  std::filesystem::path out = folder.path() / "out";
  std::filesystem::path records = folder.path() / "records";
  std::filesystem::create_directory(records);
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < 1000; ++i) {
    inputs.push_back(
        folder.write("records/c" + std::to_string(i) + ".M", sample_record(i)).string());
  }
  std::vector<std::string> arguments{"convert", "--to", format, "--flip-h", "-o", out.string()};
  if (back) {
    // The files of the format made once, then the timed calls make records of them.
    std::filesystem::path made = folder.path() / "made";
    std::filesystem::create_directory(made);
    std::vector<std::string> making{"convert", "--to", format, "-o", made.string()};
    making.insert(making.end(), inputs.begin(), inputs.end());
    if (!run_qvcursor(making)) {
      state.SkipWithError("qvcursor failed");
      return;
    }
    inputs.clear();
    for (const auto& entry : std::filesystem::directory_iterator(made)) {
      inputs.push_back(entry.path().string());
    }
    arguments = {"convert", "--to", "M", "-o", out.string()};
  }
  arguments.insert(arguments.end(), inputs.begin(), inputs.end());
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
BENCHMARK_CAPTURE(thousand_files_in_one_call, to_M, std::string("M"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(thousand_files_in_one_call, to_cur, std::string("cur"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(thousand_files_in_one_call, to_xcursor, std::string("xcursor"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(thousand_files_in_one_call, from_cur, std::string("cur"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(thousand_files_in_one_call, from_xcursor, std::string("xcursor"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
