#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_layout.h"
#include "pc/terminal/indexed_image.h"

namespace pc::terminal {

// Where a kitty image shows: under its id (placement 1, so each replaces the image sent before
// with that id), its top left corner this far into the cursor's cell.
struct KittyPlace {
  std::uint32_t id = 0;
  int offset_x_px = 0;  // below the cell's width and height
  int offset_y_px = 0;
};

// How hard zlib works: fast for the tiles of a whole screen, whose time a user waits on;
// small for a pointer move's patch, a few hundred pixels whose bytes are all a move costs.
enum class KittyPacking : std::uint8_t { fast, small };

// Appends images as kitty graphics commands that transmit and show them at the cursor: 24-bit
// pixels compressed with zlib, base64 in chunks of at most 4096 bytes; the cursor stays where
// it is, and the terminal sends no answer. One compressor and its buffers serve every image of
// the run: setting zlib up for each tile of a screen costs more than compressing it.
class KittyEncoder {
 public:
  KittyEncoder();
  ~KittyEncoder();
  KittyEncoder(KittyEncoder&&) noexcept;
  KittyEncoder& operator=(KittyEncoder&&) noexcept;
  KittyEncoder(const KittyEncoder&) = delete;
  KittyEncoder& operator=(const KittyEncoder&) = delete;

  void append_image(std::string& out, const KittyPlace& place, const IndexedImage& image,
                    KittyPacking packing = KittyPacking::fast);
  // The terminal pixels `area` (inside the image) of the picture shown as the layout repeats
  // its pixels, straight from the picture's colours.
  void append_area(std::string& out, const KittyPlace& place, const picture::Picture& picture,
                   PixelRepeat repeat, const picture::PixelArea& area, KittyPacking packing);

 private:
  // Packs the pixels in rgb_ for append_packed; checksum: theirs, as zlib's adler32 gives it.
  void pack(int width_px, int height_px, KittyPacking packing, std::uint32_t checksum);
  // The commands that send the pixels packed last.
  void append_packed(std::string& out, const KittyPlace& place) const;
  // The pixels in packed_ as a zlib stream; false when zlib failed, for the pixels as they are.
  bool compress(KittyPacking packing, std::uint32_t checksum);

  struct Compressor;
  std::unique_ptr<Compressor> compressor_;  // made with the first image
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> packed_;
  std::size_t packed_size_ = 0;  // of the last image, at packed_'s front
  bool is_packed_ = false;       // the last image's pixels compressed, not as they are
  int width_px_ = 0;             // the last image's size
  int height_px_ = 0;
  std::string base64_;  // its pixels as sent
};

// One image with an encoder of its own.
void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image);

// What removes every image shown on the screen and frees its data.
inline constexpr const char* kitty_delete_all = "\x1b_Ga=d,d=A,q=2\x1b\\";
// What removes the image of an id and frees its data.
void append_kitty_delete(std::string& out, std::uint32_t id);

}  // namespace pc::terminal
