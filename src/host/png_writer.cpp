#include "host/png_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "host/module_loader.h"
#include "pc/picture/file_replace.h"
#include "pc/picture/png_module.h"
#include "text/escape_control.h"

namespace host {
namespace {

namespace module = pc::picture::png_module;

constexpr std::size_t message_capacity = 512;

}  // namespace

std::string write_png_by_module(const pc::picture::Picture& picture, std::FILE* stream) {
  text::Parsed<const module::Table*> table = load_module_table<module::Table>(
      module::file_name, module::entry_name, module::interface_version);
  if (!table.ok()) {
    return "cannot write the picture: " + table.error;
  }
  char reason[message_capacity] = {};
  if (!table.value->write(picture.pixels.data(), picture.width_px, picture.height_px, stream,
                          reason, sizeof reason)) {
    return reason;
  }
  return {};
}

std::string write_png_file_by_module(const pc::picture::Picture& picture,
                                     const std::filesystem::path& file) {
  if (picture.width_px <= 0 || picture.height_px <= 0) {
    return "cannot write an empty picture to '" + text::escape_control(file.string()) + "'";
  }
  // Made whole in memory first and then put in place, so a failure leaves the old file there.
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&bytes, &size);
  if (stream == nullptr) {
    return "cannot write the picture '" + text::escape_control(file.string()) +
           "': " + std::strerror(errno);
  }
  std::string error = write_png_by_module(picture, stream);
  if (std::fclose(stream) != 0 && error.empty()) {
    error = std::string("cannot write the picture: ") + std::strerror(errno);
  }
  if (error.empty()) {
    error = pc::picture::replace_file(
        file, std::span(reinterpret_cast<const std::uint8_t*>(bytes), size));
    if (!error.empty()) {
      error = "cannot write the picture: " + error;
    }
  }
  std::free(bytes);
  return error.empty() ? error : error + " ('" + text::escape_control(file.string()) + "')";
}

}  // namespace host
