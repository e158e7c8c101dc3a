// Writes the list of formats, made from the format table, into qvcursor's manual page:
//   qvcursor_manual man/qvcursor.1   (the build's target qvcursor_manual runs it)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cursortool/usage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvcursor_manual MANUAL_PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string begin = std::string(cursortool::manual_formats_begin) + "\n";
  std::size_t from = page.find(begin);
  std::size_t to = page.find(cursortool::manual_formats_end);
  if (from == std::string::npos || to == std::string::npos || to < from) {
    std::cerr << argv[1] << ": no lines '" << cursortool::manual_formats_begin << "' and '"
              << cursortool::manual_formats_end << "'\n";
    return 1;
  }
  from += begin.size();
  page.replace(from, to - from, cursortool::manual_formats());
  std::ofstream out(argv[1]);
  out << page;
  return out ? 0 : 1;
}
