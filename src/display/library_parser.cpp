// Reads the text form of a form library (see docs/display-manager.md for the format).
#include <algorithm>

#include "display/command_text.h"
#include "display/cp437_text.h"
#include "display/form_library.h"
#include "display/library_tokens.h"

namespace display {

std::shared_ptr<const FormSpec> FormLibrary::find(const std::string& name) const {
  const auto found = forms.find(upper_text(trim(name)));
  return found == forms.end() ? nullptr : found->second;
}

namespace {

constexpr int max_form_rows = 30;
constexpr int max_form_columns = 80;

class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(split(text, '\n')) {
    if (lines_.size() > 1 && lines_.back().empty()) {
      lines_.pop_back();  // the line end of the last line opens no line of its own
    }
  }

  LibraryParse run() {
    auto library = std::make_shared<FormLibrary>();
    while (next_line()) {
      const std::vector<std::string> words = words_of(line_);
      if (words.empty() || words[0].starts_with('#')) {
        continue;
      }
      if (keyword(words[0]) != "FORM" || words.size() != 2) {
        return failed("expected \"FORM name\", found \"" + std::string(trim(line_)) + "\"");
      }
      auto form = read_form(upper_text(words[1]));
      if (!form) {
        return failed(error_);
      }
      if (library->forms.contains(form->name)) {
        return failed("form " + form->name + " is defined twice");
      }
      library->forms[form->name] = std::move(form);
    }
    if (library->forms.empty()) {
      return failed("the library holds no form");
    }
    return LibraryParse{library, {}};
  }

