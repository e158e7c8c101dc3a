#include "display/exit_map.h"

#include <algorithm>

#include "display/command_text.h"
#include "display/key_names.h"
#include "pc/key.h"

namespace display {

namespace {

bool is_key_name(std::string_view name) {
  for (int value = 0; value <= static_cast<int>(pc::KeyName::mouse_click); ++value) {
    const std::string_view known = display_key_name(static_cast<pc::KeyName>(value));
    if (!known.empty() && known == name) {
      return true;
    }
  }
  return false;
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

std::optional<ExitMap> ExitMap::parse(std::string_view text, std::string& error) {
  ExitMap map;
  for (std::string_view part : split(text, ',')) {
    part = trim(part);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      error = "exit key without \"=letter\": \"" + std::string(part) + "\"";
      return std::nullopt;
    }
    const std::string key = upper_text(trim(part.substr(0, equals)));
    if (!is_key_name(key)) {
      error = "unknown exit key \"" + key + "\"";
      return std::nullopt;
    }
    const std::optional<ExitLetter> letter = letter_of(trim(part.substr(equals + 1)));
    if (!letter) {
      error = "exit key " + key + " needs one of the letters A, V, N, P, U, D";
      return std::nullopt;
    }
    std::erase_if(map.bindings_, [&](const ExitBinding& b) { return b.key == key; });
    map.bindings_.push_back(ExitBinding{key, *letter});
  }
  // Judged on the final bindings: a later part may take the only end away from a key.
  const bool can_end = std::ranges::any_of(map.bindings_, [](const ExitBinding& b) {
    return b.letter == ExitLetter::end || b.letter == ExitLetter::verify;
  });
  if (!can_end) {
    error = "no key of the exit map ends the form (letter A or V)";
    return std::nullopt;
  }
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
