#pragma once

#include <string>
#include <vector>

#include "cursor/shape.h"

namespace cursor {

// What a DOS program's author should know of a hot spot before giving it to the mouse driver:
// in the 4-colour modes (04h, 05h) the driver documentation asks for an even x, for each pair
// of mask bits is one pixel there; and drivers take a hot spot from -16 to 16 only.
std::vector<std::string> dos_hot_spot_warnings(const HotSpot& hot_spot);

}  // namespace cursor
