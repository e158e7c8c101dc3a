#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "pc/picture/picture.h"

namespace pc {
class Machine;
class Mouse;
class Video;
}  // namespace pc

namespace host {

// The screen as the user sees it, at its exact pixels, the mouse pointer drawn over it: what the
// dump and the screenshot key save.
pc::picture::Picture screen_picture(const pc::Machine& machine);

// Writes the screen: its exact pixels as a PNG for a name ending in .png (any case), else its
// rows of text. Returns a message on failure, empty on success.
[[nodiscard]] std::string write_screen_dump(const pc::Machine& machine,
                                            const std::filesystem::path& file);
// The same for a screen and a pointer kept apart from the machine.
[[nodiscard]] std::string write_screen_dump(const pc::Video& video, const pc::Mouse& mouse,
                                            const std::filesystem::path& file);

// The last rows of the screen that hold text, at most `count`, in screen order, each on its own
// line after "  |", for messages about where a program stopped.
std::string last_rows_text(const pc::Video& video, std::size_t count);

}  // namespace host
