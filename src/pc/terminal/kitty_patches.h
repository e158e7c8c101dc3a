#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_layout.h"

namespace pc::terminal {

// The patches that pointer moves lay over a kitty image's tiles: each a small image of its
// own, placed at any pixel, showing the picture as it was when sent. Kitty stacks images of
// one z-index by id, so a patch's id is above every tile's and above that of every live patch
// it overlaps: among patches that overlap, the newer is on top, as it is on a terminal that
// puts the image sent last on top. What the terminal shows stays the picture as long as
// a patch goes whenever the picture changes under it (its tiles are then sent again, and
// above those it would show the old pixels), and with it every older patch it overlaps (the
// pixels it hid are old). A patch that newer ones cover wholly shows nothing: it stays until
// its id serves a new patch (sent under that id, it replaces the old image; no delete goes
// out). Once too many live, all go. This keeps the count of images the terminal holds bounded.
class KittyPatches {
 public:
  static constexpr std::size_t live_most = 64;

  // A new patch over a picture area; its id. first_id is the lowest id a patch may have
  // (above the tiles'), fresh ids going up from there while any patch lives.
  std::uint32_t add(const picture::PixelArea& area, std::uint32_t first_id);
  // The patches under any changed cell of the layout and those below them, forgotten, their
  // ids returned; their cells are marked changed (the tiles under them show again there).
  std::vector<std::uint32_t> remove_under(std::vector<std::uint8_t>& changed,
                                          const ImageLayout& layout);
  // So many live (or the ids have gone so high) that all should go.
  bool too_many() const;
  std::size_t live() const { return live_.size(); }
  std::vector<picture::PixelArea> areas() const;
  // The terminal holds none any more (they went with every image).
  void forget() { live_.clear(); }

 private:
  struct Patch {
    std::uint32_t id = 0;
    picture::PixelArea area;
    std::vector<std::uint8_t> showing;  // a pixel of the area no newer patch covers, row by row
    std::size_t showing_count = 0;
  };
  // Marks the patch's pixels under the area covered; false when they do not overlap.
  static bool cover(Patch& patch, const picture::PixelArea& area);
  // The id for a new patch over the area: that of the highest patch that shows nothing where
  // it is above every patch the area overlaps (its old image then goes), else a fresh one.
  std::uint32_t id_for(const picture::PixelArea& area, std::uint32_t first_id);

  std::vector<Patch> live_;
  std::uint32_t next_ = 0;  // the next fresh id above first_id
};

}  // namespace pc::terminal
