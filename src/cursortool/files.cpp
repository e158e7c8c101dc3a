#include "cursortool/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// Far beyond any cursor file (the animated X cursors of desktop themes hold up to 4 MiB); keeps
// a stray large input from being read whole.
constexpr std::size_t largest_input = 16 << 20;

std::string system_error(int number) {
  return std::strerror(number);
}

bool dos_character(char c) {
  static constexpr std::string_view others = "$%'-_@~`!(){}^#&";
  auto byte = static_cast<unsigned char>(c);
  return std::isupper(byte) != 0 || std::isdigit(byte) != 0 ||
         others.find(c) != std::string_view::npos;
}

bool is_device_name(std::string_view name) {
  static constexpr std::array<std::string_view, 12> devices{
      "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  for (std::string_view device : devices) {
    if (name == device) {
      return true;
    }
  }
  return false;
}

}  // namespace

text::Parsed<cursor::Bytes> read_input(const std::string& name, std::istream& standard_input) {
  cursor::Bytes bytes;
  std::istream* in = &standard_input;
  std::ifstream opened;
  if (name != "-") {
    std::error_code error;
    if (fs::is_directory(name, error)) {
      return text::Failure{"a folder, not a file"};
    }
    opened.open(name, std::ios::binary);
    if (!opened) {
      return text::Failure{std::string("cannot read: ") + system_error(errno)};
    }
    in = &opened;
    // Room for the whole file at once: a file near the limit is read in a few milliseconds.
    std::error_code no_size;
    std::uintmax_t size = fs::file_size(name, no_size);
    if (!no_size) {
      bytes.reserve(std::min<std::uintmax_t>(size, largest_input + 1));
    }
  }
  std::vector<char> block(std::size_t{1} << 16U);
  while (in->read(block.data(), static_cast<std::streamsize>(block.size())) || in->gcount() > 0) {
    bytes.insert(bytes.end(), block.begin(), block.begin() + in->gcount());
    if (bytes.size() > largest_input) {
      return text::Failure{"more than 16 MiB: not a cursor file"};
    }
  }
  if (in->bad()) {
    return text::Failure{"cannot read"};
  }
  return bytes;
}

DosName dos_base_name(std::string_view stem) {
  DosName result;
  for (char c : stem) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool keep = dos_character(upper);
    result.name += keep ? upper : '_';
    result.changed = result.changed || !keep;
  }
  if (result.name.size() > 8) {
    result.name.resize(8);
    result.changed = true;
  }
  if (result.name.empty()) {
    result.name = "CURSOR";
    result.changed = true;
  }
  if (is_device_name(result.name)) {
    result.name += "_";
    result.changed = true;
  }
  return result;
}

std::string identifier_of(std::string_view stem) {
  std::string id;
  for (char c : stem) {
    auto byte = static_cast<unsigned char>(c);
    id += std::isalnum(byte) != 0 ? c : '_';
  }
  if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0])) != 0) {
    id = "cursor_" + id;
  }
  return id;
}

std::vector<std::string> frame_files(const std::string& list) {
  std::error_code error;
  if (list.find(',') == std::string::npos || std::filesystem::exists(list, error)) {
    return {list};
  }
  std::vector<std::string> files;
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t comma = std::min(list.find(',', from), list.size());
    files.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return files;
}

}  // namespace cursortool
