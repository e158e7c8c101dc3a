#include "cursortool/option_values.h"

#include <functional>
#include <map>

#include "text/whole_number.h"

namespace cursortool {

using cursor::Move;
using text::whole_number;

text::Parsed<int> counted(std::string_view name, const std::string& value, int highest) {
  constexpr int lowest = 1;
  std::optional<int> number = whole_number(value);
  if (!number || *number < lowest || *number > highest) {
    return text::Failure{std::string(name) + " takes a whole number " + std::to_string(lowest) +
                         " to " + std::to_string(highest) + ", not '" + value + "'"};
  }
  return *number;
}

text::Parsed<std::pair<int, int>> number_pair(std::string_view name, const std::string& value) {
  const text::Failure wrong{std::string(name) + " takes two numbers A,B, not '" + value + "'"};
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) {
    return wrong;
  }
  std::optional<int> first = whole_number(std::string_view(value).substr(0, comma));
  std::optional<int> second = whole_number(std::string_view(value).substr(comma + 1));
  if (!first || !second) {
    return wrong;
  }
  return std::pair{*first, *second};
}

text::Parsed<Move> turn(const std::string& value) {
  static const std::map<std::string, Move, std::less<>> turns{
      {"90", Move::rotate_90}, {"180", Move::rotate_180}, {"270", Move::rotate_270}};
  auto found = turns.find(value);
  if (found == turns.end()) {
    return text::Failure{"--rotate takes 90, 180 or 270, not '" + value + "'"};
  }
  return found->second;
}

text::Parsed<cursor::InvertedAs> inverted_as(const std::string& value) {
  static const std::map<std::string, cursor::InvertedAs, std::less<>> choices{
      {"black", cursor::InvertedAs::black},
      {"white", cursor::InvertedAs::white},
      {"outline", cursor::InvertedAs::outline}};
  auto choice = choices.find(value);
  if (choice == choices.end()) {
    return text::Failure{"--inverted takes black, white or outline, not '" + value + "'"};
  }
  return choice->second;
}

std::string add_step(Options& options, Step::Kind kind, cursor::Transform transform,
                     std::string option) {
  Step step;
  step.kind = kind;
  step.transform = transform;
  step.option = std::move(option);
  options.steps.push_back(std::move(step));
  return {};
}

}  // namespace cursortool
