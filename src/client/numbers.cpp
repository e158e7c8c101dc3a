#include "client/numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

namespace client {
namespace {

// from_chars, unlike strtod, does not depend on the host's locale; emscripten's library, which
// lacks it for doubles, has only the "C" locale. False when the number is out of range.
bool read_double(const std::string& number, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(number.data(), number.data() + number.size(), value).ec !=
         std::errc::result_out_of_range;
#else
  errno = 0;
  value = std::strtod(number.c_str(), nullptr);
  return errno != ERANGE;
#endif
}

bool is_leading_space(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
// Characters that a decimal number skips wherever they stand in it.
bool is_inner_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The value of c as a digit of the given base, or -1.
int digit_value(char c, int base) {
  int value = -1;
  if (is_digit(c)) {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < base ? value : -1;
}

// An integer in base 8 or 16 from the start of text, up to the first character that is no digit.
double read_integer(std::string_view text, int base) {
  double value = 0;
  for (char c : text) {
    int digit = digit_value(c, base);
    if (digit < 0) {
      break;
    }
    value = value * base + digit;
  }
  return value;
}

// Reads a decimal number, skipping blanks, tabs, line feeds and carriage returns anywhere in it.
// The digits are gathered into a plain text and converted once, so the value is correctly rounded.
class DecimalReader {
 public:
  explicit DecimalReader(std::string_view text) : text_(text) {}

  double read() {
    bool negative = false;
    if (char c = next(); c == '+' || c == '-') {
      negative = c == '-';
      advance();
    }
    bool digits = take_digits(mantissa_);
    if (next() == '.') {
      mantissa_ += '.';
      advance();
      digits = take_digits(mantissa_) || digits;
    }
    if (!digits) {
      return 0;
    }
    if (char c = next(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      advance();
      read_exponent();
    }
    std::string number = mantissa_ + "e" + std::to_string(exponent_);
    double value = 0;
    if (!read_double(number, value)) {
      value = magnitude() > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
  }

 private:
  // The next character that counts, or 0 at the end.
  char next() {
    while (position_ < text_.size() && is_inner_space(text_[position_])) {
      ++position_;
    }
    return position_ < text_.size() ? text_[position_] : '\0';
  }
  void advance() { ++position_; }

  // Where the first significant digit stands, as a power of ten; tells overflow from underflow.
  long magnitude() const {
    std::size_t first = mantissa_.find_first_not_of("0.");
    std::size_t point = std::min(mantissa_.find('.'), mantissa_.size());
    if (first == std::string::npos) {
      return 0;
    }
    long places =
        first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
    return exponent_ + places;
  }

  bool take_digits(std::string& out) {
    bool any = false;
    while (is_digit(next())) {
      out += text_[position_];
      advance();
      any = true;
    }
    return any;
  }

  void read_exponent() {
    bool negative = false;
    if (char c = next(); c == '+' || c == '-') {
      negative = c == '-';
      advance();
    }
    // Far beyond any double; the cap keeps the sum from overflowing.
    constexpr long exponent_cap = 100000;
    long value = 0;
    while (is_digit(next())) {
      value = std::min(value * 10 + (text_[position_] - '0'), exponent_cap);
      advance();
    }
    exponent_ = negative ? -value : value;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::string mantissa_;
  long exponent_ = 0;
};

}  // namespace

double read_number(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_leading_space(text[start])) {
    ++start;
  }
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '&') {
    std::string_view rest = text.substr(1);
    if (!rest.empty() && (rest[0] == 'H' || rest[0] == 'h')) {
      return read_integer(rest.substr(1), 16);
    }
    if (!rest.empty() && (rest[0] == 'O' || rest[0] == 'o')) {
      return read_integer(rest.substr(1), 8);
    }
    return read_integer(rest, 8);
  }
  return DecimalReader(text).read();
}

std::optional<std::int16_t> round_to_int16(double value) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  // Half to even, whatever rounding mode the host happens to be in.
  double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(rounded, 2.0) != 0) {
    rounded -= std::copysign(1.0, value);
  }
  if (rounded < -32768.0 || rounded > 32767.0) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::string number_text(long value) {
  std::string digits = std::to_string(value);
  return value >= 0 ? " " + digits : digits;
}

int compare_text(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto left = static_cast<unsigned char>(a[i]);
    auto right = static_cast<unsigned char>(b[i]);
    if (left != right) {
      return left < right ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace client
