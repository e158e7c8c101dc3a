// The readers of qvcursor's formats on any bytes, every row of the format table: the first
// byte chooses the reader (the one that detects the format, the X cursor pair, or one format's
// own), the rest is the file; for a pair, a zero byte parts the source from the mask. A cursor
// that reads is written again in every format and must read back as that format's row says it
// keeps a cursor (and, but for a record, be detected as that format).
#include <cstdint>
#include <span>
#include <string>

#include "cursor/formats.h"
#include "support/fuzz_input.h"

namespace {

using cursor::Format;
using Bytes = std::span<const std::uint8_t>;

// Before the table's rows: the detecting reader and the X cursor pair.
constexpr unsigned detecting_reader = 0;
constexpr unsigned pair_reader = 1;
constexpr unsigned first_row = 2;

cursor::Reading read_with(unsigned reader, fuzzing::FuzzInput& input) {
  if (reader == pair_reader) {
    const std::string source = input.text_until(0);
    return cursor::read_xbm_pair(
        std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size()),
        input.rest());
  }
  const Bytes file = input.rest();
  if (reader == detecting_reader) {
    return cursor::read_cursor(file);
  }
  return cursor::formats()[reader - first_row].read(file, {});
}

// A record is read as one by its own reader: its 68 bytes may happen to spell another format's
// text, and then detection takes it for that format (the formats' own rule). An X bitmap is
// read with its mask.
cursor::Reading read_back(const cursor::FormatInfo& format, const cursor::Writing& written) {
  if (format.format == Format::record) {
    return cursor::read_record_file(written.bytes);
  }
  if (format.format == Format::xbm) {
    return cursor::read_xbm_pair(written.bytes, written.mask_bytes);
  }
  if (cursor::detect_format(written.bytes) != format.format) {
    fuzzing::broken_rule("a written " + std::string(format.title) +
                         " file is taken for another format");
  }
  return cursor::read_cursor(written.bytes);
}

void check_written_back(const cursor::Shape& shape) {
  for (const cursor::FormatInfo& format : cursor::formats()) {
    const cursor::Writing written = format.write(shape, {"fuzz", 1});
    if (!written.ok()) {
      fuzzing::broken_rule("a cursor that was read cannot be written as " +
                           std::string(format.title));
    }
    const cursor::Reading back = read_back(format, written);
    if (!back.ok() || !(back.shape == cursor::kept_by(format.format, shape))) {
      fuzzing::broken_rule("a cursor written as " + std::string(format.title) +
                           " does not read back the same");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(std::span(data, size));
  const unsigned reader = input.byte() % (first_row + cursor::formats().size());
  const cursor::Reading reading = read_with(reader, input);
  if (reading.ok()) {
    check_written_back(reading.shape);
  }
  return 0;
}
