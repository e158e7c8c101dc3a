#pragma once

// The PNG writer as a module (module_header.h), so that only a run that writes a PNG (a screen
// dump or a screenshot) loads libpng and zlib. Only plain values cross its table.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "pc/module_header.h"

namespace pc::picture::png_module {

inline constexpr const char* file_name = "png.so";
inline constexpr const char* entry_name = "qv_png_module";
// Raised whenever the table or anything that passes through it changes.
inline constexpr int interface_version = 1;

struct Table {
  modules::Header header;
  // Writes width x height pixels of 0xRRGGBB, row by row, to stream as an 8-bit RGB PNG; false
  // with the reason (0-terminated) in error.
  bool (*write)(const std::uint32_t* pixels, int width_px, int height_px, std::FILE* stream,
                char* error, std::size_t error_capacity) = nullptr;
};

}  // namespace pc::picture::png_module
