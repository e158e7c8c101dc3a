#include "host/line_reader.h"

namespace host {

BoundedLine read_bounded_line(const NextByte& next_byte, std::size_t length_max) {
  BoundedLine line;
  std::size_t length = 0;  // of the line as read, carriage returns included
  bool any = false;
  for (int c = next_byte(); c >= 0; c = next_byte()) {
    any = true;
    if (c == '\n') {
      break;
    }
    ++length;
    if (length > length_max + 1) {
      line.too_long = true;  // one byte more is held: it may be the carriage return
      line.text.clear();
      continue;
    }
    if (!line.too_long) {
      line.text += static_cast<char>(c);
    }
  }
  line.ended = !any;
  if (!line.too_long && !line.text.empty() && line.text.back() == '\r') {
    line.text.pop_back();
  }
  if (line.text.size() > length_max) {
    line.too_long = true;
    line.text.clear();
  }
  return line;
}

}  // namespace host
