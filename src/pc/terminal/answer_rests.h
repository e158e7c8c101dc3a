#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc::terminal {

// A terminal's answer to the start-up questions may come cut in two, the second piece long
// after the first (a slow link, a multiplexer). A first piece that was given up on tells what
// its rest looks like, so that the rest is dropped too when it comes, never typed.
struct AnswerRest {
  enum class Kind : std::uint8_t {
    control_sequence,  // parameters, then final_byte
    string,            // printable bytes, then ESC \ or BEL
    string_end,        // only the \ of ESC \: the first piece ended with the ESC
  };
  Kind kind = Kind::control_sequence;
  char final_byte = 0;
  bool operator==(const AnswerRest&) const = default;
};

// How long after its first piece the rest of an answer is looked for.
inline constexpr std::int64_t answer_rest_wait_ms = 1000;

// Whether a piece cut short (from its ESC on) is the start of an answer to the questions, and
// what its rest looks like: device attributes (ESC [ ?), the sizes in pixels (ESC [ 6 ; and
// ESC [ 4 ;), a graphics answer (ESC _). Empty for anything else, such as a key cut short.
std::optional<AnswerRest> rest_of_answer(std::string_view piece);

// How the bytes at the front of the input match a rest.
struct RestMatch {
  enum class Kind : std::uint8_t { none, cut_short, whole };
  Kind kind = Kind::none;
  std::size_t length = 0;  // of the whole rest
};
RestMatch match_rest(std::string_view bytes, AnswerRest rest);

}  // namespace pc::terminal
