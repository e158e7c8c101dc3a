#include "cursortool/tool.h"

#include "cursortool/commands.h"
#include "cursortool/messages.h"
#include "cursortool/options.h"
#include "cursortool/usage.h"

namespace cursortool {

namespace {

Status run_action(const Options& options, Console& console) {
  switch (options.action) {
    case Action::help:
      console.out << usage_text();
      return Status::done;
    case Action::version:
      console.out << "qvcursor " << QV_VERSION << "\n";
      return Status::done;
    case Action::show:
      return show_files(options, console);
    case Action::check:
      return check_files(options, console);
    case Action::convert:
      return options.output_folder.empty() ? convert_one(options, console)
                                           : convert_into_folder(options, console);
    case Action::theme:
      return options.windows ? make_windows_theme(options, console) : make_theme(options, console);
  }
  return Status::bad_usage;
}

Status run_parsed(const text::Parsed<Options>& parsed, Console& console) {
  if (!parsed.ok()) {
    say_usage(console.err, parsed.error);
    return Status::bad_usage;
  }
  Status status = run_action(parsed.value, console);
  // Output lost on a full disk or a closed pipe is a failure, said once at the end.
  console.out.flush();
  if (!console.out) {
    say(console.err, "cannot write standard output");
    return status == Status::done ? Status::bad_input : status;
  }
  return status;
}

}  // namespace

Status run_qvcursor(std::span<const std::string> arguments, Console& console) {
  return run_parsed(parse_options(arguments), console);
}

Status run_qvcursor(std::vector<std::string>&& arguments, Console& console) {
  text::Parsed<Options> parsed = parse_options(arguments);
  // The options hold what they need of them, the files' names among them.
  std::vector<std::string>().swap(arguments);
  return run_parsed(parsed, console);
}

}  // namespace cursortool
