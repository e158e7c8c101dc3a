#include "pc/outside_end.h"

#include <csignal>
#include <utility>

#include "pc/program_exit.h"

namespace pc {
namespace {

// Signal handlers can only reach static storage.
volatile std::sig_atomic_t deferred = 0;  // NOLINT
volatile std::sig_atomic_t noted = 0;     // NOLINT
OutsideEndHooks installed;                // NOLINT: one machine per process
bool kept = false;                        // NOLINT

}  // namespace

void set_outside_end_hooks(OutsideEndHooks hooks, bool defer_signals) {
  installed = std::move(hooks);
  deferred = defer_signals ? 1 : 0;
  noted = 0;
  kept = false;
}

bool outside_end_deferred() noexcept {
  return deferred != 0;
}

void note_outside_end(int status) noexcept {
  if (noted == 0) {
    noted = status;
  }
}

int outside_end_noted() noexcept {
  return noted;
}

bool holds_unsaved_work() {
  return installed.holds_unsaved_work && installed.holds_unsaved_work();
}

void end_from_outside(int status) {
  if (!kept && installed.before_end) {
    kept = true;
    installed.before_end(status);
  }
  throw ProgramExit{status};
}

void end_if_noted() {
  if (const int status = noted; status != 0) {
    end_from_outside(status);
  }
}

}  // namespace pc
