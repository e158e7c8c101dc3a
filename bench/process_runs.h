#pragma once

// Whole processes as a user starts them, timed from the parent: the built programs and the peers
// a user would pick instead, run in turn so that both meet the same load on the machine.
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

struct Command {
  std::vector<std::string> arguments;    // the program's path first
  std::vector<std::string> environment;  // NAME=VALUE added to the parent's
  std::filesystem::path folder;          // where it runs; the parent's own when empty
  std::string input_file;                // standard input; /dev/null when empty
};

// One run: wall time from the start to the moment looked for, and the child's peak memory.
struct Sample {
  double ms = 0;
  long peak_rss_kib = 0;
  bool ok = false;
};

// Runs the command to its end, its output dropped; ok when it ended with expected_status.
Sample run_to_end(const Command& command, int expected_status = 0);

// Starts the command with standard input, output and error on the slave side of `pty` (-1 for
// none). Returns the child's id, or -1.
pid_t start(const Command& command, int pty_slave);
// Waits for the child's end (killing it after grace_ms) and returns its peak memory in KiB.
long reap(pid_t child, int grace_ms = 2000);

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start);

double median(std::vector<double> values);
double median_ms(const std::vector<Sample>& samples);

// Runs of each side: QV_BENCH_RUNS when it is set, else fallback.
int run_count(int fallback);

// Samples of ours and a peer's, runs times each in turn; returns false (with the benchmark's
// error set) when a run failed.
bool interleave(benchmark::State& state, int runs, const std::function<Sample()>& ours,
                const std::function<Sample()>& peer, std::vector<Sample>& our_samples,
                std::vector<Sample>& peer_samples);

// Sets the benchmark's time to the median of ours and its counters: figure_ms, goal_ms and,
// when there are peer samples, peer_ms; the peak memory the same way (rss_kib, goal_rss_kib,
// peer_rss_kib) when goal_rss_kib is above 0; and whole_process, which files the row among the
// whole processes in scripts/bench.sh's table.
void report(benchmark::State& state, const std::vector<Sample>& ours,
            const std::vector<Sample>& peer, double goal_ms, double goal_rss_kib = 0);

}  // namespace bench_support
