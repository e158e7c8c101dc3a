#include "client/display_client.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "client/numbers.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"

namespace client {
namespace {

constexpr std::uint8_t carriage_return = 13;

// Positions in the answer, counted from 0.
constexpr std::size_t status_at = 0;
constexpr std::size_t kind_at = 1;
constexpr std::size_t exit_key_at = 2;
constexpr std::size_t exit_key_length = 3;
constexpr std::size_t data_after_status_0 = 2;
constexpr std::size_t data_after_status_1 = 6;
// A kind "C" column: the carriage return and the two characters after it.
constexpr std::size_t column_text_length = 3;

std::string text_of(const std::vector<std::uint8_t>& buffer, std::size_t begin, std::size_t end) {
  end = std::min(end, buffer.size());
  begin = std::min(begin, end);
  return {buffer.begin() + static_cast<std::ptrdiff_t>(begin),
          buffer.begin() + static_cast<std::ptrdiff_t>(end)};
}

// A 64-bit real as a 32-bit one; a value beyond the 32-bit range becomes an infinity.
float as_single(double value) {
  if (std::fabs(value) > FLT_MAX && std::isfinite(value)) {
    return value > 0 ? HUGE_VALF : -HUGE_VALF;
  }
  return static_cast<float>(value);
}

}  // namespace

void DisplayClient::display_command(std::string_view command) {
  buffer_.assign(command.begin(), command.end());
  buffer_.push_back(end_of_command);
  buffer_.insert(buffer_.end(), answer_room, ' ');
  channel_.display_send(buffer_);

  std::size_t data_start = 0;
  switch (buffer_[status_at]) {
    case '0':
      data_start = data_after_status_0;
      break;
    case '1':
      reply.exit_key = text_of(buffer_, exit_key_at, exit_key_at + exit_key_length);
      data_start = data_after_status_1;
      break;
    case '2':
      // A refusal sets only the error digit; everything else keeps the earlier answer's values.
      reply.exit_key = text_of(buffer_, exit_key_at, exit_key_at + 1);
      reply.error_code = rounded_or_error(read_number(reply.exit_key), reply.error_code);
      return;
    default:
      fatal_stop();
  }
  decode_data(data_start);
}

void DisplayClient::decode_data(std::size_t data_start) {
  reply.data.clear();
  reply.int_value = 0;
  reply.real_value = 0;
  reply.double_value = 0;

  auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(data_start);
  auto found = std::find(from, buffer_.end(), carriage_return);
  bool has_end = found != buffer_.end();
  auto carriage_return_at = static_cast<std::size_t>(found - buffer_.begin());

  reply.kind = text_of(buffer_, kind_at, kind_at + 1);
  if (has_end) {
    reply.data = text_of(buffer_, data_start, carriage_return_at);
  }

  switch (reply.kind[0]) {
    case 'C':
      reply.field_name = reply.data;
      // Without a carriage return there is no column to read; the old one stays.
      if (has_end) {
        std::string column =
            text_of(buffer_, carriage_return_at, carriage_return_at + column_text_length);
        reply.field_column = rounded_or_error(read_number(column), reply.field_column);
      }
      break;
    case 'M':
      reply.mouse_value = rounded_or_error(read_number(reply.data), reply.mouse_value);
      break;
    case 'E':
    case 'R': {
      // Read before the overflow handler can run: its own commands replace `data`.
      const double value = read_number(reply.data);
      if (reply.kind[0] == 'E') {
        reply.int_value = rounded_or_error(value, reply.int_value);
      }
      reply.real_value = as_single(value);
      reply.double_value = value;
      break;
    }
    default:
      break;
  }
}

bool DisplayClient::probe() {
  std::string_view probe_command = "COLOR,N";
  std::vector<std::uint8_t> request(probe_command.begin(), probe_command.end());
  request.push_back(end_of_command);
  channel_.display_probe(request);
  return request[0] != 'C';
}

void DisplayClient::fatal_stop() {
  machine_.video.print(no_display_manager_message, true);
  machine_.video.print("Strike a key", true);
  machine_.keyboard.discard_waiting();
  machine_.keyboard.wait();
  machine_.end_program(0);
}

std::int16_t DisplayClient::rounded_or_error(double value, std::int16_t keep) {
  std::optional<std::int16_t> rounded = round_to_int16(value);
  if (rounded) {
    return *rounded;
  }
  if (on_error) {
    on_error(pc::error::overflow);
  }
  return keep;
}

}  // namespace client
