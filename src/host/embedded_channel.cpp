/*
 * Passes requests directly to the display manager; the two methods differ only in the function
 * code they give.
 */
#include "host/embedded_channel.h"

#include "display/display_manager.h"

namespace host {

void EmbeddedChannel::display_send(std::span<std::uint8_t> request) {
  manager_.interrupt(display::function_command, request);
}

void EmbeddedChannel::display_probe(std::span<std::uint8_t> request) {
  manager_.interrupt(display::function_probe, request);
}

}  // namespace host
