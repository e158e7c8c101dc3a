/*
 * Turns a text script into a list of keys in one pass from left to right. A character outside
 * braces becomes a key directly; text inside braces is tried as a click or a pointer move first,
 * then looked up by name. The helpers return no key on failure and write the reason straight into
 * the result's error, so the main loop can stop at once and return the keys gathered so far.
 */
#include "pc/key_script.h"

#include <array>
#include <charconv>
#include <optional>

namespace pc {
namespace {

struct ScriptName {
  std::string_view script;
  KeyName name;
};

// The size must match the rows: with a larger one the spare entries would have empty names, and {}
// would match the first of them. Names match exactly, so {esc} is unknown.
constexpr std::array<ScriptName, 29> script_names = {{
    {"ESC", KeyName::escape},
    {"RET", KeyName::enter},
    {"TAB", KeyName::tab},
    {"BAT", KeyName::back_tab},
    {"UP", KeyName::up},
    {"DOWN", KeyName::down},
    {"RIGHT", KeyName::right},
    {"LEFT", KeyName::left},
    {"F1", KeyName::f1},
    {"F2", KeyName::f2},
    {"F3", KeyName::f3},
    {"F4", KeyName::f4},
    {"F5", KeyName::f5},
    {"F6", KeyName::f6},
    {"F7", KeyName::f7},
    {"F8", KeyName::f8},
    {"F9", KeyName::f9},
    {"F10", KeyName::f10},
    {"PGUP", KeyName::page_up},
    {"PGDN", KeyName::page_down},
    {"HOME", KeyName::home},
    {"END", KeyName::end},
    {"INS", KeyName::insert},
    {"DEL", KeyName::del},
    {"BS", KeyName::backspace},
    {"S-UP", KeyName::shift_up},
    {"S-DOWN", KeyName::shift_down},
    {"S-RIGHT", KeyName::shift_right},
    {"S-LEFT", KeyName::shift_left},
}};

// "CLICK r c", the inside of "{CLICK r c}".
std::optional<Key> parse_click(std::string_view inside, std::string& error) {
  std::array<int, 2> numbers{};
  std::size_t at = 5;  // after "CLICK"
  for (int& number : numbers) {
    while (at < inside.size() && inside[at] == ' ') {
      ++at;
    }
    const char* first = inside.data() + at;
    const char* last = inside.data() + inside.size();
    // from_chars does not skip blanks, hence the loop above. A number too large for int fails here
    // just as missing digits do.
    const auto [end, failure] = std::from_chars(first, last, number);
    if (failure != std::errc{} || end == first) {
      error = "{CLICK row column} needs two numbers";
      return std::nullopt;
    }
    at = static_cast<std::size_t>(end - inside.data());
  }
  // {CLICK 3 4 5} is refused here: reading stops after the 4, at index 9 of 11.
  if (at != inside.size()) {
    error = "{CLICK row column} has text after the numbers";
    return std::nullopt;
  }
  return Key::click(numbers[0], numbers[1]);
}

// "MOVE r c" or "MOVE r c x y", the inside of "{MOVE ...}": the pointer to a cell, or to a
// pixel in it.
std::optional<Key> parse_move(std::string_view inside, std::string& error) {
  std::array<int, 4> numbers{};
  std::size_t count = 0;
  std::size_t at = 4;  // after "MOVE"
  while (at < inside.size() && count < numbers.size()) {
    while (at < inside.size() && inside[at] == ' ') {
      ++at;
    }
    const char* first = inside.data() + at;
    const char* last = inside.data() + inside.size();
    const auto [end, failure] = std::from_chars(first, last, numbers.at(count));
    // Not yet an error: the check after the loop decides from the count and the place reached.
    if (failure != std::errc{} || end == first) {
      break;
    }
    ++count;
    at = static_cast<std::size_t>(end - inside.data());
  }
  // {MOVE 3 4 5} fails with a count of 3, {MOVE 3 4 z} because reading stopped at the z.
  if (at != inside.size() || (count != 2 && count != 4)) {
    error = "{MOVE row column} or {MOVE row column x y} needs two or four numbers";
    return std::nullopt;
  }
  if (count == 2) {
    return Key::move(numbers[0], numbers[1]);
  }
  return Key::move_to_pixel(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<Key> parse_named_key(std::string_view inside, std::string& error) {
  if (inside.starts_with("CLICK")) {
    return parse_click(inside, error);
  }
  if (inside.starts_with("MOVE")) {
    return parse_move(inside, error);
  }
  for (const ScriptName& entry : script_names) {
    if (entry.script == inside) {
      return Key::of(entry.name);
    }
  }
  error = "unknown key name {" + std::string(inside) + "}";
  return std::nullopt;
}

}  // namespace

KeyScript parse_key_script(std::string_view script) {
  KeyScript result;
  std::size_t at = 0;
  while (at < script.size()) {
    const char c = script[at];
    if (c != '{') {
      result.keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
      ++at;
      continue;
    }
    // This comes before the search for a closing brace, or the second brace would be taken as the
    // start of a name.
    if (at + 1 < script.size() && script[at + 1] == '{') {
      result.keys.push_back(Key::character('{'));
      at += 2;
      continue;
    }
    const std::size_t close = script.find('}', at);
    if (close == std::string_view::npos) {
      result.error = "a brace is not closed (write {{ for a brace)";
      return result;
    }
    // For {F1} at index 0 the closing brace is at 3, the name is the two characters from 1, and
    // reading resumes at 4.
    std::optional<Key> key = parse_named_key(script.substr(at + 1, close - at - 1), result.error);
    if (!key) {
      return result;
    }
    result.keys.push_back(*key);
    at = close + 1;
  }
  return result;
}

}  // namespace pc
