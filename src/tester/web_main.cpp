// qvtest in a web page: each typed line goes straight to the built-in display manager, with the
// form library inside the program; drive C: is the page's folder in the browser's storage, the
// one qvmouse's page keeps, so a form or cursor saved there can be tried here.
#include "client/channel.h"
#include "display/display_manager.h"
#include "pc/machine.h"
#include "pc/web/web_front_end.h"
#include "pc/web/web_page.h"
#include "tester/tester.h"

namespace {

// Where the link puts the form library (cmake/web.cmake), and the drive.
constexpr const char* forms_folder = "/forms";
constexpr const char* drive_folder = "/drive";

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

}  // namespace

int main() {
  pc::web::load_drive(drive_folder);
  pc::WebFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  if (machine.dos.map_drive('C', drive_folder) != 0) {
    pc::web::program_ended(1);
    return 1;
  }
  machine.dos.set_current_drive('C');
  display::DisplayManager manager(machine, display::Settings{forms_folder});
  BuiltInChannel channel(manager);
  const int status = pc::run_program([&] { qvtest::run(machine, channel); });
  pc::web::save_drive();
  pc::web::program_ended(status);
  return status;
}
