// The readers of qvcursor's formats on any bytes: the first byte chooses the reader (the one
// that detects the format, or one format's own: record, X bitmap, X cursor pair, PNG, cursor
// text, C, assembler), the rest is the file; for a pair, a zero byte parts the source from the
// mask. A cursor that reads is written again in each format that keeps every pixel, and must
// read back the same (and, but for a record, be detected as that format).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "cursor/formats.h"
#include "support/fuzz_input.h"

namespace {

using cursor::Format;
using Bytes = std::span<const std::uint8_t>;

enum class Reader : std::uint8_t { detect, record, xbm, xbm_pair, png, text, c_source, assembler };
constexpr int reader_count = 8;

constexpr std::array<Format, 5> exact_formats = {Format::record, Format::png, Format::text,
                                                 Format::c_source, Format::assembler};

cursor::Reading read_with(Reader reader, fuzzing::FuzzInput& input) {
  if (reader == Reader::xbm_pair) {
    const std::string source = input.text_until(0);
    return cursor::read_xbm_pair(
        std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size()),
        input.rest());
  }
  const Bytes file = input.rest();
  switch (reader) {
    case Reader::record:
      return cursor::read_record_file(file);
    case Reader::xbm:
      return cursor::read_xbm_cursor(file);
    case Reader::png:
      return cursor::read_png(file);
    case Reader::text:
      return cursor::read_text(file);
    case Reader::c_source:
      return cursor::read_c_source(file);
    case Reader::assembler:
      return cursor::read_assembler(file);
    default:
      return cursor::read_cursor(file);
  }
}

// A record is read as one by its own reader: its 68 bytes may happen to spell another format's
// text, and then detection takes it for that format (the formats' own rule).
cursor::Reading read_back(Format format, const cursor::Writing& written) {
  if (format == Format::record) {
    return cursor::read_record_file(written.bytes);
  }
  if (cursor::detect_format(written.bytes) != format) {
    fuzzing::broken_rule("a written " + std::string(cursor::format_title(format)) +
                         " file is taken for another format");
  }
  return cursor::read_cursor(written.bytes);
}

void check_written_back(const cursor::Shape& shape) {
  for (const Format format : exact_formats) {
    const cursor::Writing written = cursor::write_cursor(format, shape, {"fuzz", 1});
    if (!written.ok()) {
      fuzzing::broken_rule("a cursor that was read cannot be written as " +
                           std::string(cursor::format_title(format)));
    }
    const cursor::Reading back = read_back(format, written);
    if (!back.ok() || !(back.shape == shape)) {
      fuzzing::broken_rule("a cursor written as " + std::string(cursor::format_title(format)) +
                           " does not read back the same");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(std::span(data, size));
  const auto reader = static_cast<Reader>(input.byte() % reader_count);
  const cursor::Reading reading = read_with(reader, input);
  if (reading.ok()) {
    check_written_back(reading.shape);
  }
  return 0;
}
