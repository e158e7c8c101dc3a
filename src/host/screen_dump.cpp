#include "host/screen_dump.h"

#include <fstream>

#include "pc/video.h"

namespace host {

std::string write_screen_dump(const pc::Video& video, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& row : video.text_rows()) {
    out << row << '\n';
  }
  out.flush();
  return out ? std::string() : "cannot write the screen dump '" + file.string() + "'";
}

}  // namespace host
