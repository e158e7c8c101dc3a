#include "display/exit_map.h"

#include <algorithm>

#include "display/command_text.h"
#include "pc/key.h"
#include "pc/key_table.h"
#include "text/key_value_list.h"

namespace display {

namespace {

bool is_key_name(std::string_view name) {
  return pc::key_of_display_name(name).has_value();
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

text::Parsed<std::vector<ExitBinding>> ExitMap::parse_bindings(std::string_view list) {
  text::Parsed<std::vector<text::KeyValue>> parts =
      text::key_value_list(list, "exit key without \"=letter\": ");
  if (!parts.ok()) {
    return text::Failure{std::move(parts.error)};
  }
  std::vector<ExitBinding> bindings;
  for (const text::KeyValue& part : parts.value) {
    const std::string key = upper_text(part.key);
    if (!is_key_name(key)) {
      return text::Failure{"unknown exit key \"" + key + "\""};
    }
    const std::optional<ExitLetter> letter = letter_of(part.value);
    if (!letter) {
      return text::Failure{"exit key " + key + " needs one of the letters A, V, N, P, U, D"};
    }
    std::erase_if(bindings, [&](const ExitBinding& b) { return b.key == key; });
    bindings.push_back(ExitBinding{key, *letter});
  }
  return bindings;
}

text::Parsed<ExitMap> ExitMap::parse(std::string_view list) {
  text::Parsed<std::vector<ExitBinding>> bindings = parse_bindings(list);
  if (!bindings.ok()) {
    return text::Failure{std::move(bindings.error)};
  }
  // Judged on the final bindings: a later part may take the only end away from a key.
  const bool can_end =
      std::any_of(bindings.value.begin(), bindings.value.end(), [](const ExitBinding& b) {
        return b.letter == ExitLetter::end || b.letter == ExitLetter::verify;
      });
  if (!can_end) {
    return text::Failure{"no key of the exit map ends the form (letter A or V)"};
  }
  ExitMap map;
  map.bindings_ = std::move(bindings.value);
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

ExitMap starting_keys() {
  return ExitMap::parse("ESC=A,RET=A").value;  // a fixed map, which always reads
}

}  // namespace display
