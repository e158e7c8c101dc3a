#include "cursortool/options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace cursortool {
namespace {

using cursor::Move;

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) {
    return std::nullopt;
  }
  return value;
}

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

class Parser {
 public:
  explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

  ParsedOptions parse();

 private:
  std::span<const std::string> arguments_;
  std::size_t next_ = 0;
  ParsedOptions parsed_;

  Options& options() { return parsed_.options; }
  bool fail(const std::string& error) {
    if (parsed_.error.empty()) {
      parsed_.error = error;
    }
    return false;
  }
  std::optional<std::string> value_of(std::string_view option,
                                      std::optional<std::string> inline_value);
  bool option(std::string_view name, std::optional<std::string> inline_value);
  bool step_option(std::string_view name, const std::string& value);
  bool check_action();
};

std::optional<std::string> Parser::value_of(std::string_view option,
                                            std::optional<std::string> inline_value) {
  if (inline_value) {
    return inline_value;
  }
  if (next_ >= arguments_.size()) {
    fail(std::string(option) + " needs a value");
    return std::nullopt;
  }
  return arguments_[next_++];
}

bool Parser::step_option(std::string_view name, const std::string& value) {
  Step step;
  step.option = std::string(name) + " " + value;
  if (name == "--rotate") {
    static const std::map<std::string, Move, std::less<>> turns{
        {"90", Move::rotate_90}, {"180", Move::rotate_180}, {"270", Move::rotate_270}};
    auto turn = turns.find(value);
    if (turn == turns.end()) {
      return fail("--rotate takes 90, 180 or 270, not '" + value + "'");
    }
    step.transform.move = turn->second;
  } else {
    auto pair = number_pair(value);
    if (!pair) {
      return fail(std::string(name) + " takes two numbers A,B, not '" + value + "'");
    }
    if (name == "--shift") {
      if (std::abs(pair->first) > 32767 || std::abs(pair->second) > 32767) {
        return fail("--shift " + value + " lies beyond what the record can hold");
      }
      step.transform = {Move::shift, pair->first, pair->second};
    } else {
      step.kind = Step::Kind::hot_spot;
      step.column = pair->first;
      step.row = pair->second;
      if (step.column < -32767 || step.column > 32768 || step.row < -32767 || step.row > 32768) {
        return fail("--hot " + value + " lies beyond what the record can hold");
      }
    }
  }
  options().steps.push_back(step);
  return true;
}

bool Parser::option(std::string_view name, std::optional<std::string> inline_value) {
  if (name == "--flip-h" || name == "--flip-v" || name == "--invert" || name == "--force" ||
      name == "--no-mask") {
    if (inline_value) {
      return fail(std::string(name) + " takes no value");
    }
    if (name == "--force" || name == "--no-mask") {
      (name == "--force" ? options().force : options().no_mask) = true;
      return true;
    }
    Step step;
    step.option = std::string(name);
    step.kind = name == "--invert" ? Step::Kind::invert : Step::Kind::move;
    step.transform.move = name == "--flip-v" ? Move::flip_top_bottom : Move::flip_left_right;
    options().steps.push_back(step);
    return true;
  }
  if (name != "--rotate" && name != "--shift" && name != "--hot" && name != "--mask" &&
      name != "--scale" && name != "--to" && name != "-o" && name != "--output-dir") {
    return fail("unknown option " + std::string(name));
  }
  auto value = value_of(name, std::move(inline_value));
  if (!value) {
    return false;
  }
  if (name == "--mask") {
    options().mask = *value;
  } else if (name == "--scale") {
    auto scale = whole_number(*value);
    if (!scale || *scale < 1 || *scale > 64) {
      return fail("--scale takes a whole number 1 to 64, not '" + *value + "'");
    }
    options().scale = *scale;
  } else if (name == "--to") {
    options().to = cursor::format_named(*value);
    options().to_extension = *value;
    if (!options().to) {
      return fail("--to takes " + cursor::format_names_text() + ", not '" + *value + "'");
    }
  } else if (name == "-o" || name == "--output-dir") {
    options().output_folder = *value;
  } else {
    return step_option(name, *value);
  }
  return true;
}

bool Parser::check_action() {
  Options& opts = options();
  if (!opts.mask.empty() && opts.no_mask) {
    return fail("--mask and --no-mask do not go together");
  }
  if (opts.action == Action::show) {
    if (opts.files.empty()) {
      return fail("show needs at least one FILE");
    }
    if (!opts.steps.empty() || opts.to || !opts.output_folder.empty() || opts.force ||
        opts.scale != 1) {
      return fail("show takes only files, --mask and --no-mask");
    }
    if (!opts.mask.empty() && opts.files.size() != 1) {
      return fail("--mask goes with one bitmap");
    }
    return true;
  }
  if (!opts.output_folder.empty()) {
    if (opts.files.empty()) {
      return fail("convert -o DIR needs at least one input FILE");
    }
    if (!opts.mask.empty()) {
      return fail("--mask goes with one bitmap, not with -o DIR");
    }
    return true;
  }
  if (opts.files.size() != 2) {
    return fail("convert takes INPUT OUTPUT (or --to FORMAT -o DIR FILE...)");
  }
  return true;
}

ParsedOptions Parser::parse() {
  if (arguments_.empty()) {
    fail("no command given");
    return parsed_;
  }
  const std::string& command = arguments_[next_++];
  if (command == "--help" || command == "-h" || command == "help") {
    options().action = Action::help;
    return parsed_;
  }
  if (command == "--version") {
    options().action = Action::version;
    return parsed_;
  }
  if (command != "show" && command != "convert") {
    fail("unknown command '" + command + "'");
    return parsed_;
  }
  options().action = command == "show" ? Action::show : Action::convert;
  bool only_files = false;
  while (next_ < arguments_.size() && parsed_.error.empty()) {
    const std::string& argument = arguments_[next_++];
    if (only_files || argument == "-" || !argument.starts_with("-")) {
      options().files.push_back(argument);
    } else if (argument == "--") {
      only_files = true;
    } else if (argument == "--help") {
      options().action = Action::help;
      return parsed_;
    } else {
      std::size_t equals = argument.find('=');
      std::optional<std::string> inline_value;
      if (equals != std::string::npos && argument.starts_with("--")) {
        inline_value = argument.substr(equals + 1);
      }
      option(std::string_view(argument).substr(0, equals), std::move(inline_value));
    }
  }
  if (parsed_.error.empty()) {
    check_action();
  }
  return parsed_;
}

}  // namespace

ParsedOptions parse_options(std::span<const std::string> arguments) {
  return Parser(arguments).parse();
}

}  // namespace cursortool
