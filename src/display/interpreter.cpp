#include "display/interpreter.h"

#include "display/command_text.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace display {

Interpreter::Interpreter(pc::Machine& machine, Settings settings)
    : machine_(machine), settings_(std::move(settings)) {}

Answer Interpreter::execute(std::string_view command) {
  const std::size_t comma = command.find(',');
  const std::string_view word = text::trim(command.substr(0, comma));
  const std::string_view arguments =
      comma == std::string_view::npos ? std::string_view{} : command.substr(comma + 1);
  const std::string keyword = upper_text(word.substr(0, 4));
  if (stand_in_open_ && keyword != "SCRE" && keyword != "CLOS") {
    // A program that goes on without running and closing the missing form works on the form
    // beneath, as if the OPEN had never been.
    take_off_opened_form();
  }
  for (const Command& entry : commands()) {
    if (entry.keyword == keyword) {
      return (this->*entry.handler)(arguments);
    }
  }
  return refuse(Refusal::unknown_command, "unknown command \"" + std::string(word) + "\"");
}

Answer Interpreter::refuse(Refusal digit, std::string why) {
  last_refusal_ = std::move(why);
  return Answer::refused(digit);
}

void Interpreter::redraw() {
  if (const Form* form = current_form()) {
    draw_form(machine_.video, *form, colours_);
  }
}

void Interpreter::show_message(std::string_view text, std::uint8_t attribute) {
  const Form* form = current_form();
  const int left = form != nullptr ? form->left_column() : 1;
  const int width = form != nullptr ? form->layout().width : machine_.video.columns();
  message_.show(machine_.video, text, left, width, attribute);
}

std::optional<Interpreter::Target> Interpreter::target_of(std::string_view text, Answer& refusal) {
  const Form* form = current_form();
  if (form == nullptr) {
    refusal = refuse(Refusal::no_form, "no form is current (USE one first)");
    return std::nullopt;
  }
  const std::vector<std::string_view> parts = split(text, ',');
  Target target;
  if (parts.size() > 2 || (parts.size() == 2 && !(target.number = parse_integer(parts[1])))) {
    refusal = refuse(Refusal::bad_arguments,
                     "expected a field name and a number: \"" + std::string(text) + "\"");
    return std::nullopt;
  }
  const std::optional<FieldRef> ref = form->find(parts[0]);
  if (!ref) {
    refusal = refuse(Refusal::field_unknown, "form " + form->layout().name + " has no field \"" +
                                                 std::string(text::trim(parts[0])) + "\"");
    return std::nullopt;
  }
  target.ref = *ref;
  return target;
}

}  // namespace display
