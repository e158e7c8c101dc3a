#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "display/display_manager.h"
#include "pc/headless/headless_front_end.h"
#include "support/headless_pc.h"

namespace display_testing {

// The built-in display manager on a headless PC (a temporary folder as C:), reached through its
// interrupt entry with request buffers built as the client builds them.
struct DisplayFixture {
  explicit DisplayFixture(pc::Adapter adapter = pc::Adapter::vga,
                          std::filesystem::path forms_dir = QV_TEST_FORMS_DIR)
      : pc(adapter), manager(pc.machine, display::Settings{std::move(forms_dir)}) {}

  testing_support::HeadlessPc pc;
  display::DisplayManager manager;

  // The whole request buffer after the call: the command, a byte of value 1, `room` blanks.
  std::string send(std::string_view command, std::size_t room = 90) {
    std::vector<std::uint8_t> request(command.begin(), command.end());
    request.push_back(1);
    request.insert(request.end(), room, ' ');
    try {
      manager.interrupt(display::function_command, request);
    } catch (const pc::ScriptExhausted& stop) {
      return "keys ran out: " + stop.message;
    }
    return {request.begin(), request.end()};
  }
  // The answer: the buffer up to and including the carriage return (and, for kind "C", the two
  // column characters after it); a refusal's first three bytes.
  std::string answer(std::string_view command) {
    std::string buffer = send(command);
    if (buffer[0] == '2') {
      return buffer.substr(0, 3);
    }
    const std::size_t cr = buffer.find('\r');
    if (cr == std::string::npos) {
      return buffer;
    }
    return buffer.substr(0, cr + 1 + (buffer[1] == 'C' ? 2 : 0));
  }
  // Runs commands that must all succeed.
  void setup(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) {
      const std::string reply = send(command);
      if (reply[0] != '0') {
        ADD_FAILURE() << command << " answered " << reply.substr(0, 3) << ": "
                      << send("DIAG").substr(2, 80);
      }
    }
  }
  void load_library() { setup({"LIBR,C:QVMOUSE.LBR,RC"}); }
  void keys(std::string_view script) { pc.front_end.script(script); }
  std::string row(int screen_row) const {
    const std::vector<std::string> rows = pc.screen();
    return screen_row <= static_cast<int>(rows.size())
               ? rows[static_cast<std::size_t>(screen_row - 1)]
               : std::string();
  }
};

}  // namespace display_testing
