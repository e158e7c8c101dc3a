#pragma once

#include <string>

#include "pc/terminal/indexed_image.h"

namespace pc::terminal {

// Appends the image as one sixel string, to be drawn with its top left at the cursor: pixel
// aspect 1:1, the image's own size, its colours in colour registers 0, 1, ... (only those it
// uses), each band of six rows one run-length coded line per colour. Every pixel of the image
// is set, so nothing of what was below shows through, but those the image marks kept.
void append_sixel(std::string& out, const IndexedImage& image);

// A colour component (0 to 255) as the percentage sixel colour registers take.
int sixel_percent(int component);

}  // namespace pc::terminal
