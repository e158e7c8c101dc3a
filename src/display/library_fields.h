#pragma once

#include <span>
#include <string>
#include <string_view>

#include "display/cp437_text.h"
#include "display/form_library.h"
#include "text/parsed.h"

namespace display {

inline constexpr int max_form_rows = 30;
inline constexpr int max_form_columns = 80;

// The range a number of a library line must lie in, and what the line calls it.
struct NumberBound {
  std::string_view what;  // "row", "COUNT"
  int low = 1;
  int high = 1;
};
inline constexpr NumberBound row_bound{"row", 1, max_form_rows};
inline constexpr NumberBound column_bound{"column", 1, max_form_columns};

// A number of a library line within its bound; otherwise the error says which number of
// `owner` ("field A", "PLACE") is wrong. Every number is bounded where it is read, so nothing the
// form geometry computes from them can overflow.
text::Parsed<int> bounded_number(std::string_view word, const NumberBound& bound,
                                 std::string_view owner);

// "FIELD name kind row column width [options]", as words.
text::Parsed<FieldLayout> parse_field(std::span<const std::string> words, LibraryEncoding encoding);
// A field against the picture and the fields of its form; also takes the field's first text
// from what the picture shows under it. Returns the fault, empty when there is none.
[[nodiscard]] std::string check_field(const FormLayout& form, FieldLayout& field);

}  // namespace display
