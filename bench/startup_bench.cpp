// qvmouse from its start to the first wait for a key (the main form shown), headless, on the
// built-in display manager with its own form library: time, and the peak of heap memory in use.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "support/temp_folder.h"

namespace {

std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void note_allocation(void* block) {
  if (block == nullptr) {
    return;
  }
  std::size_t now = heap_in_use += malloc_usable_size(block);
  std::size_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
}

// Kept out of line: the replaced operator delete hands back blocks that operator new took from
// malloc.
[[gnu::noinline]] void release_block(void* block) {
  std::free(block);
}

// Runs the program until it blocks on the keyboard, which the empty key script turns into a
// stop; the main form is then on the screen.
void run_to_first_key_wait(const std::filesystem::path& drive_c) {
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  pc::cannot_fail(machine.dos.map_drive('C', drive_c));  // a fresh temporary folder
  machine.dos.set_current_drive('C');
  display::DisplayManager manager(machine, display::Settings{QV_TEST_FORMS_DIR});
  host::EmbeddedChannel channel(manager);
  qvmouse::Utility utility(machine, channel);
  try {
    pc::run_program([&] { utility.run(""); });
  } catch (const pc::ScriptExhausted&) {
  }
  benchmark::DoNotOptimize(machine.video.generation());
}

void start_up_to_first_key_wait(benchmark::State& state) {
  testing_support::TempFolder drive_c;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    run_to_first_key_wait(drive_c.path());
  }
  heap_peak = heap_in_use.load();
  std::size_t before = heap_in_use.load();
  run_to_first_key_wait(drive_c.path());
  state.counters["peak_heap_bytes"] = static_cast<double>(heap_peak.load() - before);
  // The whole benchmark process, an upper bound for the program's own peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["process_peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
  // The program's own share of a start-up whose whole, as a process, is to match dialog's.
  state.counters["goal_ms"] = 1;
}
BENCHMARK(start_up_to_first_key_wait)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  note_allocation(block);
  return block;
}

void operator delete(void* block) noexcept {
  if (block != nullptr) {
    heap_in_use -= malloc_usable_size(block);
  }
  release_block(block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}
