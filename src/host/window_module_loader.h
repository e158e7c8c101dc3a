#pragma once

#include <memory>
#include <string>

#include "text/parsed.h"

namespace pc {
class FrontEnd;
}

namespace host {

// The window front end of its module (pc/window/window_module.h), titled with the program's
// name; the reason when the module is missing or is not this build's, or when no window can be
// opened.
text::Parsed<std::unique_ptr<pc::FrontEnd>> open_window_from_module(const std::string& title);

}  // namespace host
