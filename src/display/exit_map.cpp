#include "display/exit_map.h"

#include <algorithm>

#include "display/command_text.h"
#include "display/key_names.h"
#include "pc/key.h"
#include "text/trim.h"

namespace display {

namespace {

bool is_key_name(std::string_view name) {
  return key_named(name).has_value();
}

std::optional<ExitLetter> letter_of(std::string_view text) {
  if (text.size() != 1) {
    return std::nullopt;
  }
  switch (upper(text[0])) {
    case 'A':
      return ExitLetter::end;
    case 'V':
      return ExitLetter::verify;
    case 'N':
      return ExitLetter::next;
    case 'P':
      return ExitLetter::previous;
    case 'U':
      return ExitLetter::up;
    case 'D':
      return ExitLetter::down;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::vector<ExitBinding>> ExitMap::parse_bindings(std::string_view text,
                                                                std::string& error) {
  std::vector<ExitBinding> bindings;
  for (std::string_view part : split(text, ',')) {
    part = text::trim(part);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      error = "exit key without \"=letter\": \"" + std::string(part) + "\"";
      return std::nullopt;
    }
    const std::string key = upper_text(text::trim(part.substr(0, equals)));
    if (!is_key_name(key)) {
      error = "unknown exit key \"" + key + "\"";
      return std::nullopt;
    }
    const std::optional<ExitLetter> letter = letter_of(text::trim(part.substr(equals + 1)));
    if (!letter) {
      error = "exit key " + key + " needs one of the letters A, V, N, P, U, D";
      return std::nullopt;
    }
    std::erase_if(bindings, [&](const ExitBinding& b) { return b.key == key; });
    bindings.push_back(ExitBinding{key, *letter});
  }
  return bindings;
}

std::optional<ExitMap> ExitMap::parse(std::string_view text, std::string& error) {
  std::optional<std::vector<ExitBinding>> bindings = parse_bindings(text, error);
  if (!bindings) {
    return std::nullopt;
  }
  // Judged on the final bindings: a later part may take the only end away from a key.
  const bool can_end = std::ranges::any_of(*bindings, [](const ExitBinding& b) {
    return b.letter == ExitLetter::end || b.letter == ExitLetter::verify;
  });
  if (!can_end) {
    error = "no key of the exit map ends the form (letter A or V)";
    return std::nullopt;
  }
  ExitMap map;
  map.bindings_ = std::move(*bindings);
  return map;
}

std::optional<ExitLetter> ExitMap::find(std::string_view key_name) const {
  for (const ExitBinding& binding : bindings_) {
    if (binding.key == key_name) {
      return binding.letter;
    }
  }
  return std::nullopt;
}

}  // namespace display
