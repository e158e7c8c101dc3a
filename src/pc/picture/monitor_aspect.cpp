#include "pc/picture/monitor_aspect.h"

#include <algorithm>

namespace pc::picture {

PixelRepeat monitor_pixel_repeat(const Picture& picture) {
  constexpr int narrow_screen_px = 320;
  return PixelRepeat{picture.width_px <= narrow_screen_px ? 2 : 1,
                     std::max(1, picture.line_repeat)};
}

}  // namespace pc::picture
