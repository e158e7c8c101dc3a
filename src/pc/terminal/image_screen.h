#pragma once

#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_changes.h"
#include "pc/terminal/image_layout.h"
#include "pc/terminal/indexed_image.h"
#include "pc/terminal/kitty_encoder.h"
#include "pc/terminal/terminal_graphics.h"

namespace pc::terminal {

class TerminalOutput;

// The part of a picture under a rectangle of the image's cells, at the terminal's pixels
// (each picture pixel repeated as the layout says), cut at the image's edges.
IndexedImage cut_image(const picture::Picture& picture, const ImageLayout& layout,
                       const CellRect& cells);
// The part of a picture under a rectangle of the image's terminal pixels, cut likewise.
IndexedImage cut_pixels(const picture::Picture& picture, const ImageLayout& layout,
                        const picture::PixelArea& area);

// The image of a graphics screen on the terminal, kept so that only what changed is sent
// again: with sixel the rectangles of the cells that changed, each an image drawn over the old
// one; with kitty the fixed tiles (a row of 8 cells each) that hold a change, each replacing
// the tile's image of before, so images never pile up.
class ImageScreen {
 public:
  static constexpr int tile_width = 8;                  // cells
  static constexpr int rectangle_gap = 8;               // cells without change that cut a rectangle
  static constexpr std::uint32_t first_tile_id = 1000;  // kitty image ids: this and on

  explicit ImageScreen(ImageProtocol protocol) : protocol_(protocol) {}

  ImageProtocol protocol() const { return protocol_; }
  // Brings the terminal's image up to date with the picture, which it keeps (the caller's
  // picture then holds storage to reuse). everything: the terminal shows none of it (a clear,
  // a new layout), so all of it goes out.
  void update(picture::Picture& picture, const ImageLayout& layout, bool everything,
              TerminalOutput& out);
  // The picture the terminal shows, for composing parts of it again in place before
  // update_areas; empty before the first update.
  picture::Picture& shown_picture() { return shown_; }
  // Sends again the areas of the shown picture (composed again there by the caller), the rest
  // being as the terminal shows it: a pointer move's two rectangles, with no comparison of the
  // whole picture; with sixel just their pixels (move_pieces), with kitty the tiles under them.
  void update_areas(const std::vector<picture::PixelArea>& areas, const ImageLayout& layout,
                    TerminalOutput& out);
  // What removes every image from the screen; empty for sixel, whose images the screen's
  // clear erases with the text.
  std::string clear_sequence() const;

 private:
  void send(const picture::Picture& picture, const ImageLayout& layout,
            const std::vector<std::uint8_t>& changed, TerminalOutput& out);

  ImageProtocol protocol_ = ImageProtocol::none;
  picture::Picture shown_;
  std::vector<int> tile_numbers_;
  KittyEncoder kitty_;
  std::string bytes_;
};

}  // namespace pc::terminal
