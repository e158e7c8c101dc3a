#pragma once

#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "support/headless_pc.h"

namespace testing_support {

// The built-in display manager on a headless PC, with the build's form library as its own
// fallback library, reached through the same channel the programs use.
struct BuiltInDisplay {
  explicit BuiltInDisplay(HeadlessPc& pc_under_test)
      : manager(pc_under_test.machine, display::Settings{QV_TEST_FORMS_DIR}), channel(manager) {}

  display::DisplayManager manager;
  host::EmbeddedChannel channel;
};

}  // namespace testing_support
