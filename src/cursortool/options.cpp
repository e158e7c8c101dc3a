#include "cursortool/options.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <map>

#include "cursortool/desktop_options.h"
#include "text/whole_number.h"

namespace cursortool {
namespace {

using cursor::Move;

using text::whole_number;

// "A,B" as two whole numbers.
std::optional<std::pair<int, int>> number_pair(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    return std::nullopt;
  }
  auto first = whole_number(text.substr(0, comma));
  auto second = whole_number(text.substr(comma + 1));
  if (!first || !second) {
    return std::nullopt;
  }
  return std::pair{*first, *second};
}

struct Parser;
// What an option does: false with the parser's error set when its value is wrong.
using Handler = bool (*)(Parser& parser, std::string_view name, const std::string& value);

// The commands an option goes with.
constexpr unsigned with_show = 1;
constexpr unsigned with_convert = 2;
constexpr unsigned with_theme = 4;
constexpr unsigned with_reading = with_show | with_convert | with_theme;

struct OptionRule {
  std::string_view name;
  bool takes_value = false;
  unsigned commands = 0;
  Handler handle = nullptr;
};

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
  std::optional<std::string> value_of(std::string_view option,
                                      std::optional<std::string> inline_value);
  bool option(std::string_view name, std::optional<std::string> inline_value);
  bool check_action();
  text::Parsed<Options> parse();
};

bool flag(Parser& parser, std::string_view name, const std::string& /*value*/) {
  Options& options = parser.options();
  bool& set = name == "--force"         ? options.force
              : name == "--no-mask"     ? options.no_mask
              : name == "--fit"         ? options.read.fit
              : name == "--left-handed" ? options.left_handed
              : name == "--windows"     ? options.windows
                                        : options.aliases;
  set = true;
  return true;
}

bool flip_or_invert(Parser& parser, std::string_view name, const std::string& /*value*/) {
  Step step;
  step.option = std::string(name);
  step.kind = name == "--invert" ? Step::Kind::invert : Step::Kind::move;
  step.transform.move = name == "--flip-v" ? Move::flip_top_bottom : Move::flip_left_right;
  parser.options().steps.push_back(step);
  return true;
}

bool rotate(Parser& parser, std::string_view name, const std::string& value) {
  static const std::map<std::string, Move, std::less<>> turns{
      {"90", Move::rotate_90}, {"180", Move::rotate_180}, {"270", Move::rotate_270}};
  auto turn = turns.find(value);
  if (turn == turns.end()) {
    return parser.fail("--rotate takes 90, 180 or 270, not '" + value + "'");
  }
  Step step;
  step.option = std::string(name) + " " + value;
  step.transform.move = turn->second;
  parser.options().steps.push_back(step);
  return true;
}

bool shift_or_hot_spot(Parser& parser, std::string_view name, const std::string& value) {
  auto pair = number_pair(value);
  if (!pair) {
    return parser.fail(std::string(name) + " takes two numbers A,B, not '" + value + "'");
  }
  Step step;
  step.option = std::string(name) + " " + value;
  if (name == "--shift") {
    if (std::abs(pair->first) > 32767 || std::abs(pair->second) > 32767) {
      return parser.fail("--shift " + value + " lies beyond what the record can hold");
    }
    step.transform = {Move::shift, pair->first, pair->second};
  } else {
    step.kind = Step::Kind::hot_spot;
    step.column = pair->first;
    step.row = pair->second;
    if (step.column < -32767 || step.column > 32768 || step.row < -32767 || step.row > 32768) {
      return parser.fail("--hot " + value + " lies beyond what the record can hold");
    }
  }
  parser.options().steps.push_back(step);
  return true;
}

// --scale, --size, --index and --delay: a whole number in a range.
bool number(Parser& parser, std::string_view name, const std::string& value) {
  int lowest = 1;
  int highest = name == "--scale" ? 64 : name == "--size" ? 256 : name == "--delay" ? 60000 : 65535;
  auto number = whole_number(value);
  if (!number || *number < lowest || *number > highest) {
    return parser.fail(std::string(name) + " takes a whole number " + std::to_string(lowest) +
                       " to " + std::to_string(highest) + ", not '" + value + "'");
  }
  Options& options = parser.options();
  if (name == "--scale") {
    options.scale = *number;
  } else if (name == "--size") {
    options.size = *number;
    options.read.size = *number;
  } else if (name == "--delay") {
    options.delay_ms = *number;
  } else {
    options.read.index = *number;
  }
  return true;
}

