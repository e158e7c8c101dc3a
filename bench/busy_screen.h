#pragma once

#include "pc/dos/error_numbers.h"
#include "pc/video.h"

namespace bench_support {

// A busy 640 x 480 screen in VGA mode 12: every pixel set (shift tells two such screens apart in
// every pixel), text over a quarter of it.
inline void show_busy_screen(pc::Video& video, int shift) {
  pc::cannot_fail(video.set_mode(12));  // a VGA mode, on a VGA adapter
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      video.set_pixel(x, y, (x + y + shift) % 16);
    }
  }
  for (int row = 1; row <= 15; ++row) {
    video.put_text(row, 1, "The quick brown fox jumps over the lazy dog 0123456789", 0x1E);
  }
}

}  // namespace bench_support
