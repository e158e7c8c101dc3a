#include "cursortool/messages.h"

#include "text/utf8.h"

namespace cursortool {

void say(std::ostream& err, std::string_view message) {
  err << "qvcursor: " << text::escaped_controls(message) << "\n";
}

void say_usage(std::ostream& err, std::string_view message) {
  say(err, message);
  err << "Try 'qvcursor --help'.\n";
}

}  // namespace cursortool
