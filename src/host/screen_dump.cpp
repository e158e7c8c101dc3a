#include "host/screen_dump.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "host/png_writer.h"
#include "pc/machine.h"
#include "pc/picture/file_replace.h"
#include "pc/picture/screen_picture.h"
#include "text/escape_control.h"

namespace host {
namespace {

bool names_png(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

// Made whole first and put in place as the PNG is, so a failed write leaves the old dump there.
std::string write_text_dump(const pc::Video& video, const std::filesystem::path& file) {
  std::vector<std::uint8_t> text;
  for (const std::string& row : video.text_rows()) {
    text.insert(text.end(), row.begin(), row.end());
    text.push_back('\n');
  }
  const std::string error = pc::picture::replace_file(file, text);
  return error.empty() ? error
                       : "cannot write the screen dump '" + text::escape_control(file.string()) +
                             "': " + error;
}

}  // namespace

pc::picture::Picture screen_picture(const pc::Machine& machine) {
  return pc::picture::compose_screen(machine.video, machine.mouse);
}

std::string write_screen_dump(const pc::Machine& machine, const std::filesystem::path& file) {
  return write_screen_dump(machine.video, machine.mouse, file);
}

std::string write_screen_dump(const pc::Video& video, const pc::Mouse& mouse,
                              const std::filesystem::path& file) {
  if (!names_png(file)) {
    return write_text_dump(video, file);
  }
  const std::string error =
      write_png_file_by_module(pc::picture::compose_screen(video, mouse), file);
  return error.empty() ? error : "cannot write the screen dump: " + error;
}

std::string last_rows_text(const pc::Video& video, std::size_t count) {
  const std::vector<std::string> rows = video.text_rows();
  std::vector<const std::string*> chosen;
  for (auto row = rows.rbegin(); row != rows.rend() && chosen.size() < count; ++row) {
    if (!row->empty()) {
      chosen.push_back(&*row);
    }
  }
  std::string text;
  for (auto row = chosen.rbegin(); row != chosen.rend(); ++row) {
    text += "  |" + **row + "\n";
  }
  return text;
}

}  // namespace host
