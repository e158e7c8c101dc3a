// qvmouse in a web page: drive C: is a folder in the browser's storage, the display manager is
// the built-in one with its form library inside the program, and the sample cursors come into
// an empty drive on the first visit.
#include <filesystem>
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

}  // namespace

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
  const int status = pc::run_program([&utility] { utility.run(""); });
  pc::web::save_drive();
  pc::web::program_ended(status);
  return status;
}
