#pragma once

#include <array>
#include <cstddef>

namespace host {

// The bytes of a file descriptor (standard input in a pipe), read so that a signal that ends the
// program cuts a read short: a read waits for the descriptor or for the wake-up of
// pc::note_end_signal, and then ends the program abruptly (pc/program_exit.h). C's stdio would
// read on after the signal. A read error is the end of the input.
class DescriptorInput {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  // The next byte (0 to 255), or -1 at the end of the input.
  int next_byte();

 private:
  static constexpr std::size_t buffer_size = 4096;
  int descriptor_;
  std::array<unsigned char, buffer_size> buffer_{};
  std::size_t next_ = 0;
  std::size_t held_ = 0;
};

}  // namespace host
