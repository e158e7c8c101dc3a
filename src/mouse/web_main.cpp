// qvmouse in a web page: drive C: is a folder in the browser's storage, the display manager is
// the built-in one with its form library inside the program, and the sample cursors come into
// an empty drive on the first visit.
#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "display/display_manager.h"
#include "mouse/utility.h"
#include "pc/machine.h"
#include "pc/web/web_front_end.h"
#include "pc/web/web_page.h"

namespace {

namespace fs = std::filesystem;

// Where the link puts what the page's program carries (cmake/web.cmake), and the drive.
constexpr const char* forms_folder = "/forms";
constexpr const char* samples_folder = "/samples";
constexpr const char* drive_folder = "/drive";

// The program's requests go straight to the built-in display manager's interrupt entry.
class BuiltInChannel : public client::Channel {
 public:
  explicit BuiltInChannel(display::DisplayManager& manager) : manager_(manager) {}
  void display_send(std::span<std::uint8_t> request) override {
    manager_.interrupt(display::function_command, request);
  }
  void display_probe(std::span<std::uint8_t> request) override {
    manager_.interrupt(display::function_probe, request);
  }

 private:
  display::DisplayManager& manager_;
};

// A drive with nothing on it gets the samples; one the user has used keeps what it has.
void offer_samples() {
  std::error_code error;
  if (!fs::is_empty(drive_folder, error) || error) {
    return;
  }
  for (const fs::directory_entry& sample : fs::directory_iterator(samples_folder, error)) {
    fs::copy_file(sample.path(), fs::path(drive_folder) / sample.path().filename(), error);
  }
}

// The program while it runs, for the page's questions when it is closed or hidden.
qvmouse::Utility* running = nullptr;
// The last answer of qv_unsaved_work, for the page to copy.
qvmouse::KeptShape unsaved;
std::string unsaved_names;

}  // namespace

extern "C" {

// Whether the editor holds a shape that closing the page would lose.
EMSCRIPTEN_KEEPALIVE int qv_holds_unsaved_work() {
  return running != nullptr && running->holds_unsaved_work() ? 1 : 0;
}

// That shape as it would be kept beside the cursor files: its 68 bytes (none without one) and
// the names it takes in order, "\n" after each, held until the next call. The page writes it:
// this touches no drive, whose writes wait on the browser's storage, so it may be asked while
// the program waits on the page.
EMSCRIPTEN_KEEPALIVE int qv_unsaved_work() {
  unsaved = running != nullptr ? running->unsaved_work() : qvmouse::KeptShape{};
  unsaved_names.clear();
  for (const std::string& name : unsaved.names) {
    unsaved_names += name + "\n";
  }
  return static_cast<int>(unsaved.bytes.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_unsaved_bytes() {
  return unsaved.bytes.data();
}

EMSCRIPTEN_KEEPALIVE const char* qv_unsaved_names() {
  return unsaved_names.c_str();
}

}  // extern "C"

int main() {
  pc::web::load_drive(drive_folder);
  offer_samples();
  pc::WebFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  if (machine.dos.map_drive('C', drive_folder) != 0) {
    pc::web::program_ended(1);
    return 1;
  }
  machine.dos.set_current_drive('C');
  display::DisplayManager manager(machine, display::Settings{forms_folder});
  BuiltInChannel channel(manager);
  qvmouse::Utility utility(machine, channel);
  running = &utility;
  const int status = pc::run_program([&utility] { utility.run(""); });
  running = nullptr;
  pc::web::save_drive();
  pc::web::program_ended(status);
  return status;
}
