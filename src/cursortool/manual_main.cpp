// Writes the lists made from the program's tables, the formats, the options and the cursor
// names, into qvcursor's manual page:
//   qvcursor_manual man/qvcursor.1   (the build's target qvcursor_manual_page runs it)
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "cursortool/manual_lists.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvcursor_manual MANUAL_PAGE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const cursortool::ManualList& list : cursortool::manual_lists()) {
    const std::optional<cursortool::ListSpan> span = cursortool::list_span(page, list);
    if (!span) {
      std::cerr << "qvcursor_manual: no lines '" << list.begin << "' and '" << list.end << "'\n";
      return 1;
    }
    page.replace(span->from, span->to - span->from, list.text);
  }
  std::ofstream out(argv[1]);
  out << page;
  return out ? 0 : 1;
}
