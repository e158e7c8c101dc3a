/*
 * Builds answers and lays them out as bytes over the request they reply to. The static makers fill
 * in the fields their status needs and leave the rest at the defaults; answer_bytes then picks the
 * layout by status, and write_answer copies it into the caller's buffer.
 */
#include "display/answer.h"

#include <algorithm>

namespace display {

namespace {
constexpr char carriage_return = 13;
}

Answer Answer::done(std::string data, char kind) {
  Answer answer;
  answer.kind = kind;
  answer.data = std::move(data);
  return answer;
}

Answer Answer::number(int value) {
  return done(std::to_string(value), 'E');
}

Answer Answer::ended(std::string_view exit_key) {
  Answer answer;
  answer.status = '1';
  answer.exit_key = exit_key;
  return answer;
}

Answer Answer::current(std::string name, int column) {
  Answer answer = done(std::move(name), 'C');
  answer.column = column;
  return answer;
}

Answer Answer::refused(Refusal digit) {
  Answer answer;
  answer.status = '2';
  answer.refusal = digit;
  return answer;
}

std::string answer_bytes(const Answer& answer) {
  std::string bytes(1, answer.status);
  // A refusal is three bytes with no carriage return: form_unknown gives "2 4".
  if (answer.status == '2') {
    bytes += ' ';
    bytes += static_cast<char>(answer.refusal);
    return bytes;
  }
  bytes += answer.kind;
  if (answer.status == '1') {
    // Cut or padded to exactly three characters so that the data starts at byte 7: "F1" becomes
    // "F1 ", then one more space.
    std::string key = answer.exit_key.substr(0, 3);
    key.resize(3, ' ');
    bytes += key;
    bytes += ' ';
  }
  bytes += answer.data;
  bytes += carriage_return;
  if (answer.column) {
    const std::string digits = std::to_string(*answer.column);
    // Column 5 is written as " 5", column 12 as "12".
    bytes += digits.size() < 2 ? " " + digits : digits;
  }
  return bytes;
}

void write_answer(std::span<std::uint8_t> request, const Answer& answer) {
  const std::string bytes = answer_bytes(answer);
  // Bytes of the request beyond a shorter answer keep their old values.
  const std::size_t length = std::min(bytes.size(), request.size());
  std::copy_n(bytes.begin(), length, request.begin());
}

}  // namespace display
