#include "pc/terminal/kitty_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pc::terminal {
namespace {

constexpr std::size_t chunk_bytes = 4096;  // of base64, the most one command may carry

constexpr uLong adler_start = 1;  // zlib's checksum of no bytes, where every one starts

// Returns the checksum of the pixels, which the zlib stream ends with.
std::uint32_t rgb_of(const IndexedImage& image, std::vector<std::uint8_t>& rgb) {
  rgb.resize(image.pixels.size() * 3);
  std::uint8_t* to = rgb.data();
  for (const std::uint8_t number : image.pixels) {
    const picture::Rgb colour = image.colours.at(number);
    *to++ = static_cast<std::uint8_t>(colour >> 16U);
    *to++ = static_cast<std::uint8_t>(colour >> 8U);
    *to++ = static_cast<std::uint8_t>(colour);
  }
  return static_cast<std::uint32_t>(
      adler32(adler_start, rgb.data(), static_cast<uInt>(rgb.size())));
}

// One row of terminal pixels from a picture line, each pixel's colour `across` times. All but
// the last pixel go four bytes at once, the fourth overwritten by the next pixel's red.
void rgb_row_of(const picture::Rgb* colours, int left_px, int width_px, int across,
                std::uint8_t* to) {
  const auto bytes_of = [](picture::Rgb colour) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour >> 16U),
                                       static_cast<std::uint8_t>(colour >> 8U),
                                       static_cast<std::uint8_t>(colour), 0};
  };
  const std::uint8_t* const last = to + static_cast<std::ptrdiff_t>(width_px - 1) * 3;
  int column = left_px / across;
  int repeated = left_px % across;  // of the column's pixels, before the row's first
  while (to < last) {
    const std::array<std::uint8_t, 4> bytes = bytes_of(colours[column++]);
    for (; repeated < across && to < last; ++repeated, to += 3) {
      std::memcpy(to, bytes.data(), 4);
    }
    repeated = 0;
  }
  std::memcpy(to, bytes_of(colours[(left_px + width_px - 1) / across]).data(), 3);
}

// Each row made once from its picture line, and copied for the lines shown more than once;
// the checksum likewise, a copied row's joined to the rest without reading it again. Returns
// the checksum, zlib's adler32.
std::uint32_t rgb_of(const picture::Picture& picture, PixelRepeat repeat,
                     const picture::PixelArea& area, std::vector<std::uint8_t>& rgb) {
  const auto row_bytes = static_cast<std::size_t>(area.width_px) * 3;
  rgb.resize(row_bytes * static_cast<std::size_t>(area.height_px));
  uLong checksum = adler_start;
  uLong row_checksum = adler_start;
  int made_from_line = -1;
  for (int y = 0; y < area.height_px; ++y) {
    std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * row_bytes;
    const int line = (area.top_px + y) / repeat.down;
    if (line == made_from_line) {
      std::memcpy(row, row - row_bytes, row_bytes);
    } else {
      made_from_line = line;
      rgb_row_of(picture.pixels.data() + static_cast<std::size_t>(line) * picture.width_px,
                 area.left_px, area.width_px, repeat.across, row);
      row_checksum = adler32(adler_start, row, static_cast<uInt>(row_bytes));
    }
    checksum = adler32_combine(checksum, row_checksum, static_cast<z_off_t>(row_bytes));
  }
  return static_cast<std::uint32_t>(checksum);
}

void base64_of(std::span<const std::uint8_t> data, std::string& text) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  text.resize((data.size() + 2) / 3 * 4);
  char* to = text.data();
  std::size_t at = 0;
  for (; at + 3 <= data.size(); at += 3) {
    const unsigned group = (static_cast<unsigned>(data[at]) << 16U) |
                           (static_cast<unsigned>(data[at + 1]) << 8U) | data[at + 2];
    *to++ = alphabet[(group >> 18U) & 63U];
    *to++ = alphabet[(group >> 12U) & 63U];
    *to++ = alphabet[(group >> 6U) & 63U];
    *to++ = alphabet[group & 63U];
  }
  if (at < data.size()) {
    const bool two = at + 1 < data.size();
    const unsigned group = (static_cast<unsigned>(data[at]) << 16U) |
                           (two ? static_cast<unsigned>(data[at + 1]) << 8U : 0U);
    *to++ = alphabet[(group >> 18U) & 63U];
    *to++ = alphabet[(group >> 12U) & 63U];
    *to++ = two ? alphabet[(group >> 6U) & 63U] : '=';
    *to = '=';
  }
}

void append_number(std::string& out, std::uint32_t number) {
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits.at(count++) = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) {
    out += digits.at(--count);
  }
}

void append_key(std::string& out, char key, std::uint32_t value) {
  out += key;
  out += '=';
  append_number(out, value);
  out += ',';
}

}  // namespace

