#include "cursortool/options.h"

#include "cursortool/option_table.h"

namespace cursortool {
namespace {

struct Parser {
  std::span<const std::string> arguments;
  std::size_t next = 0;
  Options parsed;
  std::string error;  // the first fault in the usage

  Options& options() { return parsed; }
  bool fail(const std::string& fault) {
    if (error.empty()) {
      error = fault;
    }
    return false;
  }
  text::Parsed<Options> result() const {
    if (!error.empty()) {
      return text::Failure{error};
    }
    return parsed;
  }
  // A setter's answer: true when it set its option.
  bool fail_on(const std::string& fault) { return fault.empty() || fail(fault); }
  std::optional<std::string> value_of(std::string_view option,
                                      std::optional<std::string> inline_value);
  bool option(std::string_view name, std::optional<std::string> inline_value);
  bool check_action();
  text::Parsed<Options> parse();
};

unsigned command_bit(Action action) {
  if (action == Action::show || action == Action::check) {
    return with_show;
  }
  return action == Action::theme ? with_theme : with_convert;
}

std::string_view command_name(Action action) {
  return action == Action::show    ? "show"
         : action == Action::check ? "check"
         : action == Action::theme ? "theme"
                                   : "convert";
}

std::optional<std::string> Parser::value_of(std::string_view option,
                                            std::optional<std::string> inline_value) {
  if (inline_value) {
    return inline_value;
  }
  if (next >= arguments.size()) {
    fail(std::string(option) + " needs a value");
    return std::nullopt;
  }
  return arguments[next++];
}

bool Parser::option(std::string_view name, std::optional<std::string> inline_value) {
  const OptionRow* row = option_row(name);
  if (row == nullptr) {
    return fail("unknown option " + std::string(name));
  }
  if ((row->commands & command_bit(options().action)) == 0) {
    return fail(std::string(name) + " does not go with " +
                std::string(command_name(options().action)));
  }
  if (row->argument.empty()) {
    if (inline_value) {
      return fail(std::string(name) + " takes no value");
    }
    return fail_on(row->set(options(), name, {}));
  }
  auto value = value_of(name, std::move(inline_value));
  return value && fail_on(row->set(options(), name, *value));
}

bool Parser::check_action() {
  Options& opts = options();
  if (!opts.mask.empty() && opts.no_mask) {
    return fail("--mask and --no-mask do not go together");
  }
  if (!opts.mask.empty() && !opts.output_folder.empty()) {
    return fail("--mask goes with one bitmap, not with -o DIR");
  }
  bool reads_only = opts.action == Action::show || opts.action == Action::check;
  if (!opts.mask.empty() && opts.files.size() != (reads_only ? 1U : 2U)) {
    return fail("--mask goes with one bitmap");
  }
  switch (opts.action) {
    case Action::show:
      return !opts.files.empty() || fail("show needs at least one FILE");
    case Action::check:
      return !opts.files.empty() || fail("check needs at least one FILE");
    case Action::theme:
      if (opts.windows && (opts.aliases || !opts.preview.empty() || opts.inverted_given)) {
        return fail("--windows does not go with --aliases, --preview or --inverted");
      }
      return opts.files.size() >= 2 || fail("theme takes DIR NAME=FILE...");
    default:
      break;
  }
  if (!opts.output_folder.empty()) {
    return !opts.files.empty() || fail("convert -o DIR needs at least one input FILE");
  }
  return opts.files.size() == 2 ||
         fail("convert takes INPUT OUTPUT (or --to FORMAT -o DIR FILE...)");
}

text::Parsed<Options> Parser::parse() {
  if (arguments.empty()) {
    fail("no command given");
    return result();
  }
  const std::string& command = arguments[next++];
  if (command == "--help" || command == "-h" || command == "help") {
    options().action = Action::help;
    return result();
  }
  if (command == "--version") {
    options().action = Action::version;
    return result();
  }
  if (command != "show" && command != "check" && command != "convert" && command != "theme") {
    fail("unknown command '" + command + "'");
    return result();
  }
  options().action = command == "show"    ? Action::show
                     : command == "check" ? Action::check
                     : command == "theme" ? Action::theme
                                          : Action::convert;
  bool only_files = false;
  while (next < arguments.size() && error.empty()) {
    const std::string& argument = arguments[next++];
    if (only_files || argument == "-" || !argument.starts_with("-")) {
      options().files.push_back(argument);
    } else if (argument == "--") {
      only_files = true;
    } else if (argument == "--help") {
      options().action = Action::help;
      return result();
    } else {
      std::size_t equals = argument.find('=');
      std::optional<std::string> inline_value;
      if (equals != std::string::npos && argument.starts_with("--")) {
        inline_value = argument.substr(equals + 1);
      }
      option(std::string_view(argument).substr(0, equals), std::move(inline_value));
    }
  }
  if (error.empty()) {
    check_action();
  }
  return result();
}

}  // namespace

text::Parsed<Options> parse_options(std::span<const std::string> arguments) {
  Parser parser{arguments, 0, {}, {}};
  return parser.parse();
}

}  // namespace cursortool
