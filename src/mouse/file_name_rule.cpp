#include "mouse/file_name_rule.h"

#include <array>
#include <string>

namespace qvmouse {
namespace {

constexpr std::size_t name_length_max = 8;
constexpr std::string_view punctuation_allowed = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 12> device_names = {
    "CON", "NUL", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};

bool is_name_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || byte > 127 ||
         punctuation_allowed.find(c) != std::string_view::npos;
}

}  // namespace

bool is_cursor_file_name(std::string_view name) {
  if (name.empty() || name.size() > name_length_max) {
    return false;
  }
  std::string upper;
  for (char c : name) {
    if (!is_name_character(c)) {
      return false;
    }
    upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  for (std::string_view device : device_names) {
    if (upper == device) {
      return false;
    }
  }
  return true;
}

}  // namespace qvmouse
