#pragma once

#include <string>
#include <vector>

#include "display/drawing.h"
#include "pc/machine.h"

namespace display {

// The keys of the current form, in a box over the middle of the screen until the user presses
// a key; the screen is then as it was. The key that closes the box does nothing else.
void show_help(pc::Machine& machine, const std::vector<std::string>& lines, const Colours& colours);

}  // namespace display
