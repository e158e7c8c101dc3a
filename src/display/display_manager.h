#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace pc {
class Machine;
}

namespace display {

struct Settings {
  // The folder holding the display manager's own copy of the form library, looked at when a
  // program names a library file that does not exist; empty turns the fallback off.
  std::filesystem::path forms_dir;
};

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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
