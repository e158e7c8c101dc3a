#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/picture/picture.h"

namespace host {

// The picture as an 8-bit RGB PNG, written by the PNG writer's module (pc/picture/png_module.h),
// which is loaded at the first picture. Each returns an empty string, or a message saying what
// failed; a file is made whole beside the old one and then takes its place, so a failure leaves
// the old file as it was.
[[nodiscard]] std::string write_png_by_module(const pc::picture::Picture& picture,
                                              std::FILE* stream);
[[nodiscard]] std::string write_png_file_by_module(const pc::picture::Picture& picture,
                                                   const std::filesystem::path& file);

}  // namespace host
