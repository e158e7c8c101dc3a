#pragma once

#include "client/channel.h"

namespace display {
class DisplayManager;
}

namespace host {

// The channel to the built-in display manager: the request goes to its interrupt entry.
class EmbeddedChannel : public client::Channel {
 public:
  explicit EmbeddedChannel(display::DisplayManager& manager) : manager_(manager) {}
  void display_send(std::span<std::uint8_t> request) override;
  void display_probe(std::span<std::uint8_t> request) override;

 private:
  display::DisplayManager& manager_;
};

}  // namespace host
