// The terminal key decoder on any bytes arriving at any times: each input is a list of pieces,
// a time step in milliseconds, a length and that many bytes. Between pieces all waiting input
// is taken. The decoder must never hold bytes for ever: once nothing has come for longer than
// its delay, everything fed has turned into input.
#include <cstdint>
#include <span>

#include "pc/terminal/key_decoder.h"
#include "support/fuzz_input.h"

namespace {

using pc::terminal::KeyDecoder;

constexpr std::size_t max_piece_bytes = 16;
constexpr int max_inputs_per_byte = 4;

// Takes every input that is ready at now_ms; a decoder that hands out more inputs than it was
// given bytes for is going round without end.
void drain(KeyDecoder& decoder, std::int64_t now_ms, std::size_t bytes_fed, std::size_t& taken) {
  while (decoder.next(now_ms)) {
    if (++taken > bytes_fed * max_inputs_per_byte + 1) {
      fuzzing::broken_rule("the key decoder hands out more inputs than bytes came in");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(std::span(data, size));
  KeyDecoder decoder;
  std::int64_t now_ms = 0;
  std::size_t bytes_fed = 0;
  std::size_t taken = 0;
  while (!input.empty()) {
    now_ms += input.byte() % 40;  // around the escape delay, on both sides
    const std::span<const std::uint8_t> piece = input.take(input.byte() % max_piece_bytes);
    decoder.feed(fuzzing::as_text(piece), now_ms);
    bytes_fed += piece.size();
    drain(decoder, now_ms, bytes_fed, taken);
    const std::optional<std::int64_t> wait = decoder.wait_ms(now_ms);
    if (wait && (*wait < 0 || *wait > KeyDecoder::escape_delay_ms)) {
      fuzzing::broken_rule("the key decoder asks for a wait beyond its delay");
    }
  }
  now_ms += KeyDecoder::escape_delay_ms + 1;
  drain(decoder, now_ms, bytes_fed, taken);
  if (decoder.wait_ms(now_ms)) {
    fuzzing::broken_rule("the key decoder still holds bytes after its delay");
  }
  return 0;
}
