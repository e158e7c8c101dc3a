/*
 * Encodes an indexed image as kitty graphics commands. The colour numbers become RGB bytes, which
 * are compressed, turned into base64 and cut into chunks, each wrapped in its own escape sequence.
 * If compression fails, the plain RGB bytes go out instead.
 */
#include "pc/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace pc::terminal {
namespace {

constexpr std::size_t chunk_bytes = 4096;  // of base64, the most one command may carry

std::vector<std::uint8_t> rgb_of(const IndexedImage& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const std::uint8_t number : image.pixels) {
    // A number outside the colour list throws here.
    const picture::Rgb colour = image.colours.at(number);
    rgb.push_back(static_cast<std::uint8_t>(colour >> 16U));
    rgb.push_back(static_cast<std::uint8_t>(colour >> 8U));
    rgb.push_back(static_cast<std::uint8_t>(colour));
  }
  return rgb;
}

std::vector<std::uint8_t> compressed(const std::vector<std::uint8_t>& data) {
  // Goes in as the room available and comes back as the length used, which the resize below then
  // applies.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> packed(size);
  // The fastest level: screens are flat colours, which every level packs about as well.
  if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 1) != Z_OK) {
    // Empty stands for failure. It cannot be mistaken for a result, since a zlib stream has a
    // header even for no data.
    return {};
  }
  packed.resize(size);
  return packed;
}

std::string base64_of(const std::vector<std::uint8_t>& data) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < data.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, data.size() - at);
    unsigned group = static_cast<unsigned>(data[at]) << 16U;
    if (count > 1) {
      group |= static_cast<unsigned>(data[at + 1]) << 8U;
    }
    if (count > 2) {
      group |= data[at + 2];
    }
    for (std::size_t digit = 0; digit < 4; ++digit) {
      // A group of count bytes needs count + 1 digits, and '=' fills the rest: the single byte
      // 0x4D gives "TQ==".
      text += digit <= count ? alphabet[(group >> (18U - 6U * digit)) & 63U] : '=';
    }
  }
  return text;
}

}  // namespace

void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image) {
  const std::vector<std::uint8_t> rgb = rgb_of(image);
  std::vector<std::uint8_t> packed = compressed(rgb);
  const bool is_packed = !packed.empty();
  const std::string data = base64_of(is_packed ? packed : rgb);
  // The o=z key goes in only when the data really is compressed, as the terminal inflates on its
  // word.
  const std::string keys =
      std::string("a=T,f=24,") + (is_packed ? "o=z," : "") + "s=" + std::to_string(image.width_px) +
      ",v=" + std::to_string(image.height_px) + ",i=" + std::to_string(id) + ",p=1,C=1,q=2,";
  std::size_t at = 0;
  // The test comes last so that even empty data sends one command.
  do {
    // 4096 is a multiple of 4, so no base64 group is split: 10000 characters go as 4096, 4096 and
    // 1808.
    const std::size_t count = std::min(chunk_bytes, data.size() - at);
    out += "\x1b_G";
    if (at == 0) {
      out += keys;  // a later chunk carries only its m key
    }
    out += at + count < data.size() ? "m=1;" : "m=0;";
    out.append(data, at, count);
    out += "\x1b\\";
    at += count;
  } while (at < data.size());
}

}  // namespace pc::terminal
