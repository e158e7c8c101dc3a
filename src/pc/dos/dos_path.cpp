/*
 * Resolves a typed path into a drive letter and canonical names by working on the text alone.
 * resolve_path chooses the drive and the starting directory, then passes each piece between
 * separators to apply_name, which adds a name, removes one or refuses the path. The names built so
 * far carry the state from piece to piece, so the pieces must be applied from left to right.
 */
#include "pc/dos/dos_path.h"

#include <algorithm>

#include "pc/dos/dos_names.h"

namespace pc::dos_rules {
namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

bool has_control_byte(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool is_drive_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Applies one name of the path to names; false when DOS refuses it.
bool apply_name(std::string_view name, bool is_last, LastName last,
                std::vector<std::string>& names) {
  // Doubled and trailing separators produce empty pieces, which change nothing.
  if (name.empty() || name == ".") {
    return true;
  }
  // This has to come before canonical_name, which would refuse ".." for its empty base.
  if (name == "..") {
    if (!names.empty()) {
      names.pop_back();
    }
    return true;
  }
  // A wildcard in an earlier name falls through to canonical_name and is refused there.
  if (is_last && last == LastName::wildcard && name.find_first_of("*?") != std::string_view::npos) {
    if (!wildcard_pattern(name)) {
      return false;
    }
    std::string pattern(name);
    std::transform(pattern.begin(), pattern.end(), pattern.begin(), to_upper);
    names.push_back(std::move(pattern));
    return true;
  }
  std::optional<std::string> canonical = canonical_name(name);
  if (!canonical) {
    return false;
  }
  names.push_back(std::move(*canonical));
  return true;
}

}  // namespace

std::optional<char> path_drive(std::string_view text, char default_drive) {
  if (text.size() < 2 || text[1] != ':') {
    return to_upper(default_drive);
  }
  if (!is_drive_letter(text[0])) {
    return std::nullopt;
  }
  return to_upper(text[0]);
}

std::optional<DosPath> resolve_path(std::string_view text, char default_drive,
                                    const std::vector<std::string>& current_names, LastName last) {
  if (text.size() > max_path_length || has_control_byte(text)) {
    return std::nullopt;
  }
  const std::optional<char> drive = path_drive(text, default_drive);
  if (!drive) {
    return std::nullopt;
  }
  std::string_view rest = (text.size() >= 2 && text[1] == ':') ? text.substr(2) : text;
  DosPath result;
  result.drive = *drive;
  // "C:ARROW.M" starts from the current names, "C:\ARROW.M" from the root.
  if (rest.empty() || !is_separator(rest.front())) {
    result.names = current_names;
  }
  while (!rest.empty()) {
    const auto end = std::find_if(rest.begin(), rest.end(), is_separator);
    const auto length = static_cast<std::size_t>(end - rest.begin());
    const std::string_view name = rest.substr(0, length);
    // The last piece has no separator after it, so length + 1 would run past the end without the
    // minimum.
    rest.remove_prefix(std::min(rest.size(), length + 1));
    const bool is_last = rest.find_first_not_of("\\/") == std::string_view::npos;
    if (!apply_name(name, is_last, last, result.names)) {
      return std::nullopt;
    }
  }
  // Current names can make a short text too long: a directory of 60 characters plus "\ABCDEFGH"
  // gives 69, over the limit of 64.
  if (directory_text(result.names).size() > max_path_length) {
    return std::nullopt;
  }
  return result;
}

std::string directory_text(const std::vector<std::string>& names) {
  if (names.empty()) {
    return "\\";
  }
  std::string text;
  for (const std::string& name : names) {
    text += '\\';
    text += name;
  }
  return text;
}

}  // namespace pc::dos_rules
