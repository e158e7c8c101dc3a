#include "cursor/text_scan.h"

#include <algorithm>

namespace cursor {
namespace {

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',' ||
         c == '{' || c == '}' || c == '[' || c == ']' || c == '(' || c == ')' || c == '=';
}

std::optional<std::int64_t> digits_of(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > 10) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0 || digit >= base) {
      return std::nullopt;
    }
    value = value * base + digit;
  }
  if (value > 0xFFFFFFFFLL) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string_view as_text(std::span<const std::uint8_t> bytes) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes read as characters
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool looks_like_text(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
    return (byte >= 0x20 && byte != 0x7F) || byte == '\t' || byte == '\n' || byte == '\r' ||
           byte == '\f' || byte == '\v';
  });
}

bool looks_like_utf8_text(std::span<const std::uint8_t> bytes) {
  if (!looks_like_text(bytes)) {
    return false;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    std::uint8_t lead = bytes[at];
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || at + length > bytes.size()) {
      return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
      if ((bytes[at + i] & 0xC0U) != 0x80U) {
        return false;
      }
    }
    at += length;
  }
  return true;
}

std::string without_c_comments(std::string_view text) {
  std::string out(text);
  std::size_t at = 0;
  while (at + 1 < out.size()) {
    if (out[at] == '/' && out[at + 1] == '*') {
      std::size_t end = out.find("*/", at + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      std::replace_if(
          out.begin() + static_cast<std::ptrdiff_t>(at),
          out.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return c != '\n'; }, ' ');
      at = end;
    } else if (out[at] == '/' && out[at + 1] == '/') {
      while (at < out.size() && out[at] != '\n') {
        out[at++] = ' ';
      }
    } else {
      ++at;
    }
  }
  return out;
}

std::string without_semicolon_comments(std::string_view text) {
  std::string out(text);
  bool in_comment = false;
  for (char& c : out) {
    if (c == '\n') {
      in_comment = false;
    } else if (c == ';') {
      in_comment = true;
    }
    if (in_comment) {
      c = ' ';
    }
  }
  return out;
}

std::vector<std::string_view> tokens_of(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && is_separator(text[at])) {
      ++at;
    }
    std::size_t start = at;
    while (at < text.size() && !is_separator(text[at])) {
      ++at;
    }
    if (at > start) {
      tokens.push_back(text.substr(start, at - start));
    }
  }
  return tokens;
}

std::optional<std::int64_t> number_of(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  std::optional<std::int64_t> value;
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    value = digits_of(token.substr(2), 16);
  } else if (token.size() > 1 && (token.back() == 'h' || token.back() == 'H')) {
    value = digits_of(token.substr(0, token.size() - 1), 16);
  } else {
    value = digits_of(token, 10);
  }
  if (value && negative) {
    return -*value;
  }
  return value;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string quoted(std::string_view token) {
  constexpr std::size_t longest = 24;
  std::string out = "'";
  for (char c : token.substr(0, longest)) {
    auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  out += token.size() > longest ? "...'" : "'";
  return out;
}

std::string hot_spot_text(const HotSpot& hot_spot) {
  return "column " + std::to_string(hot_spot.x + 1) + ", row " + std::to_string(hot_spot.y + 1) +
         " (x " + std::to_string(hot_spot.x) + ", y " + std::to_string(hot_spot.y) + ")";
}

}  // namespace cursor
