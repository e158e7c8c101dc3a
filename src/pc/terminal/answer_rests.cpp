/*
 * Recognises the tail of a terminal answer whose first piece was given up on. rest_of_answer turns
 * that first piece into a description of the missing tail, and match_rest holds the description
 * against later input: a whole rest with its length, one that needs more bytes, or no match. No
 * state is kept here, so the caller carries the AnswerRest from one call to the other.
 */
#include "pc/terminal/answer_rests.h"

namespace pc::terminal {
namespace {

constexpr char escape_byte = '\x1b';
constexpr char bell_byte = '\x07';
// A rest longer than this is no rest of an answer to these questions.
constexpr std::size_t control_rest_max = 32;
constexpr std::size_t string_rest_max = 512;

bool is_parameter(char byte) {
  return byte >= 0x30 && byte <= 0x3f;
}
bool is_printable(char byte) {
  return byte >= ' ' && byte <= '~';
}

RestMatch whole(std::size_t length) {
  return RestMatch{RestMatch::Kind::whole, length};
}
constexpr RestMatch no_match{};
constexpr RestMatch cut_short{RestMatch::Kind::cut_short, 0};

// ESC [ and parameters only, no final byte yet.
std::optional<AnswerRest> rest_of_control_sequence(std::string_view parameters) {
  if (parameters.empty()) {
    return std::nullopt;  // ESC [ alone is Alt with [
  }
  for (const char byte : parameters) {
    if (!is_parameter(byte)) {
      return std::nullopt;
    }
  }
  if (parameters[0] == '?' || parameters[0] == '>') {
    return AnswerRest{AnswerRest::Kind::control_sequence, 'c'};
  }
  // The whole first number is compared, so 6;16 expects a rest ending in t while 62;4 gives
  // nothing.
  const std::string_view first_number = parameters.substr(0, parameters.find(';'));
  if (first_number == "4" || first_number == "6") {
    return AnswerRest{AnswerRest::Kind::control_sequence, 't'};
  }
  return std::nullopt;
}

// For 16;8t with final byte t, the scan stops at index 4 and the length is 5. A 33rd parameter
// byte means no match.
RestMatch match_control_rest(std::string_view bytes, char final_byte) {
  std::size_t at = 0;
  while (at < bytes.size() && at < control_rest_max && is_parameter(bytes[at])) {
    ++at;
  }
  if (at == bytes.size()) {
    return cut_short;
  }
  return bytes[at] == final_byte ? whole(at + 1) : no_match;
}

RestMatch match_string_rest(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size() && at < string_rest_max; ++at) {
    const char byte = bytes[at];
    if (byte == bell_byte) {
      return whole(at + 1);
    }
    if (byte == escape_byte) {
      // A last ESC may be half of the terminator, so only the next byte can decide.
      if (at + 1 == bytes.size()) {
        return cut_short;
      }
      return bytes[at + 1] == '\\' ? whole(at + 2) : no_match;
    }
    if (!is_printable(byte)) {
      return no_match;
    }
  }
  return bytes.size() < string_rest_max ? cut_short : no_match;
}

}  // namespace

std::optional<AnswerRest> rest_of_answer(std::string_view piece) {
  if (piece.size() < 3 || piece[0] != escape_byte) {
    return std::nullopt;
  }
  if (piece[1] == '[') {
    return rest_of_control_sequence(piece.substr(2));
  }
  if (piece[1] == '_') {
    // After a trailing ESC only the backslash is due; match_string_rest would take it for text and
    // keep waiting.
    return AnswerRest{
        piece.back() == escape_byte ? AnswerRest::Kind::string_end : AnswerRest::Kind::string, 0};
  }
  return std::nullopt;
}

RestMatch match_rest(std::string_view bytes, AnswerRest rest) {
  // No byte has ruled the rest out yet, and string_end reads bytes[0].
  if (bytes.empty()) {
    return cut_short;
  }
  switch (rest.kind) {
    case AnswerRest::Kind::control_sequence:
      return match_control_rest(bytes, rest.final_byte);
    case AnswerRest::Kind::string:
      return match_string_rest(bytes);
    case AnswerRest::Kind::string_end:
      return bytes[0] == '\\' ? whole(1) : no_match;
  }
  return no_match;
}

}  // namespace pc::terminal
