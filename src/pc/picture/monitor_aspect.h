#pragma once

#include "pc/picture/picture.h"

namespace pc::picture {

// How many times the mode's monitor showed each pixel across and each line down: the
// 320-pixel-wide screens had pixels twice as wide, the 200-line screens lines twice as tall
// (320 x 200 looked like 640 x 400, 640 x 200 too); the others are shown as they are.
struct PixelRepeat {
  int across = 1;
  int down = 1;
  bool operator==(const PixelRepeat&) const = default;
};

PixelRepeat monitor_pixel_repeat(const Picture& picture);

}  // namespace pc::picture
