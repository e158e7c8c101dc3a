// Writes the lists made from the tables into the documents: the display manager's commands into
// docs/display-manager.md and man/qvtest.1, the machine's options into man/qvmouse.1 and
// man/qvtest.1.
//   qv_manual_lists SOURCE-DIR   (the build's target manual_lists runs it)
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "host/document_lists.h"

namespace {

bool write_list(const std::string& folder, const host::DocumentList& list) {
  const std::string path = folder + "/" + std::string(list.file);
  std::ifstream in(path);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<host::TextSpan> span = in ? host::list_span(page, list) : std::nullopt;
  if (!span) {
    std::cerr << path << ": no lines '" << list.begin << "' and '" << list.end << "'\n";
    return false;
  }
  page.replace(span->from, span->to - span->from, list.text);
  std::ofstream out(path);
  out << page;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qv_manual_lists SOURCE-DIR\n";
    return 2;
  }
  bool written = true;
  for (const host::DocumentList& list : host::document_lists()) {
    written = write_list(argv[1], list) && written;
  }
  return written ? 0 : 1;
}
