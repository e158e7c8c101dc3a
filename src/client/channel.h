#pragma once

#include <cstdint>
#include <span>

namespace client {

// The byte that ends the command text in a request buffer.
inline constexpr std::uint8_t end_of_command = 1;

// The only way a request reaches the display manager. The buffer holds the command text, one
// byte of value 1 and the room for the answer; the display manager writes its answer over it in
// place. On the host the span carries the buffer's length, so no answer can run past it.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void display_send(std::span<std::uint8_t> request) = 0;
  virtual void display_probe(std::span<std::uint8_t> request) = 0;
};

// No display manager resident: the interrupt reaches the BIOS, which leaves the buffer alone.
class AbsentChannel : public Channel {
 public:
  void display_send(std::span<std::uint8_t>) override {}
  void display_probe(std::span<std::uint8_t>) override {}
};

}  // namespace client
