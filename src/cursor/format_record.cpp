// The cursor description file: one 68-byte record.
#include <algorithm>
#include <array>

#include "cursor/formats.h"
#include "cursor/little_endian.h"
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

std::optional<std::string> other_kind_of_file(std::span<const std::uint8_t> bytes) {
  struct Signature {
    std::string_view bytes;
    std::string_view kind;
  };
  static constexpr std::array<Signature, 8> signatures{{
      {"BM", "a BMP picture"},
      {"RIFF", "a RIFF file (a sound, a video)"},
      {"\x1F\x8B", "a gzip file"},
      {"\x7F"
       "ELF",
       "a program (ELF)"},
      {"PK\x03\x04", "a ZIP archive"},
      {"GIF8", "a GIF picture"},
      {"\xFF\xD8\xFF", "a JPEG picture"},
      {"%PDF", "a PDF document"},
  }};
  for (const Signature& signature : signatures) {
    if (bytes.size() >= signature.bytes.size() &&
        std::equal(signature.bytes.begin(), signature.bytes.end(), bytes.begin(),
                   [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; })) {
      return std::string(signature.kind);
    }
  }
  // A Windows cursor or icon of fewer than 256 images (they hold a handful) that no reader
  // took: its directory runs past the file's end. In a record those bytes would be a hot spot
  // in column 1, row 2 or 3, and a top row drawn or outlined from column 1 to 8.
  LittleEndian file(bytes);
  std::uint16_t type = file.u16(2);
  if (bytes.size() >= 6 && file.u16(0) == 0 && (type == 1 || type == 2) && file.u16(4) > 0 &&
      file.u16(4) < 256) {
    return type == 1 ? "a Windows icon whose directory runs past the file's end"
                     : "a Windows cursor whose directory runs past the file's end";
  }
  return std::nullopt;
}

bool has_record_size(std::span<const std::uint8_t> bytes) {
  // A record may begin with any bytes, so a file of 68 is one whatever it holds (when no other
  // format takes it). A longer file is what the editor leaves after saving over one: the record
  // comes first, and a record's hot spot and masks hold bytes that no text has; but one that
  // begins as another kind of file does is that file, not a cursor.
  return bytes.size() == record_size ||
         (bytes.size() > record_size && !looks_like_utf8_text(bytes.first(record_size)) &&
          !other_kind_of_file(bytes));
}

Bytes write_record_file(const Shape& shape) {
  Record record = to_record(shape);
  return {record.begin(), record.end()};
}

}  // namespace cursor
