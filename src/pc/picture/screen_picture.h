#pragma once

#include "pc/picture/picture.h"

namespace pc {
class Mouse;
class Video;
}  // namespace pc

namespace pc::picture {

// The picture of the screen as the user sees it, pointer included: what the window shows,
// what a screenshot and a PNG dump hold, and what the terminal shows as an image. Reuses the
// picture's storage.
void compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options,
                    Picture& picture);

}  // namespace pc::picture
