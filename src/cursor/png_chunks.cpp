#include "cursor/png_chunks.h"

#include <zlib.h>

#include <algorithm>

namespace cursor {
namespace {

constexpr std::size_t signature_size = 8;
constexpr std::size_t chunk_overhead = 12;  // length, type, CRC

std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) |
         (std::uint32_t{bytes[at + 2]} << 8U) | std::uint32_t{bytes[at + 3]};
}

void put_big_endian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (unsigned shift = 24; shift <= 24; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

struct Chunk {
  std::size_t start = 0;  // the length field
  std::string_view type;
  std::span<const std::uint8_t> data;
};

// Every chunk whose bytes lie wholly within the file, in order.
std::vector<Chunk> chunks_of(std::span<const std::uint8_t> png) {
  std::vector<Chunk> chunks;
  std::size_t at = signature_size;
  while (at + chunk_overhead <= png.size()) {
    std::size_t length = big_endian(png, at);
    if (length > png.size() - at - chunk_overhead) {
      break;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the type is four letters
    std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
    chunks.push_back({at, type, png.subspan(at + 8, length)});
    at += length + chunk_overhead;
  }
  return chunks;
}

// The CRC after the chunk's data covers its type and data.
bool has_good_check_sum(std::span<const std::uint8_t> png, const Chunk& chunk) {
  std::size_t covered = 4 + chunk.data.size();
  uLong crc = crc32(0L, png.data() + chunk.start + 4, static_cast<uInt>(covered));
  return big_endian(png, chunk.start + 4 + covered) == static_cast<std::uint32_t>(crc);
}

}  // namespace

PngText png_text(std::span<const std::uint8_t> png, std::string_view keyword) {
  PngText found;
  bool ended = false;
  for (const Chunk& chunk : chunks_of(png)) {
    ended = ended || chunk.type == "IEND";
    auto separator = std::find(chunk.data.begin(), chunk.data.end(), std::uint8_t{0});
    if (chunk.type != "tEXt" || separator == chunk.data.end() ||
        std::string(chunk.data.begin(), separator) != keyword) {
      continue;
    }
    std::string name = "text chunk \"" + std::string(keyword) + "\"";
    if (ended) {
      found.warnings.push_back("a " + name + " after the end of the PNG (IEND): ignored");
    } else if (!has_good_check_sum(png, chunk)) {
      found.warnings.push_back("the " + name + " has a wrong check sum: ignored");
    } else if (!found.text) {
      found.text = std::string(separator + 1, chunk.data.end());
    }
  }
  return found;
}

std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, std::string_view keyword,
                                        std::string_view text) {
  std::size_t end = png.size();
  for (const Chunk& chunk : chunks_of(png)) {
    if (chunk.type == "IEND") {
      end = chunk.start;
    }
  }
  std::vector<std::uint8_t> chunk;
  // Room for the whole chunk first: growing it piece by piece makes g++ 12 -O3 warn of an
  // overflow that cannot happen (-Wstringop-overflow).
  chunk.reserve(12 + keyword.size() + 1 + text.size());
  put_big_endian(chunk, static_cast<std::uint32_t>(keyword.size() + 1 + text.size()));
  chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
  chunk.insert(chunk.end(), keyword.begin(), keyword.end());
  chunk.push_back(0);
  chunk.insert(chunk.end(), text.begin(), text.end());
  uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  put_big_endian(chunk, static_cast<std::uint32_t>(crc));

  std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(end));
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(end), png.end());
  return out;
}

}  // namespace cursor
