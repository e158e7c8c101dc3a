// The built-in display manager's command interpreter on any request buffer, over any current
// form. An input is: a set-up byte, a key count and that many keys (for form runs), then the
// requests, one a line. The set-up chooses what is on the screen first: nothing, one of the
// forms of a small built-in library (copied into drive C:), or a library whose
// text comes first in the input (up to a zero byte); in text or a graphics mode; with each
// request sent as it stands or as a program sends it (the text, the end byte, room for the
// answer).
#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "display/display_manager.h"
#include "display/form_library.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "support/fuzz_input.h"
#include "support/guarded_drives.h"
#include "support/key_front_end.h"

namespace {

using fuzzing::FuzzInput;

constexpr std::size_t answer_room = 90;
constexpr std::uint8_t end_of_command = 1;
constexpr std::size_t max_requests = 12;

// Screen mode of the machine and the BIOS mode the program reports with MODE.
struct ScreenModes {
  int screen_mode = 0;
  int bios_mode = 3;
};
constexpr std::array<ScreenModes, 4> graphics_modes = {{{1, 4}, {2, 6}, {9, 16}, {12, 18}}};

// A small library with every kind of field, put on drive C: for the set-ups.
constexpr std::string_view built_in_library = R"(FORM MAIN
KEYS ESC=A,RET=V,FK0=V
ALSO FK2=A,SUA=A
SAME FK9=RET,Y=RET,N=ESC
HELP Enter: check and leave
HELP Esc: leave
PICTURE
|+------------------+
|Dir                |
|File         .M    |
|Mode    (1-7)      |
|Need               |
|+------------------+
END PICTURE
FIELD REP  TEXT   2 5 14 ATTENTION UPPER
FIELD FILE TEXT   3 6 8 ATTENTION UPPER
FIELD MODE NUMBER 4 15 3 RANGE 1 7 CHECK "from 1 to 7"
FIELD NEED TEXT   5 6 4 REQUIRED
END FORM
FORM GRID
KEYS ESC=A,RET=A
PICTURE
|.........  ..
|.........  ..
|.........  ..
|           ..
END PICTURE
FIELD ROW  GRID 1 1 5 COUNT 3 NAMES L ATTENTION
FIELD P    SPOT 1 7 2 COUNT 3 OVER ROW
FIELD EFF  SHOW 1 12 2 COUNT 4 GRAPHICS
END FORM
FORM LIST
KEYS ESC=A,RET=A
PICTURE
|Files
|
|
|
END PICTURE
FIELD LISTE LIST 2 1 5 COUNT 3
END FORM
FORM ASK
KEYS ESC=A,RET=A
PLACE 2 3
PICTURE
|Leave?
END PICTURE
END FORM
)";

constexpr std::array<std::string_view, 6> set_ups = {
    "", "USE,MAIN", "USE,GRID", "USE,LIST", "USE,MAIN\nOPEN,ASK", "USE,GRID,3,10",
};

struct SetUp {
  std::size_t form_choice = 0;  // set_ups, or set_ups.size() for a library from the input
  bool graphics = false;
  bool raw_requests = false;
};

SetUp read_set_up(std::uint8_t byte) {
  return SetUp{(byte & 0x0FU) % (set_ups.size() + 1), (byte & 0x10U) != 0, (byte & 0x80U) != 0};
}

void write_file(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

class Session {
 public:
  explicit Session(const fuzzing::GuardedDrives& drives) : manager_(machine_, display::Settings{}) {
    pc::cannot_fail(machine_.dos.map_drive('C', drives.drive_c()));  // a folder the fuzzer made
    machine_.dos.set_current_drive('C');
  }

  fuzzing::KeyFrontEnd& front_end() { return front_end_; }
  pc::Machine& machine() { return machine_; }

  // Sends one request; the answer must stay inside it and, for a request as a program sends
  // it, start with a status.
  void send(std::string_view text, bool raw) {
    std::vector<std::uint8_t> request(text.begin(), text.end());
    if (!raw) {
      request.push_back(end_of_command);
      request.insert(request.end(), answer_room, ' ');
    }
    manager_.interrupt(display::function_command, request);
    if (!raw && request[0] != '0' && request[0] != '1' && request[0] != '2') {
      fuzzing::broken_rule("an answer without a status");
    }
  }

  void send_lines(std::string_view lines) {
    std::size_t start = 0;
    while (start <= lines.size()) {
      const std::size_t end = std::min(lines.find('\n', start), lines.size());
      if (end > start) {
        send(lines.substr(start, end - start), false);
      }
      start = end + 1;
    }
  }

 private:
  fuzzing::KeyFrontEnd front_end_;
  pc::Machine machine_{front_end_, pc::Adapter::vga};
  display::DisplayManager manager_;
};

void set_up_screen(const fuzzing::GuardedDrives& drives, Session& session, const SetUp& set_up,
                   FuzzInput& input) {
  if (set_up.graphics) {
    const ScreenModes modes = graphics_modes[input.byte() % graphics_modes.size()];
    pc::cannot_fail(session.machine().video.set_mode(modes.screen_mode));  // a VGA mode
    session.send("MODE," + std::to_string(modes.bios_mode), false);
  }
  if (set_up.form_choice < set_ups.size()) {
    session.send_lines("LIBR,C:BUILTIN.LBR\n" + std::string(set_ups[set_up.form_choice]));
    return;
  }
  const std::string library = input.text_until(0);
  write_file(drives.drive_c() / "FUZZ.LBR", library);
  const text::Parsed<std::shared_ptr<const display::FormLibrary>> parse =
      display::parse_library(library);
  if (!parse.ok() || parse.value->forms.empty()) {
    return;
  }
  session.send_lines("LIBR,C:FUZZ.LBR\nUSE," + parse.value->forms.begin()->first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::GuardedDrives drives;
  static const bool written = [] {
    write_file(drives.drive_c() / "BUILTIN.LBR", built_in_library);
    return true;
  }();
  (void)written;

  FuzzInput input(std::span(data, size));
  const SetUp set_up = read_set_up(input.byte());
  Session session(drives);
  session.front_end().set_keys(input.take(input.byte()));
  try {
    set_up_screen(drives, session, set_up, input);
    for (std::size_t count = 0; count < max_requests && !input.empty(); ++count) {
      session.send(input.text_until('\n'), set_up.raw_requests);
    }
  } catch (const fuzzing::KeysUsedUp&) {
    // A form run waited past the input's last key: the input ends there.
  }
  drives.check_outside_unchanged();
  return 0;
}
