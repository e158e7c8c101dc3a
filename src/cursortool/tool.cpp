#include "cursortool/tool.h"

#include "cursortool/commands.h"
#include "cursortool/options.h"
#include "cursortool/usage.h"

namespace cursortool {

Status run_qvcursor(std::span<const std::string> arguments, Console& console) {
  ParsedOptions parsed = parse_options(arguments);
  if (!parsed.error.empty()) {
    console.err << "qvcursor: " << parsed.error << "\nTry 'qvcursor --help'.\n";
    return Status::bad_usage;
  }
  const Options& options = parsed.options;
  switch (options.action) {
    case Action::help:
      console.out << usage_text();
      return Status::done;
    case Action::version:
      console.out << "qvcursor " << QV_VERSION << "\n";
      return Status::done;
    case Action::show:
      return show_files(options, console);
    case Action::convert:
      return options.output_folder.empty() ? convert_one(options, console)
                                           : convert_into_folder(options, console);
  }
  return Status::bad_usage;
}

}  // namespace cursortool
