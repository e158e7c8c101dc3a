#pragma once

#include <cstdint>
#include <string>

#include "pc/terminal/indexed_image.h"

namespace pc::terminal {

// Appends the image as kitty graphics commands that transmit and show it at the cursor: 24-bit
// pixels compressed with zlib, base64 in chunks of at most 4096 bytes, under image id `id` and
// placement 1, so it replaces the image sent before with that id; the cursor stays where it
// is, and the terminal sends no answer.
void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image);

// What removes every image shown on the screen and frees its data.
inline constexpr const char* kitty_delete_all = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace pc::terminal
