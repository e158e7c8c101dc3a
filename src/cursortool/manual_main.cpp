// Writes the lists made from the program's tables, the formats and the cursor names, into
// qvcursor's manual page:
//   qvcursor_manual man/qvcursor.1   (the build's target qvcursor_manual runs it)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cursortool/cursor_names.h"
#include "cursortool/usage.h"

namespace {

// The lines between `begin` and `end` replaced by `text`; false when the page lacks them.
bool replace_between(std::string& page, std::string_view begin_line, std::string_view end,
                     const std::string& text) {
  const std::string begin = std::string(begin_line) + "\n";
  std::size_t from = page.find(begin);
  std::size_t to = page.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) {
    std::cerr << "qvcursor_manual: no lines '" << begin_line << "' and '" << end << "'\n";
    return false;
  }
  from += begin.size();
  page.replace(from, to - from, text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvcursor_manual MANUAL_PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!replace_between(page, cursortool::manual_formats_begin, cursortool::manual_formats_end,
                       cursortool::manual_formats()) ||
      !replace_between(page, cursortool::manual_names_begin, cursortool::manual_names_end,
                       cursortool::manual_cursor_names())) {
    return 1;
  }
  std::ofstream out(argv[1]);
  out << page;
  return out ? 0 : 1;
}