 private:
  bool next_line() {
    if (at_ >= lines_.size()) {
      return false;
    }
    line_ = lines_[at_++];
    if (!line_.empty() && line_.back() == '\r') {
      line_.remove_suffix(1);
    }
    return true;
  }
  LibraryParse failed(const std::string& message) const {
    return LibraryParse{nullptr, "line " + std::to_string(at_) + ": " + message};
  }
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  std::shared_ptr<FormSpec> read_form(std::string name);
  bool read_directive(FormSpec& form, const std::vector<std::string>& words);
  bool read_picture(FormSpec& form);
  bool read_field(FormSpec& form, const std::vector<std::string>& words);
  bool read_field_option(FieldSpec& field, const std::vector<std::string>& words, std::size_t& at);
  bool check_form(FormSpec& form);
  bool check_field(const FormSpec& form, FieldSpec& field);

  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
  std::string_view line_;
  std::string error_;
  bool keys_given_ = false;
};

std::shared_ptr<FormSpec> Parser::read_form(std::string name) {
  auto form = std::make_shared<FormSpec>();
  form->name = std::move(name);
  std::string unused;
  form->default_keys = *ExitMap::parse("ESC=A,RET=A", unused);
  keys_given_ = false;
  while (next_line()) {
    const std::vector<std::string> words = words_of(line_);
    if (words.empty() || words[0].starts_with('#')) {
      continue;
    }
    if (keyword(words[0]) == "END") {
      if (words.size() != 2 || keyword(words[1]) != "FORM") {
        fail("expected \"END FORM\"");
        return nullptr;
      }
      return check_form(*form) ? form : nullptr;
    }
    if (!read_directive(*form, words)) {
      return nullptr;
    }
  }
  fail("form " + form->name + " has no \"END FORM\"");
  return nullptr;
}

bool Parser::read_directive(FormSpec& form, const std::vector<std::string>& words) {
  const std::string word = keyword(words[0]);
  if (word == "PICTURE" && words.size() == 1) {
    return read_picture(form);
  }
  if (word == "FIELD") {
    return read_field(form, words);
  }
  if (word == "KEYS" && words.size() == 2) {
    std::string why;
    std::optional<ExitMap> keys = ExitMap::parse(words[1], why);
    if (!keys) {
      return fail("KEYS: " + why);
    }
    form.default_keys = std::move(*keys);
    return true;
  }
  if (word == "PLACE" && words.size() == 3) {
    const std::optional<int> row = parse_integer(words[1]);
    const std::optional<int> column = parse_integer(words[2]);
    if (!row || !column || *row < 1 || *column < 1) {
      return fail("PLACE needs a row and a column from 1");
    }
    form.place = std::pair{*row, *column};
    return true;
  }
  return fail("unknown line in form " + form.name + ": \"" + std::string(trim(line_)) + "\"");
}

bool Parser::read_picture(FormSpec& form) {
  if (!form.picture.empty()) {
    return fail("form " + form.name + " has a second PICTURE");
  }
  while (next_line()) {
    const std::string_view content = trim(line_);
    if (upper_text(content) == "END PICTURE") {
      return true;
    }
    if (content.empty() || content.front() != '|') {
      return fail("a picture row starts with \"|\" (or the picture lacks \"END PICTURE\")");
    }
    const std::size_t bar = line_.find('|');
    std::optional<std::string> row = library_text_to_cp437(line_.substr(bar + 1));
    if (!row) {
      return fail("a character of this picture row has no code page 437 equivalent");
    }
    if (row->find('\t') != std::string::npos) {
      return fail("a picture row holds a tab; use blanks");
    }
    form.picture.push_back(std::move(*row));
  }
  return fail("the picture of form " + form.name + " has no \"END PICTURE\"");
}

bool Parser::read_field(FormSpec& form, const std::vector<std::string>& words) {
  if (words.size() < 6) {
    return fail("expected \"FIELD name kind row column width [options]\"");
  }
  FieldSpec field;
  field.name = upper_text(words[1]);
  const std::optional<FieldKind> kind = kind_of(keyword(words[2]));
  if (!kind) {
    return fail("unknown field kind \"" + words[2] + "\" (TEXT, NUMBER, GRID, LIST, SPOT, SHOW)");
  }
  field.kind = *kind;
  const std::optional<int> row = parse_integer(words[3]);
  const std::optional<int> column = parse_integer(words[4]);
  const std::optional<int> width = parse_integer(words[5]);
  if (!row || !column || !width || *row < 1 || *column < 1 || *width < 1) {
    return fail("field " + field.name + ": row, column and width are numbers from 1");
  }
  field.row = *row;
  field.column = *column;
  field.width = *width;
  for (std::size_t at = 6; at < words.size(); ++at) {
    if (!read_field_option(field, words, at)) {
      return false;
    }
  }
  if (std::ranges::any_of(form.fields, [&](const FieldSpec& f) { return f.name == field.name; })) {
    return fail("field " + field.name + " is defined twice in form " + form.name);
  }
  form.fields.push_back(std::move(field));
  return true;
}

bool Parser::read_field_option(FieldSpec& field, const std::vector<std::string>& words,
                               std::size_t& at) {
  const std::string option = keyword(words[at]);
  const auto argument = [&](std::size_t offset) -> const std::string* {
    return at + offset < words.size() ? &words[at + offset] : nullptr;
  };
  if (option == "ATTENTION" || option == "UPPER" || option == "REQUIRED") {
    (option == "ATTENTION" ? field.attention
                           : (option == "UPPER" ? field.upper_case : field.required)) = true;
    return true;
  }
  if (option == "GRAPHICS") {
    field.graphics_only = true;
    return true;
  }
  if ((option == "NAMES" || option == "OVER" || option == "CHECK") && argument(1) != nullptr) {
    std::string& target = option == "NAMES" ? field.occurrence_prefix
                                            : (option == "OVER" ? field.over : field.check_message);
    target = option == "CHECK" ? *argument(1) : upper_text(*argument(1));
    ++at;
    return true;
  }
  if (option == "COUNT" && argument(1) != nullptr) {
    const std::optional<int> count = parse_integer(*argument(1));
    if (!count || *count < 1 || *count > max_form_rows) {
      return fail("field " + field.name + ": COUNT is a number from 1 to 30");
    }
    field.count = *count;
    ++at;
    return true;
  }
  if (option == "RANGE" && argument(2) != nullptr) {
    const std::optional<int> low = parse_integer(*argument(1));
    const std::optional<int> high = parse_integer(*argument(2));
    if (!low || !high || *low > *high) {
      return fail("field " + field.name + ": RANGE needs two numbers, the lower first");
    }
    field.range = std::pair{*low, *high};
    at += 2;
    return true;
  }
  return fail("field " + field.name + ": unknown or incomplete option \"" + words[at] + "\"");
}

bool Parser::check_form(FormSpec& form) {
  if (form.picture.empty()) {
    return fail("form " + form.name + " has no PICTURE");
  }
  for (const std::string& row : form.picture) {
    form.width = std::max(form.width, static_cast<int>(row.size()));
  }
  form.height = static_cast<int>(form.picture.size());
  if (form.width > max_form_columns || form.height > max_form_rows) {
    return fail("form " + form.name + " is larger than 80 columns by 30 rows");
  }
  for (std::string& row : form.picture) {
    row.resize(static_cast<std::size_t>(form.width), ' ');
  }
  for (FieldSpec& field : form.fields) {
    if (!check_field(form, field)) {
      return false;
    }
  }
  return check_overlaps(form, error_);
}

bool Parser::check_field(const FormSpec& form, FieldSpec& field) {
  const std::string where = "field " + field.name + " of form " + form.name;
  if (field.row + field.count - 1 > form.height || field.column + field.width - 1 > form.width) {
    return fail(where + " lies outside the picture");
  }
  if ((field.kind == FieldKind::grid) && field.width < 2) {
    return fail(where + ": a GRID row needs its frame character and at least one cell");
  }
  if (field.kind == FieldKind::spot) {
    const auto over = std::ranges::find(form.fields, field.over, &FieldSpec::name);
    if (field.over.empty() || over == form.fields.end()) {
      return fail(where + ": a SPOT field needs OVER and the name of a field of the form");
    }
    if (over->count != field.count || over->row != field.row || over->width < 2) {
      return fail(where + ": the OVER field must have the same rows and at least one cell");
    }
  } else if (!field.over.empty()) {
    return fail(where + ": only a SPOT field points OVER another field");
  }
  for (int n = 0; n < field.count; ++n) {
    const std::string& row =
        form.picture.at(static_cast<std::size_t>(field.row - 1) + static_cast<std::size_t>(n));
    const std::string_view under(row.data() + field.column - 1,
                                 static_cast<std::size_t>(field.width));
    field.initial.emplace_back(trim_right(under));
  }
  return true;
}

}  // namespace

LibraryParse parse_library(std::string_view text) {
  return Parser(text).run();
}

}  // namespace display
