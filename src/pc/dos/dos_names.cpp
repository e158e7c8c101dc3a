/*
 * Checks names against the 8.3 rules and turns them into upper-case text or blank-filled 8 + 3
 * fields that can be compared with wildcard patterns. Plain names pass through canonical_name
 * first; to_fcb_name, is_device_name and directory_order_key work on its result and refuse nothing
 * themselves. Patterns take their own route through wildcard_pattern, and matches then compares
 * the two fields character by character. The functions keep no state beyond constant tables, so
 * they can be called in any order and from any thread.
 */
#include "pc/dos/dos_names.h"

#include <algorithm>

namespace pc::dos_rules {
namespace {

// Dot, star, question mark and blank are missing on purpose of the callers: canonical_name refuses
// wildcards and a second dot through this table, and a blank can stand for padding without being
// mistaken for part of a name.
constexpr std::string_view allowed_punctuation = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 12> device_names = {
    "CON", "NUL", "PRN", "AUX", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};

bool is_valid_part(std::string_view part, std::size_t max_length) {
  return part.size() <= max_length && std::all_of(part.begin(), part.end(), is_name_character);
}

// Expands one part of a wildcard pattern into its fixed-width field.
template <std::size_t width>
bool expand_pattern_part(std::string_view part, std::array<char, width>& field) {
  field.fill(' ');
  std::size_t at = 0;
  for (char c : part) {
    if (c == '*') {
      // A star ends the part: what follows is neither read nor checked, so "A*B" gives the same
      // field as "A*". After eight characters the range is empty and the star is still accepted.
      std::fill(field.begin() + static_cast<std::ptrdiff_t>(at), field.end(), '?');
      return true;
    }
    // The width test keeps the write below inside the field; a ninth base character refuses the
    // pattern instead of being cut off.
    if (at == width || (c != '?' && !is_name_character(c))) {
      return false;
    }
    field[at++] = to_upper(c);
  }
  return true;
}

}  // namespace

char to_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_name_character(char c) {
  // Plain char may be signed, which would make bytes above 127 negative and fail the test below.
  const auto code = static_cast<unsigned char>(c);
  if (code >= 128) {
    return true;
  }
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    return true;
  }
  return allowed_punctuation.find(c) != std::string_view::npos;
}

std::optional<std::string> canonical_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || !is_valid_part(base, base_length) ||
      !is_valid_part(extension, extension_length)) {
    return std::nullopt;
  }
  // "NAME." is NAME, as DOS reads it; any second dot fails the extension check above.
  std::string result(base);
  if (!extension.empty()) {
    result += '.';
    result += extension;
  }
  std::transform(result.begin(), result.end(), result.begin(), to_upper);
  return result;
}

bool is_device_name(std::string_view canonical) {
  const std::string_view base = canonical.substr(0, canonical.find('.'));
  return std::find(device_names.begin(), device_names.end(), base) != device_names.end();
}

FcbName to_fcb_name(std::string_view canonical) {
  FcbName result;
  result.base.fill(' ');
  result.extension.fill(' ');
  const std::size_t dot = canonical.find('.');
  // Without a dot, npos is reduced to 8 here; the same minimum keeps a longer base from
  // overrunning the array.
  const std::string_view base = canonical.substr(0, std::min(dot, base_length));
  std::copy(base.begin(), base.end(), result.base.begin());
  if (dot != std::string_view::npos) {
    const std::string_view extension = canonical.substr(dot + 1, extension_length);
    std::copy(extension.begin(), extension.end(), result.extension.begin());
  }
  return result;
}

std::optional<FcbName> wildcard_pattern(std::string_view pattern) {
  const std::size_t dot = pattern.find('.');
  const std::string_view base = pattern.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  FcbName result;
  if (base.empty() || extension.find('.') != std::string_view::npos ||
      !expand_pattern_part(base, result.base) ||
      !expand_pattern_part(extension, result.extension)) {
    return std::nullopt;
  }
  return result;
}

bool matches(const FcbName& pattern, const FcbName& name) {
  // "?" also matches padding, so "AR?" finds AR. Only the pattern is folded to upper case; the
  // name must already be canonical.
  auto same = [](char wanted, char found) { return wanted == '?' || to_upper(wanted) == found; };
  return std::equal(pattern.base.begin(), pattern.base.end(), name.base.begin(), same) &&
         std::equal(pattern.extension.begin(), pattern.extension.end(), name.extension.begin(),
                    same);
}

std::optional<std::string> dos_name_of_host(std::string_view host_name) {
  std::optional<std::string> canonical = canonical_name(host_name);
  // The size test catches a dropped dot: "arrow." has 6 characters, ARROW has 5.
  if (!canonical || canonical->size() != host_name.size() || is_device_name(*canonical)) {
    return std::nullopt;
  }
  return canonical;
}

std::string directory_order_key(std::string_view canonical) {
  // Padding sorts below the characters allowed in names. Comparing plain text would put "AB!.M"
  // before "AB.M", since "!" is 0x21 and "." is 0x2E.
  const FcbName name = to_fcb_name(canonical);
  std::string key(name.base.begin(), name.base.end());
  key.append(name.extension.begin(), name.extension.end());
  return key;
}

}  // namespace pc::dos_rules
