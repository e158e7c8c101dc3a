#pragma once

#include <string>
#include <utility>

namespace text {

// Why a parser read nothing: `return text::Failure{"..."};`.
struct Failure {
  std::string error;
};

// What a parser made of its input: the value, or why there is none. Parsers return one of
// these instead of throwing or filling an out-parameter; `error` is empty exactly when `value`
// holds what was read (a failure leaves `value` as it is made by default).
template <typename T>
struct [[nodiscard]] Parsed {
  Parsed(T read) : value(std::move(read)) {}
  Parsed(Failure failure) : error(std::move(failure.error)) {}

  T value{};
  std::string error;

  bool ok() const { return error.empty(); }
};

}  // namespace text
