#pragma once

#include <filesystem>
#include <string>

#include "pc/picture/picture.h"

namespace pc {
class Machine;
}

namespace host {

// The screen as the user sees it, at its exact pixels, the mouse pointer drawn over it: what the
// dump and the screenshot key save.
pc::picture::Picture screen_picture(const pc::Machine& machine);

// Writes the screen: its exact pixels as a PNG for a name ending in .png (any case), else its
// rows of text. Returns a message on failure, empty on success.
std::string write_screen_dump(const pc::Machine& machine, const std::filesystem::path& file);

}  // namespace host
