// LIBR, VERSION, DIAG, USE, OPEN and CLOSE.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "display/command_text.h"
#include "display/interpreter.h"
#include "pc/errors.h"
#include "pc/machine.h"

namespace display {

namespace {

constexpr std::size_t max_library_bytes = std::size_t{512} * 1024;

// Failures that mean the named file is not there, so the display manager's own copy may serve.
bool names_nothing(int error) {
  return error == pc::error::file_not_found || error == pc::error::path_not_found ||
         error == pc::error::device_unavailable || error == pc::error::disk_not_ready ||
         error == pc::error::bad_file_name;
}

// The file of the forms folder whose name matches, without regard to case.
std::optional<std::string> read_own_copy(const std::filesystem::path& folder,
                                         std::string_view file_name) {
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    if (!same_name(entry.path().filename().string(), file_name) ||
        !entry.is_regular_file(failure)) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string content;
    std::copy_n(std::istreambuf_iterator<char>(in),
                std::min<std::uintmax_t>(entry.file_size(failure), max_library_bytes),
                std::back_inserter(content));
    if (in) {
      return content;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Interpreter::read_library(std::string_view path, Answer& refusal) {
  std::vector<std::uint8_t> content;
  const int error = machine_.dos.read_whole_file(path, max_library_bytes + 1, content);
  if (error == 0) {
    if (content.size() > max_library_bytes) {
      refusal =
          refuse(Refusal::library_unreadable, std::string(path) + ": too large for a library");
      return std::nullopt;
    }
    return std::string(content.begin(), content.end());
  }
  const std::size_t last = path.find_last_of("\\:/");
  const std::string_view file_name = last == std::string_view::npos ? path : path.substr(last + 1);
  if (names_nothing(error) && !settings_.forms_dir.empty() && !file_name.empty()) {
    if (std::optional<std::string> own = read_own_copy(settings_.forms_dir, file_name)) {
      return own;
    }
  }
  refusal = refuse(Refusal::library_unreadable,
                   "cannot read " + std::string(path) + " (error " + std::to_string(error) + ")");
  return std::nullopt;
}

Answer Interpreter::library(std::string_view arguments) {
  const std::vector<std::string_view> parts = split(arguments, ',');
  const std::string_view path = trim(parts[0]);
  const bool options_known = std::all_of(parts.begin() + 1, parts.end(), [](std::string_view p) {
    return upper_text(trim(p)) == "RC";
  });
  if (path.empty() || !options_known) {
    return refuse(Refusal::bad_arguments, "expected LIBR,path[,RC]");
  }
  Answer refusal;
  const std::optional<std::string> text = read_library(path, refusal);
  if (!text) {
    return refusal;
  }
  LibraryParse parsed = parse_library(*text);
  if (!parsed.library) {
    return refuse(Refusal::library_invalid, std::string(path) + " " + parsed.error);
  }
  library_ = std::move(parsed.library);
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
  std::shared_ptr<const FormSpec> layout = library_->find(std::string(parts[0]));
  if (layout == nullptr) {
    return refuse(Refusal::form_unknown,
                  "the library has no form \"" + std::string(trim(parts[0])) + "\"");
  }
  int row = 1;
  int column = std::max(1, (machine_.video.columns() - layout->width) / 2);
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
  layers_.push_back(Layer{Form(std::move(layout), row, column), {}});
  redraw();
  return Answer::done();
}

Answer Interpreter::open(std::string_view arguments) {
  if (library_ == nullptr) {
    return refuse(Refusal::form_unknown, "no form library is loaded (LIBR first)");
  }
  std::shared_ptr<const FormSpec> layout = library_->find(std::string(arguments));
  if (layout == nullptr) {
    return refuse(Refusal::form_unknown,
                  "the library has no form \"" + std::string(trim(arguments)) + "\"");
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
  message_.dismiss(machine_.video);
  SavedScreen beneath = save_screen(machine_.video);
  layers_.push_back(Layer{Form(std::move(layout), top_row, left), std::move(beneath)});
  redraw();
  return Answer::done();
}

Answer Interpreter::close(std::string_view) {
  if (layers_.size() < 2) {
    return refuse(Refusal::no_form, "no form is opened over another to close");
  }
  message_.dismiss(machine_.video);
  restore_screen(machine_.video, layers_.back().beneath);
  layers_.pop_back();
  return Answer::done();
}

}  // namespace display
