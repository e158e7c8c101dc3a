#include "support/headless_pc.h"

#include "pc/dos/error_numbers.h"

namespace testing_support {

HeadlessPc::HeadlessPc(pc::Adapter adapter) : machine(front_end, adapter) {
  pc::cannot_fail(machine.dos.map_drive('C', drive_c.path()));  // a fresh temporary folder
  machine.dos.set_current_drive('C');
}

std::string HeadlessPc::screen_text() const {
  std::string text;
  for (const std::string& row : screen()) {
    text += row;
    text += '\n';
  }
  return text;
}

std::string quoted_text(std::string_view text) {
  std::string script = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      script += '\\';
    }
    script += c;
  }
  return script + "\"";
}

}  // namespace testing_support
