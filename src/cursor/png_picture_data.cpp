#include "cursor/png_picture_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "cursor/png_chunks.h"

namespace cursor {
namespace {

constexpr std::size_t signature_size = 8;
constexpr std::size_t header_size = 13;

// What libpng looks at, before the image data, to read a picture's colours.
constexpr std::array<std::string_view, 9> colour_chunks{"IHDR", "PLTE", "tRNS", "gAMA", "cHRM",
                                                        "sRGB", "sBIT", "bKGD", "iCCP"};

bool is_colour_chunk(std::string_view type) {
  return std::find(colour_chunks.begin(), colour_chunks.end(), type) != colour_chunks.end();
}

int samples_a_pixel(int colour_type) {
  switch (colour_type) {
    case 0:  // grey
    case 3:  // palette
      return 1;
    case 4:  // grey and alpha
      return 2;
    case 2:  // RGB
      return 3;
    case 6:  // RGBA
      return 4;
    default:
      return 0;
  }
}

// Where each of Adam7's passes starts, and its steps.
struct Pass {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::uint64_t step_x = 1;
  std::uint64_t step_y = 1;
};
constexpr std::array<Pass, 7> adam7{{{0, 0, 8, 8},
                                     {4, 0, 8, 8},
                                     {0, 4, 4, 8},
                                     {2, 0, 4, 4},
                                     {0, 2, 2, 4},
                                     {1, 0, 2, 2},
                                     {0, 1, 1, 2}}};

std::uint64_t in_pass(std::uint64_t count, std::uint64_t first, std::uint64_t step) {
  return count > first ? (count - first + step - 1) / step : 0;
}

// Each row its filter byte and its pixels; the largest size where that overflows.
std::size_t rows_size(std::uint64_t columns, std::uint64_t rows, std::uint64_t bits) {
  if (columns == 0 || rows == 0) {
    return 0;
  }
  std::uint64_t row = 1 + (columns * bits + 7) / 8;
  if (row > std::numeric_limits<std::size_t>::max() / rows) {
    return std::numeric_limits<std::size_t>::max();
  }
  return static_cast<std::size_t>(row * rows);
}

// The image data the header needs, when the picture is one a reader may take.
std::size_t needed_by(const PngChunk& header, int largest_side) {
  if (header.type != "IHDR" || header.data.size() != header_size) {
    return 0;
  }
  std::uint32_t width = png_u32(header.data, 0);
  std::uint32_t height = png_u32(header.data, 4);
  auto largest = static_cast<std::uint32_t>(largest_side);
  if (width > largest || height > largest) {
    return 0;
  }
  return png_image_data_size(width, height, header.data[8], header.data[9], header.data[12]);
}

struct Inflated {
  std::vector<std::uint8_t> data;
  std::string error;
};

// The image data of the IDAT chunks, inflated until `need` bytes are out: the rest of the data,
// however much it would give, is never inflated, nor are the check sums of its chunks read.
Inflated inflate_needed(std::span<const std::uint8_t> png, std::span<const PngChunk> chunks,
                        std::size_t need) {
  Inflated inflated;
  inflated.data.resize(need);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    inflated.error = "IDAT: cannot inflate";
    inflated.data.clear();
    return inflated;
  }
  stream.next_out = inflated.data.data();
  stream.avail_out = static_cast<uInt>(need);
  for (const PngChunk& chunk : chunks) {
    if (chunk.type != "IDAT" || stream.avail_out == 0) {
      break;  // the image data ends at the first other chunk
    }
    if (!has_good_check_sum(png, chunk)) {
      inflated.error = "IDAT: CRC error";
      break;
    }
    stream.next_in = const_cast<Bytef*>(chunk.data.data());  // NOLINT: zlib's input is not const
    stream.avail_in = static_cast<uInt>(chunk.data.size());
    int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      break;
    }
    if (result != Z_OK && result != Z_BUF_ERROR) {
      inflated.error = std::string("IDAT: ") + (stream.msg != nullptr ? stream.msg : "bad data");
      break;
    }
  }
  inflated.data.resize(need - stream.avail_out);
  inflateEnd(&stream);
  return inflated;
}

// The data as a zlib stream of stored blocks: libpng reads it back without a second deflate.
std::vector<std::uint8_t> stored(const std::vector<std::uint8_t>& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()),
                Z_NO_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace

std::size_t png_image_data_size(std::uint32_t width, std::uint32_t height, int bit_depth,
                                int colour_type, int interlace) {
  bool known_depth =
      bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8 || bit_depth == 16;
  std::uint64_t bits = known_depth ? static_cast<std::uint64_t>(bit_depth) *
                                         static_cast<std::uint64_t>(samples_a_pixel(colour_type))
                                   : 0;
  if (bits == 0 || interlace > 1) {
    return 0;
  }
  if (interlace == 0) {
    return rows_size(width, height, bits);
  }
  std::size_t size = 0;
  for (const Pass& pass : adam7) {
    size +=
        rows_size(in_pass(width, pass.x, pass.step_x), in_pass(height, pass.y, pass.step_y), bits);
  }
  return size;
}

PngForPicture png_for_picture(std::span<const std::uint8_t> png, int largest_side) {
  PngForPicture result;
  result.png.assign(
      png.begin(), png.begin() + static_cast<std::ptrdiff_t>(std::min(png.size(), signature_size)));
  std::vector<PngChunk> chunks = png_chunks(png);
  auto image_data = std::find_if(chunks.begin(), chunks.end(),
                                 [](const PngChunk& chunk) { return chunk.type == "IDAT"; });
  for (auto chunk = chunks.begin(); chunk != image_data; ++chunk) {
    // The first chunk whatever it is, so that a file without a header is refused as it was.
    if (chunk == chunks.begin() || is_colour_chunk(chunk->type)) {
      auto bytes = png.subspan(chunk->start, chunk->size());
      result.png.insert(result.png.end(), bytes.begin(), bytes.end());
    }
  }
  if (image_data == chunks.end()) {
    // No image data in whole chunks: the cut-off rest, for libpng to say what is wrong.
    std::size_t end = chunks.empty() ? signature_size : chunks.back().start + chunks.back().size();
    if (end < png.size()) {
      result.png.insert(result.png.end(), png.begin() + static_cast<std::ptrdiff_t>(end),
                        png.end());
    }
    return result;
  }
  std::size_t need = chunks.empty() ? 0 : needed_by(chunks.front(), largest_side);
  Inflated inflated = inflate_needed(
      png, std::span(chunks).subspan(static_cast<std::size_t>(image_data - chunks.begin())), need);
  result.inflated = inflated.data.size();
  result.error = inflated.error;
  append_png_chunk(result.png, "IDAT", stored(inflated.data));
  append_png_chunk(result.png, "IEND", {});
  return result;
}

}  // namespace cursor
