// The pieces and numbers of DOS source text, as C, assembler, Pascal and BASIC write them.
#include <cctype>

#include "cursor/dos_tables.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

bool is_mark_character(char c) {
  return c == ',' || c == ';' || c == ':' || c == '=' || c == '(' || c == ')' || c == '[' ||
         c == ']' || c == '{' || c == '}';
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::optional<std::int64_t> digits_in(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > 32) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : digits) {
    int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                : std::isxdigit(static_cast<unsigned char>(c)) != 0
                    ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                    : -1;
    if (digit < 0 || digit >= base) {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) {
      return std::nullopt;
    }
  }
  return value;
}

bool starts_with_word(std::string_view token, std::string_view prefix) {
  return token.size() > prefix.size() && same_word(token.substr(0, prefix.size()), prefix);
}

// C's unsigned and long suffixes: 0x3FFFu, 65535UL.
std::string_view without_c_suffix(std::string_view token) {
  while (
      token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[0])) != 0 &&
      (token.back() == 'u' || token.back() == 'U' || token.back() == 'l' || token.back() == 'L')) {
    token.remove_suffix(1);
  }
  return token;
}

std::optional<std::int64_t> unsigned_number(std::string_view token) {
  struct Prefix {
    std::string_view text;
    int base;
  };
  for (Prefix prefix : {Prefix{"0x", 16}, Prefix{"$", 16}, Prefix{"&H", 16}, Prefix{"&O", 8},
                        Prefix{"&B", 2}, Prefix{"%", 2}, Prefix{"&", 8}}) {
    if (starts_with_word(token, prefix.text)) {
      return digits_in(token.substr(prefix.text.size()), prefix.base);
    }
  }
  if (token.size() < 2 || std::isdigit(static_cast<unsigned char>(token[0])) == 0) {
    return digits_in(token, 10);
  }
  std::string_view body = token.substr(0, token.size() - 1);
  switch (std::tolower(static_cast<unsigned char>(token.back()))) {
    case 'h':
      return digits_in(body, 16);
    case 'o':
    case 'q':
      return digits_in(body, 8);
    case 'b':
    case 'y':
      if (std::optional<std::int64_t> binary = digits_in(body, 2)) {
        return binary;
      }
      break;
    default:
      break;
  }
  if (starts_with_word(token, "0b")) {
    return digits_in(token.substr(2), 2);
  }
  return digits_in(token, 10);
}

}  // namespace

bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool is_mark(std::string_view piece, char mark) {
  return piece.size() == 1 && piece[0] == mark;
}

std::optional<std::int64_t> source_number(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  std::optional<std::int64_t> value = unsigned_number(without_c_suffix(token));
  if (value && negative) {
    return -*value;
  }
  return value;
}

std::vector<Piece> pieces_of(std::string_view text) {
  std::vector<Piece> pieces;
  int line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    if (is_blank(text[at])) {
      line += text[at++] == '\n' ? 1 : 0;
      continue;
    }
    std::size_t start = at++;
    if (!is_mark_character(text[start])) {
      while (at < text.size() && !is_blank(text[at]) && !is_mark_character(text[at])) {
        ++at;
      }
    }
    pieces.push_back({text.substr(start, at - start), line});
  }
  return pieces;
}

std::vector<NamedNumber> hot_spot_numbers(std::string_view text) {
  // More names than any file gives its cursors are not looked at: each X is paired with each Y.
  constexpr std::size_t most_numbers = 256;
  std::vector<NamedNumber> numbers;
  for (std::string_view line : lines_of(text)) {
    if (numbers.size() >= most_numbers) {
      break;
    }
    std::vector<Piece> pieces = pieces_of(line);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      std::string name;
      for (char c : pieces[i].text) {
        if (c != '_' && c != '.' && c != '%') {
          name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
      }
      if (!name.ends_with("HOTX") && !name.ends_with("HOTY") && !name.ends_with("HOTSPOTX") &&
          !name.ends_with("HOTSPOTY")) {
        continue;
      }
      // Only what names a value may stand between: NAME equ 3, NAME = 3, NAME (3).
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        if (std::optional<std::int64_t> value = source_number(pieces[j].text)) {
          numbers.push_back({std::string(pieces[i].text), *value});
          break;
        }
        std::string_view between = pieces[j].text;
        if (!is_mark(between, '=') && !is_mark(between, '(') && !is_mark(between, ':') &&
            !same_word(between, "equ")) {
          break;
        }
      }
    }
  }
  return numbers;
}

}  // namespace cursor
