#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The DOS rules for one name: 8.3 form, the characters DOS allows, device names, and the
// blank-filled 8 + 3 form of directory entries and file control blocks.
namespace pc::dos_rules {

inline constexpr std::size_t base_length = 8;
inline constexpr std::size_t extension_length = 3;

// A name as a directory entry holds it: 8 + 3 characters, blank-filled, no dot.
struct FcbName {
  std::array<char, base_length> base{};
  std::array<char, extension_length> extension{};
};

// True for a character DOS accepts in a file name (letters, digits, bytes above 127 and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~).
bool is_name_character(char c);

// "arrow.m" -> "ARROW.M"; empty when DOS refuses the name: more than 8 + 3 characters, a
// character DOS does not allow, more than one dot, an empty base. Wildcards are refused too.
std::optional<std::string> canonical_name(std::string_view name);

// True for the names DOS gives its devices (CON, NUL, PRN, AUX, COM1-4, LPT1-3), whatever the
// extension: "NUL.M" is the device too.
bool is_device_name(std::string_view canonical);

// "ARROW.M" -> "ARROW   " + "M  ".
FcbName to_fcb_name(std::string_view canonical);
// "*.M", "AR?OW.*" -> the 8 + 3 pattern with "?" for any character ("*" fills the rest of its
// part with "?"); empty when the pattern holds a character DOS refuses.
std::optional<FcbName> wildcard_pattern(std::string_view pattern);
// "?" in the pattern matches any character; other characters match without regard to case.
bool matches(const FcbName& pattern, const FcbName& name);

char to_upper(char c);

// The DOS name of a host name that is a valid 8.3 name as it stands ("arrow.m" -> "ARROW.M");
// empty for any other host name ("arrow." or "long-name.m") and for a device name, which no
// host entry may take.
std::optional<std::string> dos_name_of_host(std::string_view host_name);

// The key that puts DOS names in directory order: the blank-filled 8 + 3 form, compared byte by
// byte, so that "AB.M" comes before "AB!.M" as the names stand in a directory entry.
std::string directory_order_key(std::string_view canonical);

}  // namespace pc::dos_rules
