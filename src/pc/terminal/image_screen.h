#pragma once

#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_changes.h"
#include "pc/terminal/image_layout.h"
#include "pc/terminal/indexed_image.h"
#include "pc/terminal/kitty_encoder.h"
#include "pc/terminal/kitty_patches.h"
#include "pc/terminal/terminal_graphics.h"

namespace pc::terminal {

class TerminalOutput;

// The part of a picture under a rectangle of the image's terminal pixels, at the terminal's
// pixels (each picture pixel repeated as the layout says), cut at the image's edges.
IndexedImage cut_pixels(const picture::Picture& picture, const ImageLayout& layout,
                        const picture::PixelArea& area);

// The image of a graphics screen on the terminal, kept so that only what changed is sent
// again: with sixel the rectangles of the cells that changed, each an image drawn over the old
// one; with kitty the fixed tiles (a row of 8 cells each) that hold a change, each replacing
// the tile's image of before, and for a pointer move a patch over them (KittyPatches), so
// images never pile up.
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
  // Keeps the shown picture's pixels under the areas, before the caller composes them again,
  // so that update_areas sends only the pixels that then differ (as sixel).
  void keep_before(const std::vector<picture::PixelArea>& areas);
  // Sends again the areas of the shown picture (composed again there by the caller), the rest
  // being as the terminal shows it: a pointer move's two rectangles, with no comparison of the
  // whole picture; with sixel the pieces of move_pieces, their pixels that keep_before found
  // the same left as the terminal shows them; with kitty a patch image of each piece, cut to
  // the pixels that keep_before found changed.
  void update_areas(const std::vector<picture::PixelArea>& areas, const ImageLayout& layout,
                    TerminalOutput& out);
  // What removes every image from the screen; empty for sixel, whose images the screen's
  // clear erases with the text.
  std::string clear_sequence() const;

 private:
  void send(const picture::Picture& picture, const ImageLayout& layout,
            std::vector<std::uint8_t> changed, TerminalOutput& out);
  void send_patches(const std::vector<picture::PixelArea>& areas, const ImageLayout& layout,
                    TerminalOutput& out);
  // The part of a picture area whose pixels keep_before found changed, all of it when it kept
  // none; empty when none changed.
  picture::PixelArea changed_part(const picture::PixelArea& area) const;

  void mark_kept(const picture::PixelArea& piece, const ImageLayout& layout, IndexedImage& image);

  ImageProtocol protocol_ = ImageProtocol::none;
  picture::Picture shown_;
  picture::Picture before_;  // of before_area_, the shown picture's pixels there
  picture::PixelArea before_area_;
  bool before_kept_ = false;
  std::vector<int> tile_numbers_;
  KittyEncoder kitty_;
  KittyPatches patches_;
  std::string bytes_;
};

}  // namespace pc::terminal
