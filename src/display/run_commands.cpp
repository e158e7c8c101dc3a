// EXIT, SCRE, ERRO/ERROR and MESS.
#include "display/command_text.h"
#include "display/form_runner.h"
#include "display/interpreter.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace display {

// The arguments are parsed in full before anything is stored, so a refused EXIT leaves the form's
// earlier map in force.
Answer Interpreter::exit_keys(std::string_view arguments) {
  Form* form = top();
  if (form == nullptr) {
    return refuse(Refusal::no_form, "no form is current (USE one first)");
  }
  text::Parsed<ExitMap> map = ExitMap::parse(arguments);
  if (!map.ok()) {
    return refuse(Refusal::bad_arguments, "EXIT: " + map.error);
  }
  form->exit_map = std::move(map.value);
  return Answer::done();
}

// Options and form are both checked before anything is drawn. The call then lasts as long as the
// form runs, and the runner's result becomes the answer.
Answer Interpreter::screen(std::string_view arguments) {
  bool verify = false;
  if (!text::trim(arguments).empty()) {
    for (std::string_view option : split(arguments, ',')) {
      // Four characters decide, so VERI, VERIF and VERIFY are all the same option. RC is accepted
      // and changes nothing here.
      const std::string word = upper_text(text::trim(option).substr(0, 4));
      if (word == "VERI") {
        verify = true;
      } else if (word != "RC") {
        return refuse(Refusal::bad_arguments,
                      "SCRE takes VERIF and RC, not \"" + std::string(text::trim(option)) + "\"");
      }
    }
  }
  Form* form = top();
  if (form == nullptr) {
    return refuse(Refusal::no_form, "no form is current (USE one first)");
  }
  // Shown once only: clearing it keeps the next SCRE from repeating it.
  if (!notice_.empty()) {
    show_message(notice_, colours_.error);  // whatever drew over it meanwhile
    notice_.clear();
  }
  FormRunner runner(machine_, *form, colours_, message_, verify);
  return Answer::ended(runner.run());
}

Answer Interpreter::error_message(std::string_view arguments) {
  machine_.speaker.tone(error_beep_hz, error_beep_ms);
  show_message(text::trim(arguments), colours_.error);
  return Answer::done();
}

Answer Interpreter::message(std::string_view arguments) {
  // Blank arguments take the message down instead of showing an empty one.
  const std::string_view text = text::trim(arguments);
  if (text.empty()) {
    message_.dismiss(machine_.video);
  } else {
    show_message(text, colours_.info);
  }
  return Answer::done();
}

}  // namespace display
