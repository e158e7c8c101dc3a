// The page's cursor files (the browser build only): a file dropped onto the page becomes a
// cursor record for drive C:, and a saved record downloads in another format, by the cursor
// layer's own readers and writers, with the same bytes as `qvcursor convert` makes of them.
// The page copies a file into the buffer, calls, and copies the result out before the next call.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "pc/dos/dos_names.h"

namespace {

cursor::Bytes input;
std::vector<char> names;  // NUL-ended UTF-8 names, one after the other
cursor::Bytes result;
std::string message;

// The names in the names buffer, as many as asked for; empty ones past its end.
std::vector<std::string> names_given(std::size_t count) {
  std::vector<std::string> given;
  std::size_t from = 0;
  while (given.size() < count) {
    const auto end =
        std::find(names.begin() + static_cast<std::ptrdiff_t>(from), names.end(), '\0');
    given.emplace_back(names.begin() + static_cast<std::ptrdiff_t>(from), end);
    from = std::min(names.size(), static_cast<std::size_t>(end - names.begin()) + 1);
  }
  return given;
}

std::span<const std::uint8_t> input_of(int size) {
  if (size < 0 || static_cast<std::size_t>(size) > input.size()) {
    return {};
  }
  return std::span<const std::uint8_t>(input).first(static_cast<std::size_t>(size));
}

std::string joined(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& warning : warnings) {
    text += (text.empty() ? "" : "; ") + warning;
  }
  return text;
}

// The C name qvcursor gives a cursor written as STEM.EXT.
std::string identifier_of(std::string_view stem) {
  std::string id;
  for (const char c : stem) {
    id += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  }
  if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0])) != 0) {
    id = "cursor_" + id;
  }
  return id;
}

int finish(const cursor::Writing& writing) {
  if (!writing.ok()) {
    message = writing.error;
    return 0;
  }
  result = writing.bytes;
  message = joined(writing.warnings);
  return 1;
}

}  // namespace

extern "C" {

// Room for a file of `size` bytes; null when it cannot be had.
EMSCRIPTEN_KEEPALIVE std::uint8_t* qv_file_buffer(int size) {
  if (size < 0) {
    return nullptr;
  }
  input.assign(static_cast<std::size_t>(size), 0);
  return input.data();
}

// Room for `size` bytes of names, each ended by a NUL.
EMSCRIPTEN_KEEPALIVE char* qv_names_buffer(int size) {
  if (size < 0) {
    return nullptr;
  }
  names.assign(static_cast<std::size_t>(size), '\0');
  return names.data();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_file_result() {
  return result.data();
}

EMSCRIPTEN_KEEPALIVE int qv_file_result_size() {
  return static_cast<int>(result.size());
}

// The reason of a refusal, or the warnings of a result ("; " between them).
EMSCRIPTEN_KEEPALIVE const char* qv_file_message() {
  return message.c_str();
}

// The first `size` bytes of the buffer as a cursor record (68 bytes): 1, or 0 and the reason.
EMSCRIPTEN_KEEPALIVE int qv_record_of_file(int size) {
  const cursor::Reading reading = cursor::read_cursor(input_of(size));
  if (!reading.ok()) {
    message = reading.error;
    return 0;
  }
  cursor::Writing writing = cursor::write_cursor(cursor::Format::record, reading.shape, {});
  writing.warnings.insert(writing.warnings.begin(), reading.warnings.begin(),
                          reading.warnings.end());
  return finish(writing);
}

// The cursor file in the buffer written in the format the first name gives (a name or
// extension qvcursor's --to takes), named after the second as a file STEM.EXT would be: 1, or 0
// and the reason.
EMSCRIPTEN_KEEPALIVE int qv_convert_file(int size) {
  const std::vector<std::string> given = names_given(2);
  const std::string& format = given[0];
  const std::string& stem = given[1];
  const std::optional<cursor::Format> to = cursor::format_named(format);
  if (!to) {
    message = "no format " + format;
    return 0;
  }
  const cursor::Reading reading = cursor::read_cursor(input_of(size));
  if (!reading.ok()) {
    message = reading.error;
    return 0;
  }
  cursor::WriteOptions options;
  options.name = identifier_of(stem);
  // An animated format takes the one cursor as its one frame, as qvcursor hands it over.
  constexpr int frame_delay_ms = 100;
  if (*to == cursor::Format::xcursor) {
    return finish(
        cursor::write_xcursor_animation(std::span(&reading.shape, 1), frame_delay_ms, options));
  }
  if (*to == cursor::Format::ani) {
    return finish(cursor::write_ani(std::span(&reading.shape, 1), frame_delay_ms, options));
  }
  return finish(cursor::write_cursor(*to, reading.shape, options));
}

// The name (without ".M") a file named by the first name takes on drive C:, as qvcursor names the
// records it converts into a folder: the part before the last dot in capitals, each character
// DOS refuses (and every byte of a character past ASCII, which a host name would spell in
// UTF-8) as "_", cut to 8; "CURSOR" for none, and "_" after a device's name.
EMSCRIPTEN_KEEPALIVE const char* qv_drive_name() {
  const std::string whole = names_given(1)[0];
  const std::string_view stem =
      std::string_view(whole).substr(0, std::min(whole.rfind('.'), whole.size()));
  constexpr std::size_t base_length = 8;
  message.clear();
  for (const char c : stem.substr(0, base_length)) {
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    message += ascii && pc::dos_rules::is_name_character(c) ? pc::dos_rules::to_upper(c) : '_';
  }
  if (message.empty()) {
    message = "CURSOR";
  }
  if (pc::dos_rules::is_device_name(message)) {
    message += '_';
  }
  return message.c_str();
}

}  // extern "C"
