// The form-library parser on any text. A library it accepts keeps the rules its forms are
// drawn by: at most 80 x 30, every picture row as wide as the form, every field's cells inside
// the picture and no cell shared by two fields.
#include <cstdint>
#include <set>
#include <span>
#include <utility>

#include "display/form_library.h"
#include "support/fuzz_input.h"

namespace {

constexpr long long max_width = 80;
constexpr long long max_height = 30;

void check_field(const display::FormLayout& form, const display::FieldLayout& field,
                 std::set<std::pair<long long, long long>>& taken) {
  // Sums in 64 bits: the library's numbers may be anything a line can spell.
  const long long last_row = static_cast<long long>(field.row) + field.count - 1;
  const long long last_column = static_cast<long long>(field.column) + field.width - 1;
  if (field.row < 1 || field.column < 1 || field.width < 1 || field.count < 1 ||
      last_row > form.height || last_column > form.width) {
    fuzzing::broken_rule("an accepted field lies outside its picture: " + field.name);
  }
  for (long long row = field.row; row <= last_row; ++row) {
    for (long long column = field.column; column <= last_column; ++column) {
      if (!taken.emplace(row, column).second) {
        fuzzing::broken_rule("two accepted fields share a cell: " + field.name);
      }
    }
  }
}

void check_form(const display::FormLayout& form) {
  if (form.width < 0 || form.width > max_width || form.height < 0 || form.height > max_height) {
    fuzzing::broken_rule("an accepted form is larger than the screen: " + form.name);
  }
  for (const std::string& row : form.picture) {
    if (static_cast<long long>(row.size()) != form.width) {
      fuzzing::broken_rule("a picture row is not as wide as its form: " + form.name);
    }
  }
  std::set<std::pair<long long, long long>> taken;
  for (const display::FieldLayout& field : form.fields) {
    check_field(form, field, taken);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const text::Parsed<std::shared_ptr<const display::FormLibrary>> parse =
      display::parse_library(fuzzing::as_text(std::span(data, size)));
  if (!parse.ok()) {
    return 0;
  }
  if (parse.value == nullptr) {
    fuzzing::broken_rule("a library read without its forms");
    return 0;
  }
  for (const auto& [name, form] : parse.value->forms) {
    check_form(*form);
  }
  return 0;
}
