#pragma once

#include <array>
#include <cstdint>

#include "pc/video.h"

namespace pc::picture {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// The 16 colours of text mode and of the 16-colour graphics modes (the RGBI colours, brown
// with its green halved).
Rgb standard_colour(int colour);
// The 256-colour mode's palette at power-on: the 16 standard colours, 16 greys, then 24 hues
// around the colour wheel at three saturations and three brightnesses, 8 blacks.
const std::array<Rgb, 256>& default_vga_palette();

// What each colour number of a screen mode shows: CGA's bright cyan, magenta and white palette
// in the 4-colour mode, black and white in the 2-colour modes, the standard colours in the
// 16-colour modes, the default palette in the 256-colour mode. Text modes show the standard
// colours, except on the monochrome Hercules adapter: black, grey and bright white.
std::array<Rgb, 256> palette_of(const ModeInfo& mode, Adapter adapter);

}  // namespace pc::picture
