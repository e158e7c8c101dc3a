#include "host/window_module_loader.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/module_loader.h"
#include "pc/front_end.h"
#include "pc/program_exit.h"
#include "pc/window/window_module.h"
#include "text/escape_control.h"

namespace host {
namespace {

namespace module = pc::window_module;

const std::string advice = module::terminal_advice;

// The module's window as the machine's front end: the module's outcomes become keys again,
// and the ends of the program it reports are thrown here, on the program's side.
class ModuleWindow : public pc::FrontEnd {
 public:
  ModuleWindow(const module::Table& table, void* window) : table_(table), window_(window) {
    table_.set_screenshot_call(window_, &ModuleWindow::screenshot, this);
  }
  ~ModuleWindow() override { table_.close(window_); }
  ModuleWindow(const ModuleWindow&) = delete;
  ModuleWindow& operator=(const ModuleWindow&) = delete;

  std::optional<pc::Key> poll_key() override {
    module::Outcome outcome;
    table_.poll_key(window_, outcome);
    return key_of(outcome);
  }

  pc::Key wait_key(const pc::Video& video, const pc::Mouse& mouse) override {
    module::Outcome outcome;
    table_.wait_key(window_, video, mouse, outcome);
    if (std::optional<pc::Key> key = key_of(outcome)) {
      return *key;
    }
    throw std::runtime_error("the window gave no key");
  }

  void tone(int frequency_hz, int duration_ms) override {
    table_.tone(window_, frequency_hz, duration_ms);
  }

 private:
  static std::optional<pc::Key> key_of(const module::Outcome& outcome) {
    switch (outcome.reply) {
      case module::Reply::key:
        return outcome.key;
      case module::Reply::no_key:
        return std::nullopt;
      case module::Reply::exit:
        pc::end_abruptly(outcome.exit_status);  // the window closed, its X lost, a signal
      case module::Reply::failure:
        break;
    }
    throw std::runtime_error(outcome.message);
  }

  // Nothing thrown here may reach the module's frames below it.
  static void screenshot(void* context, char* message, std::size_t capacity) noexcept {
    std::string said;
    try {
      said = static_cast<ModuleWindow*>(context)->take_screenshot();
    } catch (const std::exception& failure) {
      said = std::string("no screenshot: ") + failure.what();
    }
    said.copy(message, capacity - 1);
    message[std::min(said.size(), capacity - 1)] = '\0';
  }

  const module::Table& table_;
  void* window_ = nullptr;
};

// X11 where there is an X display and SDL is not asked for another of its drivers.
const char* module_for_display() {
  const char* display = std::getenv("DISPLAY");
  const char* sdl_driver = std::getenv("SDL_VIDEODRIVER");
  const bool x11 = display != nullptr && *display != '\0' &&
                   (sdl_driver == nullptr || std::string_view(sdl_driver) == "x11");
  return x11 ? module::file_name : module::sdl_file_name;
}

}  // namespace

text::Parsed<std::unique_ptr<pc::FrontEnd>> open_window_from_module(const std::string& title) {
  text::Parsed<const module::Table*> loaded = load_module_table<module::Table>(
      module_for_display(), module::entry_name, module::interface_version);
  if (!loaded.ok()) {
    return text::Failure{"cannot open a window: " + loaded.error + advice};
  }
  const module::Table* table = loaded.value;
  table->read_end_signals_from(pc::signalled_end_status);
  char reason[module::message_capacity] = {};
  int exit_status = 0;
  void* window = table->open(title.c_str(), reason, sizeof reason, exit_status);
  if (exit_status != 0) {
    pc::end_abruptly(exit_status);
  }
  if (window == nullptr) {
    return text::Failure{text::escape_control(reason)};
  }
  return std::unique_ptr<pc::FrontEnd>(std::make_unique<ModuleWindow>(*table, window));
}

}  // namespace host
