#include "support/png_builder.h"

#include <zlib.h>

#include <algorithm>

namespace testing_support {
namespace {

void put_word(cursor::Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
  }
}

void append(cursor::Bytes& out, const cursor::Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Deflated with a full flush at the end, the stream's header left out unless asked for.
cursor::Bytes deflated(const cursor::Bytes& data, int flush, bool with_header) {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  cursor::Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
  stream.next_in = const_cast<Bytef*>(data.data());  // NOLINT: zlib's input is not const
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, flush);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return with_header ? out : cursor::Bytes(out.begin() + 2, out.end());
}

}  // namespace

cursor::Bytes png_chunk(std::string_view type, const cursor::Bytes& data, bool good_check_sum) {
  cursor::Bytes out;
  put_word(out, static_cast<std::uint32_t>(data.size()));
  cursor::Bytes body(type.begin(), type.end());
  append(body, data);
  append(out, body);
  uLong crc = crc32(0L, body.data(), static_cast<uInt>(body.size()));
  put_word(out, static_cast<std::uint32_t>(crc) ^ (good_check_sum ? 0U : 1U));
  return out;
}

cursor::Bytes zlib_stream(const cursor::Bytes& data, std::size_t zero_mib) {
  cursor::Bytes stream = deflated(data, Z_FULL_FLUSH, true);
  const cursor::Bytes zeros(std::size_t{1} << 20U, 0);
  const cursor::Bytes zero_piece = deflated(zeros, Z_FULL_FLUSH, false);
  uLong adler = adler32(1L, data.data(), static_cast<uInt>(data.size()));
  const uLong zeros_adler = adler32(1L, zeros.data(), static_cast<uInt>(zeros.size()));
  for (std::size_t i = 0; i < zero_mib; ++i) {
    append(stream, zero_piece);
    adler = adler32_combine(adler, zeros_adler, static_cast<z_off_t>(zeros.size()));
  }
  append(stream, {0x03, 0x00});  // the last block: empty
  put_word(stream, static_cast<std::uint32_t>(adler));
  return stream;
}

cursor::Bytes png_file(const PngHeader& header, const cursor::Bytes& stream,
                       const cursor::Bytes& before, const cursor::Bytes& after,
                       std::size_t idat_size) {
  cursor::Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  cursor::Bytes fields;
  put_word(fields, header.width);
  put_word(fields, header.height);
  fields.insert(fields.end(), {header.bit_depth, header.colour_type, 0, 0, header.interlace});
  append(png, png_chunk("IHDR", fields));
  append(png, before);
  for (std::size_t at = 0; at < stream.size(); at += idat_size) {
    std::size_t end = std::min(stream.size(), at + idat_size);
    append(png,
           png_chunk("IDAT", cursor::Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                           stream.begin() + static_cast<std::ptrdiff_t>(end))));
  }
  append(png, after);
  append(png, png_chunk("IEND", {}));
  return png;
}

cursor::Bytes rgba_rows(const cursor::Shape& shape) {
  cursor::Bytes rows;
  for (int y = 0; y < cursor::side; ++y) {
    rows.push_back(0);
    for (int x = 0; x < cursor::side; ++x) {
      switch (shape.at({x, y})) {
        case cursor::Pixel::screen:
          rows.insert(rows.end(), {0, 0, 0, 0});
          break;
        case cursor::Pixel::black:
          rows.insert(rows.end(), {0, 0, 0, 255});
          break;
        case cursor::Pixel::white:
          rows.insert(rows.end(), {255, 255, 255, 255});
          break;
        case cursor::Pixel::inverted:
          rows.insert(rows.end(), {255, 0, 255, 255});
          break;
      }
    }
  }
  return rows;
}

}  // namespace testing_support
