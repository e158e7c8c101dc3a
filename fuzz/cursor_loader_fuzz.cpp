// qvmouse's cursor loader on any file: the first byte chooses what stands under the name
// (the file itself, a folder, nothing, a link out of the drive), the rest is the file's content,
// 68 bytes or not. The load goes through the real DOS layer to the grid, then the built-in
// display manager takes the same file as its pointer. A file that loads gives back its cursor
// mask unchanged when the grid is turned into a record again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <span>

#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "support/fuzz_input.h"
#include "support/guarded_drives.h"
#include "support/key_front_end.h"

namespace {

enum class UnderTheName : std::uint8_t { file, folder, nothing, link_out };
constexpr int under_the_name_count = 4;

void place(const fuzzing::GuardedDrives& drives, UnderTheName under,
           std::span<const std::uint8_t> content) {
  const std::filesystem::path path = drives.drive_c() / "FUZZ.M";
  switch (under) {
    case UnderTheName::file: {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(content.data()),
                static_cast<std::streamsize>(content.size()));
      break;
    }
    case UnderTheName::folder:
      std::filesystem::create_directory(path);
      break;
    case UnderTheName::nothing:
      break;
    case UnderTheName::link_out:
      std::filesystem::create_symlink(drives.drive_c() / "OUTFILE.M", path);
      break;
  }
}

void check_mask_kept(const qvmouse::CursorGrid& grid, std::span<const std::uint8_t> content) {
  qvmouse::CursorRecord expected{};
  std::copy_n(content.begin(), std::min(content.size(), expected.size()), expected.begin());
  const qvmouse::CursorRecord rebuilt = qvmouse::make_cursor_record(grid, 1, 1);
  const auto mask_begin = static_cast<std::ptrdiff_t>(qvmouse::cursor_mask_offset);
  if (!std::equal(rebuilt.begin() + mask_begin, rebuilt.end(), expected.begin() + mask_begin)) {
    fuzzing::broken_rule("a loaded cursor's mask does not come back from the grid");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::GuardedDrives drives;
  fuzzing::FuzzInput input(std::span(data, size));
  const auto under = static_cast<UnderTheName>(input.byte() % under_the_name_count);
  const std::span<const std::uint8_t> content = input.rest();
  place(drives, under, content);

  fuzzing::KeyFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  pc::cannot_fail(machine.dos.map_drive('C', drives.drive_c()));  // a folder the fuzzer made
  machine.dos.set_current_drive('C');
  display::DisplayManager manager(machine, display::Settings{});
  host::EmbeddedChannel channel(manager);
  qvmouse::Utility utility(machine, channel);
  utility.state.drive = "C:";
  utility.state.cursor_name = "FUZZ";
  utility.state.extension = ".M";
  utility.state.check_ok = qvmouse::flag_true;
  try {
    pc::run_program([&] {
      utility.load_cursor_file();
      if (qvmouse::is_true(utility.state.check_ok) && under == UnderTheName::file) {
        check_mask_kept(utility.grid, content);
      }
      utility.dm.display_command("MOUSE,C=C:FUZZ.M");
      utility.dm.display_command("MOUSE,?");
    });
  } catch (const fuzzing::KeysUsedUp&) {
    fuzzing::broken_rule("loading a cursor waited for a key");
  }
  drives.check_outside_unchanged();
  std::filesystem::remove_all(drives.drive_c() / "FUZZ.M");  // loads change nothing else
  return 0;
}
