#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/channel.h"

namespace pc {
class Machine;
}

namespace client {

// The decoded answer of the display manager; one per program, updated in place.
struct DisplayReply {
  double double_value = 0;
  std::string kind;
  std::int16_t int_value = 0;
  std::string data;
  float real_value = 0;
  std::string exit_key;
  std::int16_t mouse_value = 0;
  std::int16_t error_code = 0;
  std::string field_name;
  std::int16_t field_column = 0;
};

inline constexpr std::size_t answer_room = 90;

// What the client writes on the screen when no display manager answered.
inline constexpr std::string_view no_display_manager_message = "ERROR: DISPLAY.COM MUST BE LOADED";

// Sends commands through the channel and decodes each answer into `reply`.
class DisplayClient {
 public:
  DisplayClient(Channel& channel, pc::Machine& machine) : channel_(channel), machine_(machine) {}

  // Sends the command unchanged and decodes the answer into `reply`. A status other than "0",
  // "1" or "2" means no display manager answered: the program ends with its message (status 0).
  // A kind "C" answer without a carriage return leaves field_column as it was.
  void display_command(std::string_view command);
  // The presence probe: "COLOR,N" and a byte of value 1; true when the display manager answered.
  // It leaves `reply` and last_buffer() alone.
  [[nodiscard]] bool probe();

  DisplayReply reply;
  // The program's armed error handling, given the run-time error number (6 for an overflow of a
  // kind "E" or "M" number). Without one the error is ignored and the decode goes on.
  std::function<void(int error_number)> on_error;

  // The raw buffer of the last call, as the answer left it.
  const std::vector<std::uint8_t>& last_buffer() const { return buffer_; }

 private:
  // Steps after the status byte of an answer with status "0" or "1".
  void decode_data(std::size_t data_start);
  [[noreturn]] void fatal_stop();
  std::int16_t rounded_or_error(double value, std::int16_t keep);

  Channel& channel_;
  pc::Machine& machine_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace client
