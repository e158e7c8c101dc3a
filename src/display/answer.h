#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace display {

// The digits of a refusal (status "2").
enum class Refusal : char {
  unknown_command = '1',
  library_unreadable = '2',
  library_invalid = '3',
  form_unknown = '4',
  field_unknown = '5',
  bad_arguments = '6',
  no_form = '7',
  cursor_file = '8',
};

// One answer, as it is written over the request: status, kind letter, then for status "1" the
// exit key in bytes 3 to 5 and the data from byte 7, for status "0" the data from byte 3; the
// data ends with a carriage return, followed for kind "C" by the column in two characters. A
// refusal is status "2" with its digit in byte 3.
struct Answer {
  char status = '0';
  char kind = ' ';
  std::string exit_key;
  std::string data;
  std::optional<int> column;
  Refusal refusal = Refusal::unknown_command;

  static Answer done(std::string data = {}, char kind = ' ');
  static Answer number(int value);
  static Answer ended(std::string_view exit_key);
  static Answer current(std::string name, int column);
  static Answer refused(Refusal digit);
};

// The bytes of the answer.
std::string answer_bytes(const Answer& answer);
// Writes the answer over the request from its first byte; what does not fit is cut off.
void write_answer(std::span<std::uint8_t> request, const Answer& answer);

}  // namespace display
