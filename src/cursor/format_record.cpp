// The cursor description file: one 68-byte record.
#include <algorithm>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "cursor/text_scan.h"

namespace cursor {

Reading read_record_file(std::span<const std::uint8_t> bytes, const ReadOptions& /*options*/) {
  Reading reading;
  Record record{};
  // A shorter file reads as if the missing bytes were 0, as the editor loads it; a longer one
  // holds the record in its first 68 bytes, the rest is never read.
  std::copy_n(bytes.begin(), std::min(bytes.size(), record_size), record.begin());
  reading.shape = from_record(record);
  if (bytes.size() < record_size) {
    reading.exact = false;
    reading.warnings.push_back(std::to_string(bytes.size()) + " bytes, " +
                               std::to_string(record_size - bytes.size()) +
                               " missing from the 68-byte record (read as 0)");
  } else if (bytes.size() > record_size) {
    reading.exact = false;
    reading.warnings.push_back(std::to_string(bytes.size()) + " bytes: the " +
                               std::to_string(bytes.size() - record_size) +
                               " after the 68-byte record are ignored");
  }
  return reading;
}

bool has_record_size(std::span<const std::uint8_t> bytes) {
  // A longer file is what the editor leaves after saving over one: the record comes first, and
  // a record's hot spot and masks hold bytes that no text has.
  return bytes.size() == record_size ||
         (bytes.size() > record_size && !looks_like_utf8_text(bytes.first(record_size)));
}

Bytes write_record_file(const Shape& shape) {
  Record record = to_record(shape);
  return {record.begin(), record.end()};
}

}  // namespace cursor
