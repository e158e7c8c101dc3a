#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/picture/picture.h"

namespace pc::picture {

// Writes the picture to the stream as a PNG: an empty string, or what failed.
using PngWriter = std::string (*)(const Picture& picture, std::FILE* stream);

// Where the screenshot key puts its pictures: QVSHOT01.PNG, QVSHOT02.PNG, ... in one folder,
// each under the first name not yet taken, never over an existing file; the writer is
// write_png (png_file.h), or the program's own that loads it when needed.
class ScreenshotFolder {
 public:
  static constexpr int most_shots = 99;

  ScreenshotFolder(std::filesystem::path folder, PngWriter writer);

  // Writes the picture; the message says which file it went to, or why it did not.
  [[nodiscard]] std::string save(const Picture& picture);

 private:
  std::filesystem::path folder_;
  PngWriter writer_ = nullptr;
  int next_number_ = 1;
};

}  // namespace pc::picture
