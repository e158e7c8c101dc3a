#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/picture/picture.h"
#include "text/parsed.h"

namespace pc::picture {

// The picture as an 8-bit RGB PNG. Each returns an empty string, or a message saying what
// failed.
[[nodiscard]] std::string write_png(const Picture& picture, const std::filesystem::path& file);
[[nodiscard]] std::string write_png(const Picture& picture, std::FILE* stream);

// A PNG read back as a picture (any colour type, alpha dropped), or a message when the file
// cannot be read or is no PNG.
text::Parsed<Picture> read_png(const std::filesystem::path& file);

}  // namespace pc::picture
