#include "cursortool/input.h"

#include "cursortool/files.h"

namespace cursortool {

Input read_cursor_file(const std::string& name, const std::string& mask_name,
                       std::istream& standard_input) {
  Input input;
  input.name = name == "-" ? "standard input" : name;
  FileBytes file = read_input(name, standard_input);
  if (!file.ok()) {
    input.reading.error = file.error;
    return input;
  }
  input.format = cursor::detect_format(file.bytes).value_or(cursor::Format::record);
  if (mask_name.empty()) {
    input.reading = cursor::read_cursor(file.bytes);
    return input;
  }
  if (input.format != cursor::Format::xbm) {
    input.reading.error = "--mask goes with an X bitmap, and this is a " +
                          std::string(cursor::format_title(input.format));
    return input;
  }
  FileBytes mask = read_input(mask_name, standard_input);
  if (!mask.ok()) {
    input.reading.error = "mask " + mask_name + ": " + mask.error;
    return input;
  }
  input.reading = cursor::read_xbm_pair(file.bytes, mask.bytes);
  if (!input.reading.ok() && input.reading.error.starts_with("mask: ")) {
    input.reading.error = "mask " + mask_name + input.reading.error.substr(4);
  }
  return input;
}

}  // namespace cursortool
