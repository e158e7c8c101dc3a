#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/terminal/indexed_image.h"

namespace pc::terminal {

// Appends images as kitty graphics commands that transmit and show them at the cursor: 24-bit
// pixels compressed with zlib, base64 in chunks of at most 4096 bytes, under image id `id` and
// placement 1, so each replaces the image sent before with that id; the cursor stays where it
// is, and the terminal sends no answer. One compressor and its buffers serve every image of
// the run: setting zlib up for each tile of a screen costs more than compressing it.
class KittyEncoder {
 public:
  KittyEncoder();
  ~KittyEncoder();
  KittyEncoder(KittyEncoder&&) noexcept;
  KittyEncoder& operator=(KittyEncoder&&) noexcept;
  KittyEncoder(const KittyEncoder&) = delete;
  KittyEncoder& operator=(const KittyEncoder&) = delete;

  void append_image(std::string& out, std::uint32_t id, const IndexedImage& image);

 private:
  // The pixels in packed_; false when zlib failed, for the pixels as they are.
  bool compress();

  struct Compressor;
  std::unique_ptr<Compressor> compressor_;  // made with the first image
  std::vector<std::uint8_t> rgb_;
  std::vector<std::uint8_t> packed_;
  std::size_t packed_size_ = 0;  // of the last image, at packed_'s front
  std::string base64_;
};

// One image with an encoder of its own.
void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image);

// What removes every image shown on the screen and frees its data.
inline constexpr const char* kitty_delete_all = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace pc::terminal
