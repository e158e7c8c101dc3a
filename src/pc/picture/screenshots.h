#pragma once

#include <filesystem>
#include <string>

#include "pc/picture/picture.h"

namespace pc::picture {

// Where the screenshot key puts its pictures: QVSHOT01.PNG, QVSHOT02.PNG, ... in one folder,
// each under the first name not yet taken, never over an existing file.
class ScreenshotFolder {
 public:
  static constexpr int most_shots = 99;

  explicit ScreenshotFolder(std::filesystem::path folder);

  // Writes the picture; the message says which file it went to, or why it did not.
  [[nodiscard]] std::string save(const Picture& picture);

 private:
  std::filesystem::path folder_;
  int next_number_ = 1;
};

}  // namespace pc::picture
