#pragma once

#include <string>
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

}  // namespace testing_support
