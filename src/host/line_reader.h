#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace host {

struct BoundedLine {
  std::string text;       // without its line end (and a carriage return before it)
  bool too_long = false;  // longer than the bound: read to its end, text left empty
  bool ended = false;     // the input ended before any byte of a line
};

// The next byte of an input (0 to 255), or -1 at its end.
using NextByte = std::function<int()>;

// Reads one line, holding at most length_max bytes of it whatever the input holds: a longer line
// is read on to its line end (or the input's end) and dropped. A carriage return just before the
// line end is no part of the line.
BoundedLine read_bounded_line(const NextByte& next_byte, std::size_t length_max);

}  // namespace host
