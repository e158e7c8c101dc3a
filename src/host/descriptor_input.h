#pragma once

#include <array>
#include <streambuf>

namespace host {

// The bytes of a file descriptor (standard input in a pipe) as a stream buffer whose reads a
// signal that ends the program cuts short: a read waits for the descriptor or for the wake-up
// of pc::note_end_signal, and then ends the program abruptly (pc/program_exit.h). The standard
// streams would read on after the signal. A read error is the end of the input.
class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t buffer_size = 4096;
  int descriptor_;
  std::array<char, buffer_size> buffer_{};
};

}  // namespace host
