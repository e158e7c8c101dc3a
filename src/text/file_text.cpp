/*
 * Reads the start of a file into a string, piece by piece, until the limit is reached or a read
 * comes up short.
 */
#include "text/file_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace text {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> read_file_start(const std::filesystem::path& file,
                                           std::size_t max_bytes) {
  const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    return std::nullopt;
  }
  // In small pieces, so that memory grows with the file and not with the limit.
  std::string content;
  std::array<char, std::size_t{16} * 1024> piece{};
  while (content.size() < max_bytes) {
    // The last piece is cut to fit: with a limit of 20000 the reads ask for 16384 and then 3616
    // bytes.
    const std::size_t wanted = std::min(piece.size(), max_bytes - content.size());
    const std::size_t got = std::fread(piece.data(), 1, wanted, in.get());
    content.append(piece.data(), got);
    if (got < wanted) {
      break;
    }
  }
  // A short read means the end or an error; ferror tells them apart.
  if (std::ferror(in.get()) != 0) {
    return std::nullopt;
  }
  return content;
}

}  // namespace text
