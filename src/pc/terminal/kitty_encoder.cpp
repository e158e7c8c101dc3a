#include "pc/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pc::terminal {
namespace {

constexpr std::size_t chunk_bytes = 4096;  // of base64, the most one command may carry

void rgb_of(const IndexedImage& image, std::vector<std::uint8_t>& rgb) {
  rgb.resize(image.pixels.size() * 3);
  std::uint8_t* to = rgb.data();
  for (const std::uint8_t number : image.pixels) {
    const picture::Rgb colour = image.colours.at(number);
    *to++ = static_cast<std::uint8_t>(colour >> 16U);
    *to++ = static_cast<std::uint8_t>(colour >> 8U);
    *to++ = static_cast<std::uint8_t>(colour);
  }
}

void base64_of(std::span<const std::uint8_t> data, std::string& text) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  text.clear();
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
      text += digit <= count ? alphabet[(group >> (18U - 6U * digit)) & 63U] : '=';
    }
  }
}

}  // namespace

struct KittyEncoder::Compressor {
  z_stream stream{};
  bool ready = false;
  Compressor() {
    // The fastest level: screens are flat colours, which every level packs about as well. A
    // small hash table: a tile is a few kilobytes, and the table is cleared for each.
    constexpr int window_bits = 15;
    constexpr int hash_memory_level = 2;
    ready = deflateInit2(&stream, 1, Z_DEFLATED, window_bits, hash_memory_level,
                         Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Compressor() {
    if (ready) {
      deflateEnd(&stream);
    }
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  Compressor(Compressor&&) = delete;
  Compressor& operator=(Compressor&&) = delete;
};

KittyEncoder::KittyEncoder() = default;
KittyEncoder::~KittyEncoder() = default;
KittyEncoder::KittyEncoder(KittyEncoder&&) noexcept = default;
KittyEncoder& KittyEncoder::operator=(KittyEncoder&&) noexcept = default;

bool KittyEncoder::compress() {
  if (!compressor_) {
    compressor_ = std::make_unique<Compressor>();
  }
  z_stream& stream = compressor_->stream;
  if (!compressor_->ready || deflateReset(&stream) != Z_OK) {
    return false;
  }
  // Grown, never shrunk: a vector grown again fills its new part with zeros.
  packed_.resize(std::max<std::size_t>(packed_.size(),
                                       deflateBound(&stream, static_cast<uLong>(rgb_.size()))));
  stream.next_in = rgb_.data();
  stream.avail_in = static_cast<uInt>(rgb_.size());
  stream.next_out = packed_.data();
  stream.avail_out = static_cast<uInt>(packed_.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
    return false;
  }
  packed_size_ = stream.total_out;
  return true;
}

void KittyEncoder::append_image(std::string& out, std::uint32_t id, const IndexedImage& image) {
  rgb_of(image, rgb_);
  const bool is_packed = compress();
  base64_of(is_packed ? std::span<const std::uint8_t>(packed_.data(), packed_size_)
                      : std::span<const std::uint8_t>(rgb_),
            base64_);
  const std::string& data = base64_;
  const std::string keys =
      std::string("a=T,f=24,") + (is_packed ? "o=z," : "") + "s=" + std::to_string(image.width_px) +
      ",v=" + std::to_string(image.height_px) + ",i=" + std::to_string(id) + ",p=1,C=1,q=2,";
  std::size_t at = 0;
  do {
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

void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image) {
  KittyEncoder encoder;
  encoder.append_image(out, id, image);
}

}  // namespace pc::terminal
