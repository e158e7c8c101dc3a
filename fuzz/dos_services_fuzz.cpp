// DOS path resolution and the file services over two temporary drives: each input is a list of
// operations, each an operation byte, a few argument bytes and a DOS path up to a line end.
// After every input nothing outside the drive folders may have changed, and every host path a
// DOS path resolves to lies inside a drive; every service answers 0 or an error number a program
// knows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/error_numbers.h"
#include "support/fuzz_input.h"
#include "support/guarded_drives.h"

namespace {

using fuzzing::FuzzInput;

enum class Operation : std::uint8_t {
  change_directory,
  read_record,
  write_record,
  read_whole_file,
  list_directory,
  search_fcb,
  host_path,
  current_drive,
  close,
};
constexpr int operation_count = 9;
constexpr std::size_t max_operations = 16;
constexpr std::size_t max_path_bytes = 96;

struct Step {
  Operation operation = Operation::change_directory;
  std::uint8_t first = 0;  // file number, record number, drive, size: as the operation reads it
  std::uint8_t second = 0;
  std::string path;
};

Step next_step(FuzzInput& input) {
  Step step;
  step.operation = static_cast<Operation>(input.byte() % operation_count);
  step.first = input.byte();
  step.second = input.byte();
  step.path = input.text_until('\n');
  if (step.path.size() > max_path_bytes) {
    step.path.resize(max_path_bytes);
  }
  return step;
}

// The run-time error numbers of pc/dos/error_numbers.h: what a program's handler is written for.
constexpr std::array known_error_numbers = {
    pc::error::none,
    pc::error::illegal_function_call,
    pc::error::overflow,
    pc::error::bad_file_number,
    pc::error::file_not_found,
    pc::error::bad_file_mode,
    pc::error::file_already_open,
    pc::error::device_io_error,
    pc::error::disk_full,
    pc::error::bad_record_number,
    pc::error::bad_file_name,
    pc::error::too_many_files,
    pc::error::device_unavailable,
    pc::error::permission_denied,
    pc::error::disk_not_ready,
    pc::error::path_file_access_error,
    pc::error::path_not_found,
};

// Returns the service's answer when it is one a program knows.
int checked(int error_number) {
  if (std::ranges::find(known_error_numbers, error_number) == known_error_numbers.end()) {
    fuzzing::broken_rule("a DOS service answered an unknown error number " +
                         std::to_string(error_number));
  }
  return error_number;
}

void check_inside(const fuzzing::GuardedDrives& drives, pc::Dos& dos, std::string_view path) {
  std::filesystem::path host;
  if (checked(dos.host_path(path, host)) == 0 && !drives.inside_a_drive(host)) {
    fuzzing::broken_rule("a DOS path resolved to a host path outside the drives: " + host.string());
  }
}

void search(pc::Dos& dos, const Step& step) {
  std::array<std::uint8_t, pc::fcb_size> fcb{};
  std::array<std::uint8_t, 64> found{};
  dos.set_disk_transfer_address(found);
  fcb[0] = static_cast<std::uint8_t>(step.first % 6);
  for (std::size_t at = 0; at < 11; ++at) {
    fcb[1 + at] = at < step.path.size() ? static_cast<std::uint8_t>(step.path[at]) : ' ';
  }
  if (dos.find_first_fcb(fcb) == 0) {
    for (int more = 0; more < step.second % 8 && dos.find_next_fcb(fcb) == 0; ++more) {
    }
  }
  dos.set_disk_transfer_address({});
}

// Returns true when the step may have changed a drive (only a random open creates or writes).
bool run_step(const fuzzing::GuardedDrives& drives, pc::Dos& dos, const Step& step) {
  const int file_number = step.first % (pc::max_file_number + 2);
  const int record_number = step.second % 5;
  std::vector<std::uint8_t> bytes;
  switch (step.operation) {
    case Operation::change_directory:
      checked(dos.change_directory(step.path));
      check_inside(drives, dos, ".");
      break;
    case Operation::read_record:
      bytes.resize(step.second % 80);
      if (checked(dos.open_file(file_number, step.path, pc::OpenMode::input,
                                1 + step.second % 80)) == 0) {
        checked(dos.read_record(file_number, record_number, bytes));
      }
      break;
    case Operation::write_record:
      bytes.assign(step.second % 80, 'w');
      if (checked(dos.open_file(file_number, step.path, pc::OpenMode::random, 68)) == 0) {
        checked(dos.write_record(file_number, record_number, bytes));
      }
      return true;
    case Operation::read_whole_file:
      checked(dos.read_whole_file(step.path, step.first, bytes));
      break;
    case Operation::list_directory: {
      std::vector<std::string> lines;
      checked(dos.list_directory(step.path, lines));
      break;
    }
    case Operation::search_fcb:
      search(dos, step);
      break;
    case Operation::host_path:
      check_inside(drives, dos, step.path);
      break;
    case Operation::current_drive:
      dos.set_current_drive(static_cast<char>(step.first));
      break;
    case Operation::close:
      if (step.second % 2 == 0) {
        checked(dos.close_file(file_number));
      } else {
        dos.close_all();
      }
      break;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::GuardedDrives drives;
  bool drives_changed = false;
  {
    pc::Dos dos;
    pc::cannot_fail(dos.map_drive('C', drives.drive_c()));  // folders the fuzzer made
    pc::cannot_fail(dos.map_drive('D', drives.drive_d()));
    dos.set_current_drive('C');
    FuzzInput input(std::span(data, size));
    for (std::size_t count = 0; count < max_operations && !input.empty(); ++count) {
      drives_changed |= run_step(drives, dos, next_step(input));
    }
  }
  drives.check_outside_unchanged();
  if (drives_changed) {
    drives.reset_drives();  // the next input starts from the same drives
  }
  return 0;
}
