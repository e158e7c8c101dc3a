#include "cursortool/messages.h"

#include "text/escape_control.h"

namespace cursortool {

void say(std::ostream& err, std::string_view message) {
  err << "qvcursor: " << text::escape_control(message) << "\n";
}

void say_usage(std::ostream& err, std::string_view message) {
  say(err, message);
  err << "Try 'qvcursor --help'.\n";
}

}  // namespace cursortool
