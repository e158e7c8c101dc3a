#include "pc/picture/picture.h"

#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"

namespace pc::picture {

void render_picture(const Video& video, const PictureOptions& options, Picture& picture) {
  const Mouse without_pointer;  // hidden until shown
  compose_screen(video, without_pointer, options, picture);
}

Picture render_picture(const Video& video, const PictureOptions& options) {
  Picture picture;
  render_picture(video, options, picture);
  return picture;
}

}  // namespace pc::picture
