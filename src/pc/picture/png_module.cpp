// The PNG writer module's one entry: write_png behind the table of png_module.h.
#include "pc/picture/png_module.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "pc/picture/png_file.h"

namespace pc::picture::png_module {
namespace {

// An exception derived from std::exception, such as a failed allocation for the pixel copy, ends
// here as text in error and a false result.
bool write(const std::uint32_t* pixels, int width_px, int height_px, std::FILE* stream, char* error,
           std::size_t error_capacity) {
  std::string reason;
  try {
    Picture picture;
    picture.width_px = width_px;
    picture.height_px = height_px;
    // The sides are checked before the casts, as a negative one would become a huge std::size_t. A
    // picture without pixels still goes to write_png.
    if (width_px > 0 && height_px > 0) {
      picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(width_px) *
                                                 static_cast<std::size_t>(height_px));
    }
    reason = write_png(picture, stream);
  } catch (const std::exception& failure) {
    reason = std::string("cannot write the picture: ") + failure.what();
  }
  // A capacity of 0 leaves error untouched and keeps error_capacity - 1 from wrapping. A long
  // reason is cut: a capacity of 8 keeps 7 characters and the closing 0.
  if (!reason.empty() && error_capacity > 0) {
    const std::size_t length = std::min(reason.size(), error_capacity - 1);
    std::memcpy(error, reason.data(), length);
    error[length] = '\0';
  }
  return reason.empty();
}

const Table table{
    .header = {.interface_version = interface_version, .project_version = QV_VERSION},
    .write = write,
};

}  // namespace
}  // namespace pc::picture::png_module

extern "C" const pc::modules::Header* qv_png_module() {
  return &pc::picture::png_module::table.header;
}
