// LIBR, VERSION, DIAG, USE, OPEN and CLOSE.
#include <algorithm>

#include "display/command_text.h"
#include "display/form_runner.h"
#include "display/interpreter.h"
#include "display/library_file.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace display {

namespace {

// Stands where a form the library lacks was opened: no picture, no fields, and the keys a form
// of the library starts with, so that the run and the CLOSE that follow the OPEN still pair up
// and the user's key decides, as over the missing form.
std::shared_ptr<const FormLayout> stand_in_for(std::string_view name) {
  auto form = std::make_shared<FormLayout>();
  form->name = upper_text(text::trim(name));
  form->default_keys = starting_keys();
  return form;
}

}  // namespace

Answer Interpreter::missing_form(std::string_view name) {
  const std::string form_name = upper_text(text::trim(name));
  notice_ = "FORM " + form_name + " NOT IN THE LIBRARY";
  machine_.speaker.tone(error_beep_hz, error_beep_ms);
  show_message(notice_, colours_.error);
  return refuse(Refusal::form_unknown, "the library has no form \"" + form_name + "\"");
}

Answer Interpreter::library(std::string_view arguments) {
  const std::vector<std::string_view> parts = split(arguments, ',');
  const std::string_view path = text::trim(parts[0]);
  const bool options_known = std::all_of(parts.begin() + 1, parts.end(), [](std::string_view p) {
    return upper_text(text::trim(p)) == "RC";
  });
  if (path.empty() || !options_known) {
    return refuse(Refusal::bad_arguments, "expected LIBR,path[,RC]");
  }
  const LibraryFile file = read_library_file(machine_.dos, settings_.forms_dir, path);
  if (!file.text) {
    library_error_ = file.missing ? std::string() : file.why;
    return refuse(Refusal::library_unreadable, file.why);
  }
  text::Parsed<std::shared_ptr<const FormLibrary>> parsed = parse_library(*file.text);
  if (!parsed.ok()) {
    library_error_ = file.source + " " + parsed.error;
    return refuse(Refusal::library_invalid, library_error_);
  }
  library_error_.clear();
  library_ = std::move(parsed.value);
  return Answer::number(static_cast<int>(library_->forms.size()));
}

Answer Interpreter::version(std::string_view) {
  return Answer::done(std::string(version_text));
}

Answer Interpreter::diagnosis(std::string_view) {
  return Answer::done(last_refusal_.empty() ? "no command refused" : last_refusal_);
}

Answer Interpreter::use(std::string_view arguments) {
  const std::vector<std::string_view> parts = split(arguments, ',');
  if (library_ == nullptr) {
    return refuse(Refusal::form_unknown, "no form library is loaded (LIBR first)");
  }
  std::shared_ptr<const FormLayout> layout = library_->find(std::string(parts[0]));
  int row = 1;
  int column = std::max(1, (machine_.video.columns() - (layout ? layout->width : 0)) / 2);
  if (parts.size() == 3) {
    const std::optional<int> given_row = parse_integer(parts[1]);
    const std::optional<int> given_column = parse_integer(parts[2]);
    if (!given_row || !given_column || *given_row < 1 || *given_column < 1) {
      return refuse(Refusal::bad_arguments, "USE,form,row,column needs a row and a column from 1");
    }
    // A form put beyond the screen's edge would show nothing at all.
    row = std::min(*given_row, machine_.video.rows());
    column = std::min(*given_column, machine_.video.columns());
  } else if (parts.size() != 1) {
    return refuse(Refusal::bad_arguments, "expected USE,form or USE,form,row,column");
  }
  while (layers_.size() > 1) {
    restore_screen(machine_.video, layers_.back().beneath);
    layers_.pop_back();
  }
  if (!layers_.empty()) {
    blank_form_area(machine_.video, layers_.back().form);
    layers_.pop_back();
  }
  if (layout == nullptr) {
    // Nothing is current, so the program's next run of a form is refused and it goes back to
    // where it came from; the message comes again when a form runs.
    return missing_form(parts[0]);
  }
  layers_.push_back(Layer{Form(std::move(layout), row, column), {}});
  redraw();
  return Answer::done();
}

Answer Interpreter::open(std::string_view arguments) {
  if (library_ == nullptr) {
    return refuse(Refusal::form_unknown, "no form library is loaded (LIBR first)");
  }
  std::shared_ptr<const FormLayout> layout = library_->find(std::string(arguments));
  const bool missing = layout == nullptr;
  if (missing) {
    layout = stand_in_for(arguments);
  }
  if (layers_.size() >= max_open_forms) {
    return refuse(Refusal::no_form, "too many forms opened over each other");
  }
  int top_row = 1;
  int left = 1;
  int room_rows = machine_.video.rows();
  int room_columns = machine_.video.columns();
  if (const Form* beneath = current_form()) {
    top_row = beneath->top_row();
    left = beneath->left_column();
    room_rows = beneath->layout().height;
    room_columns = beneath->layout().width;
  }
  if (layout->place) {
    top_row += layout->place->first - 1;
    left += layout->place->second - 1;
  } else {
    top_row += std::max(0, (room_rows - layout->height) / 2);
    left += std::max(0, (room_columns - layout->width) / 2);
  }
  // As with USE: a form put beyond the screen's edge would show nothing at all.
  top_row = std::min(top_row, machine_.video.rows());
  left = std::min(left, machine_.video.columns());
  message_.dismiss(machine_.video);
  SavedScreen beneath = save_screen(machine_.video);
  layers_.push_back(Layer{Form(std::move(layout), top_row, left), std::move(beneath)});
  redraw();
  stand_in_open_ = missing;
  return missing ? missing_form(arguments) : Answer::done();
}

Answer Interpreter::close(std::string_view) {
  if (layers_.size() < 2 && !stand_in_open_) {
    return refuse(Refusal::no_form, "no form is opened over another to close");
  }
  take_off_opened_form();
  return Answer::done();
}

void Interpreter::take_off_opened_form() {
  stand_in_open_ = false;
  message_.dismiss(machine_.video);
  restore_screen(machine_.video, layers_.back().beneath);
  layers_.pop_back();
}

}  // namespace display
