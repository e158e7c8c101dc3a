#pragma once

#include <string>

#include "cursortool/option_table.h"

namespace cursortool {

// The options of one group as --help lists them: a line or more each, within a terminal's 80
// columns.
std::string option_help(OptionGroup group);

// The options of one group as the manual page lists them: a tagged paragraph each (roff).
std::string option_manual(OptionGroup group);

}  // namespace cursortool
