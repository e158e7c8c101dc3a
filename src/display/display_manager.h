#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "display/settings.h"

namespace pc {
class Machine;
}

namespace display {

inline constexpr std::uint8_t function_command = 0xAE;
inline constexpr std::uint8_t function_probe = 0xAF;

// The resident display manager: it answers the commands that the programs hand over through the
// keyboard interrupt, owns the forms and draws them on the machine's screen.
class DisplayManager {
 public:
  DisplayManager(pc::Machine& machine, Settings settings);
  ~DisplayManager();
  DisplayManager(const DisplayManager&) = delete;
  DisplayManager& operator=(const DisplayManager&) = delete;

  // The interrupt entry: function AEh (a command) or AFh (the probe); the answer is written over
  // the request in place and never past its end.
  void interrupt(std::uint8_t function, std::span<std::uint8_t> request);

  // Why the last form library load failed on a file that was there (its name, and the line of
  // a fault), for the host to report when the program ends; empty when there is nothing to say.
  const std::string& last_library_error() const;
  // Why the last refused command was refused, as DIAG answers it; empty before any refusal.
  const std::string& last_refusal() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
