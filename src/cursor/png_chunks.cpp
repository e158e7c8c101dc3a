#include "cursor/png_chunks.h"

#include <zlib.h>

#include <algorithm>

namespace cursor {
namespace {

constexpr std::size_t signature_size = 8;
constexpr std::size_t chunk_overhead = 12;  // length, type, CRC

void put_png_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (unsigned shift = 24; shift <= 24; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

}  // namespace

std::uint32_t png_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) |
         (std::uint32_t{bytes[at + 2]} << 8U) | std::uint32_t{bytes[at + 3]};
}

std::vector<PngChunk> png_chunks(std::span<const std::uint8_t> png) {
  std::vector<PngChunk> chunks;
  std::size_t at = signature_size;
  while (at + chunk_overhead <= png.size()) {
    std::size_t length = png_u32(png, at);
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

bool has_good_check_sum(std::span<const std::uint8_t> png, const PngChunk& chunk) {
  std::size_t covered = 4 + chunk.data.size();
  uLong crc = crc32(0L, png.data() + chunk.start + 4, static_cast<uInt>(covered));
  return png_u32(png, chunk.start + 4 + covered) == static_cast<std::uint32_t>(crc);
}

PngText png_text(std::span<const std::uint8_t> png, std::string_view keyword) {
  PngText found;
  bool ended = false;
  for (const PngChunk& chunk : png_chunks(png)) {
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

void append_png_chunk(std::vector<std::uint8_t>& out, std::string_view type,
                      std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> chunk;
  // Room for the whole chunk first: growing it piece by piece makes g++ 12 -O3 warn of an
  // overflow that cannot happen (-Wstringop-overflow).
  chunk.reserve(chunk_overhead + data.size());
  put_png_u32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  put_png_u32(chunk, static_cast<std::uint32_t>(crc));
  out.insert(out.end(), chunk.begin(), chunk.end());
}

std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, std::string_view keyword,
                                        std::string_view text) {
  std::size_t end = png.size();
  for (const PngChunk& chunk : png_chunks(png)) {
    if (chunk.type == "IEND") {
      end = chunk.start;
    }
  }
  std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
  data.push_back(0);
  data.insert(data.end(), text.begin(), text.end());
  std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(end));
  append_png_chunk(out, "tEXt", data);
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(end), png.end());
  return out;
}

}  // namespace cursor
