#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The DOS rules for a whole path: drive letter and colon, "\" or "/", ".", "..", paths relative
// to a drive's current directory. No I/O: the result is the drive and the list of 8.3 names from
// its root, each in its upper-case form.
namespace pc::dos_rules {

// The longest path DOS takes, as typed and once resolved from the root ("\UTIL\ARROW.M").
inline constexpr std::size_t max_path_length = 64;

struct DosPath {
  char drive = 'C';
  std::vector<std::string> names;  // from the drive's root, upper case; empty for the root
};

enum class LastName : bool {
  plain,     // every name must be a valid 8.3 name
  wildcard,  // the last name may hold "*" and "?" (a listing's file pattern)
};

// The drive named by the path ("C:..." or "c:..."), or default_drive when it names none.
// Empty when the text before the colon is no drive letter.
[[nodiscard]] std::optional<char> path_drive(std::string_view text, char default_drive);

// Resolves text against current_names (the current directory of the path's drive). ".." at the
// root stays at the root, as DOS does. Empty when DOS refuses the path: longer than
// max_path_length, a control byte, a name DOS refuses.
[[nodiscard]] std::optional<DosPath> resolve_path(std::string_view text, char default_drive,
                                                  const std::vector<std::string>& current_names,
                                                  LastName last = LastName::plain);

// "\" for the root, "\UTIL\MOUSE" below it.
std::string directory_text(const std::vector<std::string>& names);

}  // namespace pc::dos_rules
