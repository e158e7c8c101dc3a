// The FIELD lines of a library and the checks of a field against its form.
#include "display/library_fields.h"

#include <algorithm>
#include <tuple>

#include "display/command_text.h"
#include "display/library_tokens.h"
#include "text/trim.h"

namespace display {

namespace {

constexpr NumberBound width_bound{"width", 1, max_form_columns};
constexpr NumberBound count_bound{"COUNT", 1, max_form_rows};
// A number field holds what the programs read as a 16-bit number.
constexpr NumberBound range_low_bound{"RANGE low", -32768, 32767};
constexpr NumberBound range_high_bound{"RANGE high", -32768, 32767};

struct OptionReading {
  FieldLayout& field;
  std::span<const std::string> arguments;
  LibraryEncoding encoding;
  std::string owner() const { return "field " + field.name; }
};

// Each reader returns its message, empty when the option reads.
struct FieldOption {
  std::string_view name;
  std::size_t arguments = 0;
  std::string (*read)(const OptionReading& reading) = nullptr;
};

std::string read_check_message(const OptionReading& r) {
  std::optional<std::string> text = library_text_to_cp437(r.arguments[0], r.encoding);
  if (!text) {
    return r.owner() + ": a character of the CHECK message has no code page 437 equivalent";
  }
  r.field.check_message = std::move(*text);
  return {};
}

std::string read_count(const OptionReading& r) {
  text::Parsed<int> count = bounded_number(r.arguments[0], count_bound, r.owner());
  r.field.count = count.ok() ? count.value : 1;
  return std::move(count.error);
}

std::string read_range(const OptionReading& r) {
  text::Parsed<int> low = bounded_number(r.arguments[0], range_low_bound, r.owner());
  if (!low.ok()) {
    return std::move(low.error);
  }
  text::Parsed<int> high = bounded_number(r.arguments[1], range_high_bound, r.owner());
  if (!high.ok()) {
    return std::move(high.error);
  }
  if (low.value > high.value) {
    return r.owner() + ": RANGE needs two numbers, the lower first";
  }
  r.field.range = std::pair{low.value, high.value};
  return {};
}

// A flag of the field, set by an option without arguments.
template <bool FieldLayout::*flag>
std::string set_flag(const OptionReading& r) {
  r.field.*flag = true;
  return {};
}

// The name of another field or of the occurrences, in upper case.
template <std::string FieldLayout::*name>
std::string set_name(const OptionReading& r) {
  r.field.*name = upper_text(r.arguments[0]);
  return {};
}

// The options a FIELD line may carry after its width, each with the number of words it takes.
constexpr FieldOption field_options[] = {
    {"ATTENTION", 0, set_flag<&FieldLayout::attention>},
    {"UPPER", 0, set_flag<&FieldLayout::upper_case>},
    {"REQUIRED", 0, set_flag<&FieldLayout::required>},
    {"GRAPHICS", 0, set_flag<&FieldLayout::graphics_only>},
    {"NAMES", 1, set_name<&FieldLayout::occurrence_prefix>},
    {"OVER", 1, set_name<&FieldLayout::over>},
    {"CHECK", 1, read_check_message},
    {"COUNT", 1, read_count},
    {"RANGE", 2, read_range},
};

// Reads the option at `at` and steps past its arguments; returns its message, empty when it
// reads.
std::string read_option(FieldLayout& field, std::span<const std::string> words, std::size_t& at,
                        LibraryEncoding encoding) {
  const std::string name = keyword(words[at]);
  const auto* option = std::find_if(std::begin(field_options), std::end(field_options),
                                    [&](const FieldOption& o) { return o.name == name; });
  if (option == std::end(field_options) || words.size() - at - 1 < option->arguments) {
    return "field " + field.name + ": unknown or incomplete option \"" + words[at] + "\"";
  }
  const OptionReading reading{field, words.subspan(at + 1, option->arguments), encoding};
  at += option->arguments;
  return option->read(reading);
}

}  // namespace

text::Parsed<int> bounded_number(std::string_view word, const NumberBound& bound,
                                 std::string_view owner) {
  const std::optional<int> number = parse_integer(word);
  if (!number || *number < bound.low || *number > bound.high) {
    return text::Failure{std::string(owner) + ": " + std::string(bound.what) +
                         " is a number from " + std::to_string(bound.low) + " to " +
                         std::to_string(bound.high)};
  }
  return *number;
}

text::Parsed<FieldLayout> parse_field(std::span<const std::string> words,
                                      LibraryEncoding encoding) {
  if (words.size() < 6) {
    return text::Failure{"expected \"FIELD name kind row column width [options]\""};
  }
  FieldLayout field;
  field.name = upper_text(words[1]);
  const std::optional<FieldKind> kind = kind_of(keyword(words[2]));
  if (!kind) {
    return text::Failure{"unknown field kind \"" + words[2] +
                         "\" (TEXT, NUMBER, GRID, LIST, SPOT, SHOW)"};
  }
  field.kind = *kind;
  const std::string owner = "field " + field.name;
  for (auto [word, bound, place] : {std::tuple{3, row_bound, &FieldLayout::row},
                                    std::tuple{4, column_bound, &FieldLayout::column},
                                    std::tuple{5, width_bound, &FieldLayout::width}}) {
    text::Parsed<int> number = bounded_number(words[word], bound, owner);
    if (!number.ok()) {
      return text::Failure{std::move(number.error)};
    }
    field.*place = number.value;
  }
  for (std::size_t at = 6; at < words.size(); ++at) {
    if (std::string error = read_option(field, words, at, encoding); !error.empty()) {
      return text::Failure{std::move(error)};
    }
  }
  return field;
}

std::string check_field(const FormLayout& form, FieldLayout& field) {
  const std::string where = "field " + field.name + " of form " + form.name;
  const auto fail = [&](const std::string& why) { return where + why; };
  if (field.row + field.count - 1 > form.height || field.column + field.width - 1 > form.width) {
    return fail(" lies outside the picture");
  }
  if ((field.kind == FieldKind::grid) && field.width < 2) {
    return fail(": a GRID row needs its frame character and at least one cell");
  }
  if (field.kind == FieldKind::spot) {
    const auto over = std::find_if(form.fields.begin(), form.fields.end(),
                                   [&](const FieldLayout& f) { return f.name == field.over; });
    if (field.over.empty() || over == form.fields.end()) {
      return fail(": a SPOT field needs OVER and the name of a field of the form");
    }
    if (over->count != field.count || over->row != field.row || over->width < 2) {
      return fail(": the OVER field must have the same rows and at least one cell");
    }
  } else if (!field.over.empty()) {
    return fail(": only a SPOT field points OVER another field");
  }
  for (int n = 0; n < field.count; ++n) {
    const std::string& row =
        form.picture.at(static_cast<std::size_t>(field.row - 1) + static_cast<std::size_t>(n));
    const std::string_view under(row.data() + field.column - 1,
                                 static_cast<std::size_t>(field.width));
    field.initial.emplace_back(text::trim_end(under));
  }
  return {};
}

}  // namespace display
