// PNG in the browser build, which has no libpng: every PNG, alone or inside a Windows cursor
// or icon, is refused with the reason, and none is written.
#include "cursor/formats.h"
#include "cursor/picture.h"

namespace cursor {
namespace {

constexpr const char* no_png = "PNG is not read or written in the browser (it has no libpng)";

}  // namespace

PictureReading picture_of_png(std::span<const std::uint8_t> /*png*/, const ReadOptions& /*options*/,
                              const PictureRule& /*rule*/) {
  PictureReading reading;
  reading.error = no_png;
  return reading;
}

Reading read_png(std::span<const std::uint8_t> /*bytes*/, const ReadOptions& /*options*/) {
  Reading reading;
  reading.error = no_png;
  return reading;
}

Writing write_png(const Shape& /*shape*/, int /*scale*/) {
  Writing writing;
  writing.error = no_png;
  return writing;
}

}  // namespace cursor