bool text_value(Parser& parser, std::string_view name, const std::string& value) {
  Options& options = parser.options();
  if (name == "--to") {
    options.to = cursor::format_named(value);
    options.to_extension = value;
    if (!options.to) {
      return parser.fail("--to takes " + cursor::format_names_text() + ", not '" + value + "'");
    }
  } else if (name == "--layout") {
    if (value != "record" && value != "driver") {
      return parser.fail("--layout takes record or driver, not '" + value + "'");
    }
    options.layout =
        value == "driver" ? cursor::SourceLayout::driver : cursor::SourceLayout::record;
  } else if (name == "--mask") {
    options.mask = value;
  } else if (name == "--preview") {
    options.preview = value;
  } else {
    options.output_folder = value;
  }
  return true;
}

bool sizes(Parser& parser, std::string_view /*name*/, const std::string& value) {
  std::optional<std::vector<int>> list = image_sizes_of(value);
  if (!list) {
    return parser.fail(
        "--sizes takes sizes from 16 to 256 that are multiples of 8, as "
        "16,24,32, not '" +
        value + "'");
  }
  parser.options().sizes = *list;
  return true;
}

bool inverted(Parser& parser, std::string_view /*name*/, const std::string& value) {
  static const std::map<std::string, cursor::InvertedAs, std::less<>> choices{
      {"black", cursor::InvertedAs::black},
      {"white", cursor::InvertedAs::white},
      {"outline", cursor::InvertedAs::outline}};
  auto choice = choices.find(value);
  if (choice == choices.end()) {
    return parser.fail("--inverted takes black, white or outline, not '" + value + "'");
  }
  parser.options().inverted = choice->second;
  parser.options().inverted_given = true;
  return true;
}

bool inherits(Parser& parser, std::string_view /*name*/, const std::string& value) {
  if (!is_theme_list(value)) {
    return parser.fail("--inherits takes a theme's name (letters, digits and _-.+), not '" + value +
                       "'");
  }
  parser.options().inherits = value;
  return true;
}

constexpr std::array<OptionRule, 25> option_rules{{
    {"--flip-h", false, with_convert, flip_or_invert},
    {"--flip-v", false, with_convert, flip_or_invert},
    {"--invert", false, with_convert, flip_or_invert},
    {"--rotate", true, with_convert, rotate},
    {"--shift", true, with_convert, shift_or_hot_spot},
    {"--hot", true, with_convert, shift_or_hot_spot},
    {"--mask", true, with_show | with_convert, text_value},
    {"--no-mask", false, with_reading, flag},
    {"--fit", false, with_reading, flag},
    {"--index", true, with_reading, number},
    {"--size", true, with_reading, number},
    {"--scale", true, with_convert, number},
    {"--sizes", true, with_convert | with_theme, sizes},
    {"--inverted", true, with_convert | with_theme, inverted},
    {"--delay", true, with_convert | with_theme, number},
    {"--to", true, with_convert, text_value},
    {"--layout", true, with_convert, text_value},
    {"-o", true, with_convert, text_value},
    {"--output-dir", true, with_convert, text_value},
    {"--force", false, with_convert | with_theme, flag},
    {"--aliases", false, with_theme, flag},
    {"--inherits", true, with_theme, inherits},
    {"--left-handed", false, with_theme, flag},
    {"--preview", true, with_theme, text_value},
    {"--windows", false, with_theme, flag},
}};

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
  const OptionRule* rule = nullptr;
  for (const OptionRule& candidate : option_rules) {
    rule = candidate.name == name ? &candidate : rule;
  }
  if (rule == nullptr) {
    return fail("unknown option " + std::string(name));
  }
  if ((rule->commands & command_bit(options().action)) == 0) {
    return fail(std::string(name) + " does not go with " +
                std::string(command_name(options().action)));
  }
  if (!rule->takes_value) {
    if (inline_value) {
      return fail(std::string(name) + " takes no value");
    }
    return rule->handle(*this, name, {});
  }
  auto value = value_of(name, std::move(inline_value));
  return value && rule->handle(*this, name, *value);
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
