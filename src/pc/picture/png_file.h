#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "pc/picture/picture.h"

namespace pc::picture {

// The picture as an 8-bit RGB PNG. Each returns an empty string, or a message saying what
// failed.
std::string write_png(const Picture& picture, const std::filesystem::path& file);
std::string write_png(const Picture& picture, std::FILE* stream);

// A PNG read back as a picture (any colour type, alpha dropped); empty with a message when the
// file cannot be read or is no PNG.
std::optional<Picture> read_png(const std::filesystem::path& file, std::string& error);

}  // namespace pc::picture
