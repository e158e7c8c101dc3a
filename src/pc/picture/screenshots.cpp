#include "pc/picture/screenshots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "text/escape_control.h"

namespace pc::picture {
namespace {

std::string shot_name(int number) {
  std::string name = "QVSHOT";
  name += static_cast<char>('0' + number / 10);
  name += static_cast<char>('0' + number % 10);
  return name + ".PNG";
}

// A path as the terminal's title or the window's caption shows it: nothing in it acts there.
std::string shown(const std::filesystem::path& path) {
  return text::escape_control(path.string());
}

}  // namespace

ScreenshotFolder::ScreenshotFolder(std::filesystem::path folder, PngWriter writer)
    : folder_(std::move(folder)), writer_(writer) {}

std::string ScreenshotFolder::save(const Picture& picture) {
  for (; next_number_ <= most_shots; ++next_number_) {
    const std::string name = shot_name(next_number_);
    const std::filesystem::path file = folder_ / name;
    // O_EXCL: a file that appeared meanwhile is never written over.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0 && errno == EEXIST) {
      continue;
    }
    if (descriptor < 0) {
      return "cannot write the screenshot '" + shown(file) + "': " + std::strerror(errno);
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
      ::close(descriptor);
      return "cannot write the screenshot '" + shown(file) + "': " + std::strerror(errno);
    }
    std::string error = writer_(picture, stream);
    if (std::fclose(stream) != 0 && error.empty()) {
      error = std::string("cannot write the screenshot: ") + std::strerror(errno);
    }
    ++next_number_;
    if (!error.empty()) {
      std::filesystem::remove(file);
      return error + " ('" + shown(file) + "')";
    }
    return "screenshot saved as " + shown(file);
  }
  return "no screenshot taken: QVSHOT01.PNG to QVSHOT99.PNG are all taken in '" + shown(folder_) +
         "'";
}

}  // namespace pc::picture
