#include "display/command_text.h"

#include <algorithm>
#include <limits>

#include "text/trim.h"
#include "text/whole_number.h"

namespace display {

std::string upper_text(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper);
  return out;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> parse_integer(std::string_view text) {
  text = text::trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  return text::whole_number(text);
}

int leading_integer(std::string_view text) {
  text = text::trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      break;
    }
    value = std::min<long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(negative ? -value : value);
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

std::string command_of(std::span<const std::uint8_t> request) {
  const auto end = std::find(request.begin(), request.end(), std::uint8_t{1});
  return {request.begin(), end};
}

}  // namespace display
