#include "pc/picture/screen_picture.h"

#include "pc/mouse.h"
#include "pc/pointer_overlay.h"
#include "pc/video.h"

namespace pc::picture {

void compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options,
                    Picture& picture) {
  render_picture(with_pointer(video, mouse), options, picture);
}

}  // namespace pc::picture
