#include "display/library_keys.h"

#include "display/command_text.h"
#include "display/key_names.h"
#include "text/trim.h"

namespace display {
namespace {

bool is_letter_or_digit(std::string_view text) {
  if (text.size() != 1) {
    return false;
  }
  const char c = text[0];
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<std::vector<std::pair<std::string, pc::KeyName>>> parse_same_keys(
    std::string_view text, std::string& error) {
  std::vector<std::pair<std::string, pc::KeyName>> same;
  for (std::string_view part : split(text, ',')) {
    part = text::trim(part);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      error = "SAME needs key=key, not \"" + std::string(part) + "\"";
      return std::nullopt;
    }
    const std::string from = upper_text(text::trim(part.substr(0, equals)));
    const std::string to = upper_text(text::trim(part.substr(equals + 1)));
    if (!key_named(from) && !is_letter_or_digit(from)) {
      error = "SAME: \"" + from + "\" is neither a key name nor a letter or digit";
      return std::nullopt;
    }
    const std::optional<pc::KeyName> target = key_named(to);
    if (!target) {
      error = "SAME: unknown key \"" + to + "\"";
      return std::nullopt;
    }
    std::erase_if(same, [&](const auto& pair) { return pair.first == from; });
    same.emplace_back(from, *target);
  }
  return same;
}

}  // namespace display
