// The FIELD lines of a library and the checks of a field against its form.
#include "display/library_fields.h"

#include <algorithm>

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
  std::string& error;
  std::string owner() const { return "field " + field.name; }
};

struct FieldOption {
  std::string_view name;
  std::size_t arguments = 0;
  bool (*read)(const OptionReading& reading) = nullptr;
};

bool read_check_message(const OptionReading& r) {
  std::optional<std::string> text = library_text_to_cp437(r.arguments[0], r.encoding);
  if (!text) {
    r.error = r.owner() + ": a character of the CHECK message has no code page 437 equivalent";
    return false;
  }
  r.field.check_message = std::move(*text);
  return true;
}

bool read_count(const OptionReading& r) {
  const std::optional<int> count = bounded_number(r.arguments[0], count_bound, r.owner(), r.error);
  r.field.count = count.value_or(1);
  return count.has_value();
}

bool read_range(const OptionReading& r) {
  const std::optional<int> low =
      bounded_number(r.arguments[0], range_low_bound, r.owner(), r.error);
  const std::optional<int> high =
      low ? bounded_number(r.arguments[1], range_high_bound, r.owner(), r.error) : std::nullopt;
  if (!low || !high) {
    return false;
  }
  if (*low > *high) {
    r.error = r.owner() + ": RANGE needs two numbers, the lower first";
    return false;
  }
  r.field.range = std::pair{*low, *high};
  return true;
}

// The options a FIELD line may carry after its width, each with the number of words it takes.
constexpr FieldOption field_options[] = {
    {"ATTENTION", 0, [](const OptionReading& r) { return r.field.attention = true; }},
    {"UPPER", 0, [](const OptionReading& r) { return r.field.upper_case = true; }},
    {"REQUIRED", 0, [](const OptionReading& r) { return r.field.required = true; }},
    {"GRAPHICS", 0, [](const OptionReading& r) { return r.field.graphics_only = true; }},
    {"NAMES", 1,
     [](const OptionReading& r) {
       r.field.occurrence_prefix = upper_text(r.arguments[0]);
       return true;
     }},
    {"OVER", 1,
     [](const OptionReading& r) {
       r.field.over = upper_text(r.arguments[0]);
       return true;
     }},
    {"CHECK", 1, read_check_message},
    {"COUNT", 1, read_count},
    {"RANGE", 2, read_range},
};

// Reads the option at `at` and steps past its arguments.
bool read_option(FieldLayout& field, std::span<const std::string> words, std::size_t& at,
                 LibraryEncoding encoding, std::string& error) {
  const std::string name = keyword(words[at]);
  const auto* option = std::ranges::find(field_options, name, &FieldOption::name);
  if (option == std::end(field_options) || words.size() - at - 1 < option->arguments) {
    error = "field " + field.name + ": unknown or incomplete option \"" + words[at] + "\"";
    return false;
  }
  const OptionReading reading{field, words.subspan(at + 1, option->arguments), encoding, error};
  at += option->arguments;
  return option->read(reading);
}

}  // namespace

std::optional<int> bounded_number(std::string_view word, const NumberBound& bound,
                                  std::string_view owner, std::string& error) {
  const std::optional<int> number = parse_integer(word);
  if (!number || *number < bound.low || *number > bound.high) {
    error = std::string(owner) + ": " + std::string(bound.what) + " is a number from " +
            std::to_string(bound.low) + " to " + std::to_string(bound.high);
    return std::nullopt;
  }
  return number;
}

std::optional<FieldLayout> parse_field(std::span<const std::string> words, LibraryEncoding encoding,
                                       std::string& error) {
  if (words.size() < 6) {
    error = "expected \"FIELD name kind row column width [options]\"";
    return std::nullopt;
  }
  FieldLayout field;
  field.name = upper_text(words[1]);
  const std::optional<FieldKind> kind = kind_of(keyword(words[2]));
  if (!kind) {
    error = "unknown field kind \"" + words[2] + "\" (TEXT, NUMBER, GRID, LIST, SPOT, SHOW)";
    return std::nullopt;
  }
  field.kind = *kind;
  const std::string owner = "field " + field.name;
  const std::optional<int> row = bounded_number(words[3], row_bound, owner, error);
  const std::optional<int> column =
      row ? bounded_number(words[4], column_bound, owner, error) : std::nullopt;
  const std::optional<int> width =
      column ? bounded_number(words[5], width_bound, owner, error) : std::nullopt;
  if (!width) {
    return std::nullopt;
  }
  field.row = *row;
  field.column = *column;
  field.width = *width;
  for (std::size_t at = 6; at < words.size(); ++at) {
    if (!read_option(field, words, at, encoding, error)) {
      return std::nullopt;
    }
  }
  return field;
}

bool check_field(const FormLayout& form, FieldLayout& field, std::string& error) {
  const std::string where = "field " + field.name + " of form " + form.name;
  const auto fail = [&](const std::string& why) {
    error = where + why;
    return false;
  };
  if (field.row + field.count - 1 > form.height || field.column + field.width - 1 > form.width) {
    return fail(" lies outside the picture");
  }
  if ((field.kind == FieldKind::grid) && field.width < 2) {
    return fail(": a GRID row needs its frame character and at least one cell");
  }
  if (field.kind == FieldKind::spot) {
    const auto over = std::ranges::find(form.fields, field.over, &FieldLayout::name);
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
  return true;
}

}  // namespace display
