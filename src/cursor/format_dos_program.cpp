// The DOS test program as a format: written with the cursor's record patched in, read back
// from the record it holds.
#include <algorithm>

#include "cursor/dos_program.h"
#include "cursor/formats.h"
#include "cursor/record.h"

namespace cursor {

bool looks_like_dos_program(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= dos_program_record_offset + record_size;
}

Reading read_dos_program(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  if (!looks_like_dos_program(bytes)) {
    Reading reading;
    reading.error = "a DOS test program of " + std::to_string(bytes.size()) +
                    " bytes, too short to hold its cursor";
    return reading;
  }
  return read_record_file(bytes.subspan(dos_program_record_offset, record_size), options);
}

Writing write_dos_program(const Shape& shape, const WriteOptions& /*options*/) {
  std::span<const std::uint8_t> program = dos_test_program();
  Writing writing;
  writing.bytes.assign(program.begin(), program.end());
  Record record = to_record(shape);
  std::copy(record.begin(), record.end(),
            writing.bytes.begin() + static_cast<std::ptrdiff_t>(dos_program_record_offset));
  return writing;
}

}  // namespace cursor
