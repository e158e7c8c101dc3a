#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "support/temp_folder.h"

namespace testing_support {

// An emulated PC for one test: headless front end, a temporary folder as drive C: (current).
struct HeadlessPc {
  explicit HeadlessPc(pc::Adapter adapter = pc::Adapter::vga);

  pc::HeadlessFrontEnd front_end;
  pc::Machine machine;
  TempFolder drive_c;

  // The screen rows, as Video::text_rows gives them.
  std::vector<std::string> screen() const { return machine.video.text_rows(); }
  // The screen joined with line ends, for failure messages and substring checks.
  std::string screen_text() const;
};

// Text typed as it stands, written for a key script: in quotes, with \" and \\ inside. The
// text is UTF-8, as in a script.
std::string quoted_text(std::string_view text);

}  // namespace testing_support
