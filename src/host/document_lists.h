#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A list in a document that a table makes: it stands between the line `begin` and the line
// `end` of `file` (a path under the source folder).
struct DocumentList {
  std::string_view file;
  std::string_view begin;
  std::string_view end;
  std::string text;
};

// Every such list: the display manager's commands in docs/display-manager.md and man/qvtest.1,
// the machine's options in man/qvmouse.1 and man/qvtest.1. The generator writes them and the
// tests check them, from this one list.
std::vector<DocumentList> document_lists();

// Where the list's text stands in a page: from the end of its `begin` line up to its `end` line;
// none when either line is missing or they stand the wrong way round.
struct TextSpan {
  std::size_t from = 0;
  std::size_t to = 0;
};
std::optional<TextSpan> list_span(std::string_view page, const DocumentList& list);

}  // namespace host
