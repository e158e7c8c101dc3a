#pragma once

#include "pc/mouse.h"
#include "pc/picture/picture.h"
#include "pc/video.h"

namespace pc::picture {

// A rectangle of the screen's pixels.
struct PixelArea {
  int left_px = 0;
  int top_px = 0;
  int width_px = 0;
  int height_px = 0;

  bool empty() const { return width_px <= 0 || height_px <= 0; }
  bool operator==(const PixelArea&) const = default;
};

// The picture of the screen as the user sees it, pointer included: the one picture that the
// window, the PNG dump and the screenshot key show. A graphics screen is composed as the PC
// holds it, on colour numbers: the mode's pixels; the text cells drawn into them as the BIOS
// writes characters into a graphics screen (a character's glyph in its foreground colour on
// its background; a blank cell's background colour where its pixels are 0); the text cursor;
// then the mouse pointer by the driver's rule over all of it (pc/pointer_overlay.h); then the
// palette. A text screen is its cells in the adapter's font, the cell under the pointer with
// its colours inverted, and the cursor. Reuses the picture's storage.
void compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options,
                    Picture& picture);
Picture compose_screen(const Video& video, const Mouse& mouse, const PictureOptions& options = {});

// Composes only the pixels of area again, into a picture composed before from a screen of the
// same mode (the whole picture when its size is another): for a pointer that moved, a cursor
// that blinked.
void compose_screen_area(const Video& video, const Mouse& mouse, const PictureOptions& options,
                         PixelArea area, Picture& picture);

// The pixels that the pointer changes: its 16 rows (16 pixels wide, 8 in the 4-colour mode)
// in a graphics mode, the cell under it in a text mode; clipped to the screen; empty while it
// is hidden.
PixelArea pointer_area(const Video& video, const Mouse& mouse);

// The cell that holds the text cursor; empty while the cursor is hidden.
PixelArea text_cursor_area(const Video& video);

}  // namespace pc::picture
