/*
 * Turns the list of a SAME line into pairs of a key's text and the named key it acts as. The list
 * is split into key and value first, then both sides are put in upper case and checked, and the
 * first bad pair fails the whole list.
 */
#include "display/library_keys.h"

#include "display/command_text.h"
#include "pc/key_table.h"
#include "text/key_value_list.h"

namespace display {
namespace {

bool is_letter_or_digit(std::string_view text) {
  if (text.size() != 1) {
    return false;
  }
  const char c = text[0];
  // Only upper case counts as a letter, so the text must have been through upper_text.
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

text::Parsed<std::vector<std::pair<std::string, pc::KeyName>>> parse_same_keys(
    std::string_view list) {
  text::Parsed<std::vector<text::KeyValue>> parts =
      text::key_value_list(list, "SAME needs key=key, not ");
  if (!parts.ok()) {
    return text::Failure{std::move(parts.error)};
  }
  std::vector<std::pair<std::string, pc::KeyName>> same;
  for (const text::KeyValue& part : parts.value) {
    const std::string from = upper_text(part.key);
    const std::string to = upper_text(part.value);
    if (!pc::key_of_display_name(from) && !is_letter_or_digit(from)) {
      return text::Failure{"SAME: \"" + from + "\" is neither a key name nor a letter or digit"};
    }
    const std::optional<pc::KeyName> target = pc::key_of_display_name(to);
    if (!target) {
      return text::Failure{"SAME: unknown key \"" + to + "\""};
    }
    // Keeps one pair for each key, with the latest at the end: "Y=RET,y=ESC" leaves Y bound to ESC
    // alone.
    std::erase_if(same, [&](const auto& pair) { return pair.first == from; });
    same.emplace_back(from, *target);
  }
  return same;
}

}  // namespace display
