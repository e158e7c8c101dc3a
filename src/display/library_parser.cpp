// Reads the text form of a form library (see docs/display-manager.md for the format).
#include <algorithm>

#include "display/command_text.h"
#include "display/cp437_text.h"
#include "display/form_library.h"
#include "display/library_fields.h"
#include "display/library_keys.h"
#include "display/library_tokens.h"
#include "text/trim.h"

namespace display {

std::shared_ptr<const FormLayout> FormLibrary::find(const std::string& name) const {
  const auto found = forms.find(upper_text(text::trim(name)));
  return found == forms.end() ? nullptr : found->second;
}

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text)
      : lines_(library_lines(without_byte_order_mark(text))),
        encoding_(encoding_of(without_byte_order_mark(text))) {}

  text::Parsed<std::shared_ptr<const FormLibrary>> run() {
    auto library = std::make_shared<FormLibrary>();
    while (next_line()) {
      const std::vector<std::string> words = words_of(line_);
      if (words.empty() || words[0].starts_with('#')) {
        continue;
      }
      if (keyword(words[0]) != "FORM" || words.size() != 2) {
        return failed("expected \"FORM name\", found \"" + std::string(text::trim(line_)) + "\"");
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
    return std::shared_ptr<const FormLibrary>(std::move(library));
  }

 private:
  bool next_line() {
    if (at_ >= lines_.size()) {
      return false;
    }
    line_ = lines_[at_++];
    return true;
  }
  text::Failure failed(const std::string& message) const {
    return text::Failure{"line " + std::to_string(at_) + ": " + message};
  }
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  std::shared_ptr<FormLayout> read_form(std::string name);
  bool read_directive(FormLayout& form, const std::vector<std::string>& words);
  bool read_picture(FormLayout& form);
  bool read_help(FormLayout& form);
  bool read_field(FormLayout& form, const std::vector<std::string>& words);
  bool check_form(FormLayout& form);

  std::vector<std::string_view> lines_;
  LibraryEncoding encoding_ = LibraryEncoding::utf8;
  std::size_t at_ = 0;
  std::string_view line_;
  std::string error_;
  bool keys_given_ = false;
};

std::shared_ptr<FormLayout> Parser::read_form(std::string name) {
  auto form = std::make_shared<FormLayout>();
  form->name = std::move(name);
  form->default_keys = starting_keys();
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

bool Parser::read_directive(FormLayout& form, const std::vector<std::string>& words) {
  const std::string word = keyword(words[0]);
  if (word == "PICTURE" && words.size() == 1) {
    return read_picture(form);
  }
  if (word == "FIELD") {
    return read_field(form, words);
  }
  if (word == "KEYS" && words.size() == 2) {
    text::Parsed<ExitMap> keys = ExitMap::parse(words[1]);
    if (!keys.ok()) {
      return fail("KEYS: " + keys.error);
    }
    form.default_keys = std::move(keys.value);
    return true;
  }
  if (word == "ALSO" && words.size() == 2) {
    text::Parsed<std::vector<ExitBinding>> keys = ExitMap::parse_bindings(words[1]);
    if (!keys.ok()) {
      return fail("ALSO: " + keys.error);
    }
    form.extra_keys = std::move(keys.value);
    return true;
  }
  if (word == "SAME" && words.size() == 2) {
    text::Parsed<std::vector<std::pair<std::string, pc::KeyName>>> same = parse_same_keys(words[1]);
    if (!same.ok()) {
      return fail(std::move(same.error));
    }
    form.same_keys = std::move(same.value);
    return true;
  }
  if (word == "HELP") {
    return read_help(form);
  }
  if (word == "PLACE" && words.size() == 3) {
    text::Parsed<int> row = bounded_number(words[1], row_bound, "PLACE");
    if (!row.ok()) {
      return fail(std::move(row.error));
    }
    text::Parsed<int> column = bounded_number(words[2], column_bound, "PLACE");
    if (!column.ok()) {
      return fail(std::move(column.error));
    }
    form.place = std::pair{row.value, column.value};
    return true;
  }
  return fail("unknown line in form " + form.name + ": \"" + std::string(text::trim(line_)) + "\"");
}

bool Parser::read_picture(FormLayout& form) {
  if (!form.picture.empty()) {
    return fail("form " + form.name + " has a second PICTURE");
  }
  while (next_line()) {
    const std::string_view content = text::trim(line_);
    if (upper_text(content) == "END PICTURE") {
      return true;
    }
    if (content.empty() || content.front() != '|') {
      return fail("a picture row starts with \"|\" (or the picture lacks \"END PICTURE\")");
    }
    const std::size_t bar = line_.find('|');
    std::optional<std::string> row = library_text_to_cp437(line_.substr(bar + 1), encoding_);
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

// "HELP" then the rest of the line, as text: one line of the help F1 shows.
bool Parser::read_help(FormLayout& form) {
  std::string_view text = text::trim(line_);
  text.remove_prefix(std::min<std::size_t>(4, text.size()));
  std::optional<std::string> line = library_text_to_cp437(text::trim(text), encoding_);
  if (!line) {
    return fail("a character of this HELP line has no code page 437 equivalent");
  }
  if (static_cast<int>(line->size()) > max_form_columns - 4) {
    return fail("a HELP line is longer than " + std::to_string(max_form_columns - 4) +
                " characters");
  }
  if (static_cast<int>(form.help.size()) >= max_form_rows - 4) {
    return fail("form " + form.name + " has more HELP lines than a screen shows");
  }
  form.help.push_back(std::move(*line));
  return true;
}

bool Parser::read_field(FormLayout& form, const std::vector<std::string>& words) {
  text::Parsed<FieldLayout> field = parse_field(words, encoding_);
  if (!field.ok()) {
    return fail(std::move(field.error));
  }
  const std::string& name = field.value.name;
  if (std::any_of(form.fields.begin(), form.fields.end(),
                  [&](const FieldLayout& f) { return f.name == name; })) {
    return fail("field " + name + " is defined twice in form " + form.name);
  }
  form.fields.push_back(std::move(field.value));
  return true;
}

bool Parser::check_form(FormLayout& form) {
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
  for (FieldLayout& field : form.fields) {
    if (std::string fault = check_field(form, field); !fault.empty()) {
      return fail(std::move(fault));
    }
  }
  if (std::string fault = check_overlaps(form); !fault.empty()) {
    return fail(std::move(fault));
  }
  return true;
}

}  // namespace

text::Parsed<std::shared_ptr<const FormLibrary>> parse_library(std::string_view text) {
  return Parser(text).run();
}

}  // namespace display
