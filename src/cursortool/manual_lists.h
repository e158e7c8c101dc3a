#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cursortool {

// A list in man/qvcursor.1 that a table makes: the lines that stand between the line `begin`
// and the line `end`.
struct ManualList {
  std::string_view begin;
  std::string_view end;
  std::string text;
};

// Every such list: the formats, the transforms, the other options and the cursor names. The
// generator writes them and the test checks them, from this one list;
// `cmake --build --preset default --target qvcursor_manual_page` writes them anew.
std::vector<ManualList> manual_lists();

// Where the list's text stands in the page: from the end of its `begin` line up to its `end`
// line; none when either is missing or they stand the wrong way round.
struct ListSpan {
  std::size_t from = 0;
  std::size_t to = 0;
};
std::optional<ListSpan> list_span(std::string_view page, const ManualList& list);

}  // namespace cursortool
