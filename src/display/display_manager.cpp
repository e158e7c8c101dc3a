#include "display/display_manager.h"

#include "display/answer.h"
#include "display/command_text.h"
#include "display/interpreter.h"

namespace display {

struct DisplayManager::Impl {
  Impl(pc::Machine& machine, Settings settings) : interpreter(machine, std::move(settings)) {}
  Interpreter interpreter;
};

DisplayManager::DisplayManager(pc::Machine& machine, Settings settings)
    : impl_(std::make_unique<Impl>(machine, std::move(settings))) {}

DisplayManager::~DisplayManager() = default;

const std::string& DisplayManager::last_library_error() const {
  return impl_->interpreter.last_library_error();
}

const std::string& DisplayManager::last_refusal() const {
  return impl_->interpreter.last_refusal();
}

void DisplayManager::interrupt(std::uint8_t function, std::span<std::uint8_t> request) {
  if (function == function_probe) {
    // The probe carries no room for an answer: only its first byte changes.
    if (!request.empty()) {
      request[0] = '0';
    }
    return;
  }
  if (function != function_command) {
    return;  // not ours: the BIOS keyboard service leaves the buffer alone
  }
  const std::string command = command_of(request);
  write_answer(request, impl_->interpreter.execute(command));
}

}  // namespace display
