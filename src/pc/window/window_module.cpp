// The window module's one entry: the window front end behind the table of window_module.h.
// Whatever the front end throws stays on this side and becomes an outcome.
#include "pc/window/window_module.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pc/program_exit.h"
#include "pc/window/window_front_end.h"
#include "pc/window/window_system.h"

namespace pc::window_module {
namespace {

void copy_text(std::string_view text, char* buffer, std::size_t capacity) {
  if (capacity == 0) {
    return;
  }
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

WindowFrontEnd& front_end(void* window) {
  return *static_cast<WindowFrontEnd*>(window);
}

// Runs a step of the front end and turns what it threw into the outcome.
template <typename Step>
void guarded(Outcome& outcome, Step step) {
  try {
    step();
  } catch (const ProgramExit& exit) {
    outcome.reply = Reply::exit;
    outcome.exit_status = exit.status;
  } catch (const std::exception& failure) {
    outcome.reply = Reply::failure;
    copy_text(failure.what(), outcome.message, message_capacity);
  } catch (...) {
    outcome.reply = Reply::failure;
    copy_text("the window failed", outcome.message, message_capacity);
  }
}

void* open_window(const char* title, char* error, std::size_t error_capacity, int& exit_status) {
  std::string reason;
  exit_status = 0;
  try {
    text::Parsed<window::WindowSystem> system = window::open_module_window_system(title);
    reason = system.error;
    std::unique_ptr<WindowFrontEnd> window =
        system.ok() ? WindowFrontEnd::open(std::move(system.value), title) : nullptr;
    if (window) {
      return window.release();
    }
  } catch (const ProgramExit& exit) {
    exit_status = exit.status;  // a signal while the display was awaited
    reason = "ended while the window opened";
  } catch (const std::bad_alloc&) {
    reason = "cannot open a window: out of memory";
  }
  copy_text(reason, error, error_capacity);
  return nullptr;
}

void close_window(void* window) {
  delete static_cast<WindowFrontEnd*>(window);
}

void set_screenshot_call(void* window, ScreenshotCall call, void* context) {
  front_end(window).set_screenshot_taker([call, context] {
    char message[message_capacity] = {};
    call(context, message, sizeof message);
    return std::string(message);
  });
}

void poll_key(void* window, Outcome& outcome) {
  guarded(outcome, [&] {
    const std::optional<Key> key = front_end(window).poll_key();
    outcome.reply = key ? Reply::key : Reply::no_key;
    outcome.key = key.value_or(Key{});
  });
}

void wait_key(void* window, const Video& video, const Mouse& mouse, Outcome& outcome) {
  guarded(outcome, [&] {
    outcome.key = front_end(window).wait_key(video, mouse);
    outcome.reply = Reply::key;
  });
}

void tone(void* window, int frequency_hz, int duration_ms) {
  Outcome ignored;
  guarded(ignored, [&] { front_end(window).tone(frequency_hz, duration_ms); });
}

const Table table{
    .header = {.interface_version = interface_version, .project_version = QV_VERSION},
    .read_end_signals_from = read_end_signals_from,
    .open = open_window,
    .close = close_window,
    .set_screenshot_call = set_screenshot_call,
    .poll_key = poll_key,
    .wait_key = wait_key,
    .tone = tone,
};

}  // namespace
}  // namespace pc::window_module

extern "C" const pc::modules::Header* qv_window_module() {
  return &pc::window_module::table.header;
}
