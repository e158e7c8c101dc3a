#include "host/trace_channel.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "pc/picture/output_file.h"
#include "text/escape_control.h"

namespace host {
namespace {

// Printable ASCII as it stands; control bytes, bytes above 126 and the backslash as \xHH.
std::string escaped(std::span<const std::uint8_t> bytes) {
  static constexpr char hex_digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size());
  for (std::uint8_t byte : bytes) {
    if (byte < 32 || byte > 126 || byte == '\\') {
      text += "\\x";
      text += hex_digits[byte >> 4];
      text += hex_digits[byte & 0x0F];
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::span<const std::uint8_t> without_trailing_blanks(std::span<const std::uint8_t> bytes) {
  std::size_t length = bytes.size();
  while (length > 0 && bytes[length - 1] == ' ') {
    --length;
  }
  return bytes.first(length);
}

}  // namespace

std::string trace_text(std::span<const std::uint8_t> buffer) {
  return escaped(without_trailing_blanks(buffer));
}

TraceChannel::TraceChannel(client::Channel& inner, const std::filesystem::path& file)
    : inner_(inner), path_(file) {
  const text::Parsed<int> opened =
      pc::picture::open_for_writing(file, pc::picture::Creation::create_or_empty);
  if (!opened.ok()) {
    open_error_ = opened.error;
    return;
  }
  file_ = ::fdopen(opened.value, "w");
  if (file_ == nullptr) {
    open_error_ = std::strerror(errno);
    ::close(opened.value);
  }
}

TraceChannel::~TraceChannel() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void TraceChannel::display_send(std::span<std::uint8_t> request) {
  std::vector<std::uint8_t> before(request.begin(), request.end());
  inner_.display_send(request);
  write_line(before, request);
}

void TraceChannel::display_probe(std::span<std::uint8_t> request) {
  std::vector<std::uint8_t> before(request.begin(), request.end());
  inner_.display_probe(request);
  write_line(before, request);
}

void TraceChannel::write_line(std::span<const std::uint8_t> before,
                              std::span<const std::uint8_t> after) {
  if (file_ == nullptr) {
    return;
  }
  auto command_end = std::find(before.begin(), before.end(), client::end_of_command);
  std::string line = escaped(before.first(static_cast<std::size_t>(command_end - before.begin())));
  line += '\t';
  line += trace_text(after);
  line += '\n';
  const bool written = std::fputs(line.c_str(), file_) >= 0;
  if ((std::fflush(file_) != 0 || !written) && write_error_.empty()) {
    write_error_ = "cannot write the trace file '" + text::escape_control(path_.string()) +
                   "': " + std::strerror(errno);
  }
}

}  // namespace host