struct KittyEncoder::Compressor {
  z_stream stream{};
  bool ready = false;
  int level = fast_level;
  // The fastest level for tiles: screens are flat colours, which every level packs about as
  // well; the best for patches, whose few pixels are all a move costs, but with a short search
  // for matches: in flat colours every place matches, and the best level's long search takes
  // ten times as long for the same bytes. A small hash table: an image is a few kilobytes,
  // and the table is cleared for each.
  static constexpr int fast_level = 1;
  static constexpr int small_level = 9;
  static constexpr int small_chain = 64;
  // Raw deflate, its zlib header and checksum written here: the checksum is known already,
  // and zlib would read every pixel again for it.
  static constexpr int window_bits = 15;
  static constexpr std::size_t header_bytes = 2;
  static constexpr std::size_t checksum_bytes = 4;
  Compressor() {
    constexpr int hash_memory_level = 2;
    ready = deflateInit2(&stream, fast_level, Z_DEFLATED, -window_bits, hash_memory_level,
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

bool KittyEncoder::compress(KittyPacking packing, std::uint32_t checksum) {
  if (!compressor_) {
    compressor_ = std::make_unique<Compressor>();
  }
  z_stream& stream = compressor_->stream;
  if (!compressor_->ready || deflateReset(&stream) != Z_OK) {
    return false;
  }
  const int level =
      packing == KittyPacking::small ? Compressor::small_level : Compressor::fast_level;
  if (level != compressor_->level) {
    // Right after the reset: nothing is pending that the old level would have to finish.
    if (deflateParams(&stream, level, Z_DEFAULT_STRATEGY) != Z_OK) {
      return false;
    }
    compressor_->level = level;
  }
  // A reset takes the level's own search back.
  if (level == Compressor::small_level) {
    constexpr int good_length = 32;
    constexpr int longest_match = 258;
    if (deflateTune(&stream, good_length, longest_match, longest_match, Compressor::small_chain) !=
        Z_OK) {
      return false;
    }
  }
  // Grown, never shrunk: a vector grown again fills its new part with zeros.
  constexpr std::size_t frame_bytes = Compressor::header_bytes + Compressor::checksum_bytes;
  packed_.resize(std::max<std::size_t>(
      packed_.size(), frame_bytes + deflateBound(&stream, static_cast<uLong>(rgb_.size()))));
  stream.next_in = rgb_.data();
  stream.avail_in = static_cast<uInt>(rgb_.size());
  stream.next_out = packed_.data() + Compressor::header_bytes;
  stream.avail_out = static_cast<uInt>(packed_.size() - frame_bytes);
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
    return false;
  }
  // Deflate with a 32 KB window; the level the header gives is only a hint to a reader.
  packed_[0] = 0x78;
  packed_[1] = level == Compressor::small_level ? 0xda : 0x01;
  std::uint8_t* end = packed_.data() + Compressor::header_bytes + stream.total_out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    *end++ = static_cast<std::uint8_t>(checksum >> static_cast<unsigned>(shift));
  }
  packed_size_ = frame_bytes + stream.total_out;
  return true;
}

void KittyEncoder::append_image(std::string& out, const KittyPlace& place,
                                const IndexedImage& image, KittyPacking packing) {
  const std::uint32_t checksum = rgb_of(image, rgb_);
  pack(image.width_px, image.height_px, packing, checksum);
  append_packed(out, place);
}

void KittyEncoder::append_area(std::string& out, const KittyPlace& place,
                               const picture::Picture& picture, PixelRepeat repeat,
                               const picture::PixelArea& area, KittyPacking packing) {
  const std::uint32_t checksum = rgb_of(picture, repeat, area, rgb_);
  pack(area.width_px, area.height_px, packing, checksum);
  append_packed(out, place);
}

void KittyEncoder::pack(int width_px, int height_px, KittyPacking packing, std::uint32_t checksum) {
  is_packed_ = compress(packing, checksum);
  base64_of(is_packed_ ? std::span<const std::uint8_t>(packed_.data(), packed_size_)
                       : std::span<const std::uint8_t>(rgb_),
            base64_);
  width_px_ = width_px;
  height_px_ = height_px;
}

void KittyEncoder::append_packed(std::string& out, const KittyPlace& place) const {
  const std::string& data = base64_;
  std::size_t at = 0;
  do {
    const std::size_t count = std::min(chunk_bytes, data.size() - at);
    const bool more = at + count < data.size();
    out += "\x1b_G";
    if (at == 0) {  // a later chunk carries only its m key
      out += is_packed_ ? "a=T,f=24,o=z," : "a=T,f=24,";
      append_key(out, 's', static_cast<std::uint32_t>(width_px_));
      append_key(out, 'v', static_cast<std::uint32_t>(height_px_));
      append_key(out, 'i', place.id);
      if (place.offset_x_px > 0) {
        append_key(out, 'X', static_cast<std::uint32_t>(place.offset_x_px));
      }
      if (place.offset_y_px > 0) {
        append_key(out, 'Y', static_cast<std::uint32_t>(place.offset_y_px));
      }
      out += "p=1,C=1,q=2";
      out += more ? ",m=1;" : ";";  // one command alone is its own last chunk
    } else {
      out += more ? "m=1;" : "m=0;";
    }
    out.append(data, at, count);
    out += "\x1b\\";
    at += count;
  } while (at < data.size());
}

void append_kitty_image(std::string& out, std::uint32_t id, const IndexedImage& image) {
  KittyEncoder encoder;
  encoder.append_image(out, KittyPlace{id}, image);
}

void append_kitty_delete(std::string& out, std::uint32_t id) {
  out += "\x1b_Ga=d,d=I,";
  append_key(out, 'i', id);
  out += "q=2\x1b\\";
}

}  // namespace pc::terminal
