#include "pc/key.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace pc {
namespace {

struct KeyNames {
  KeyName name;
  std::string_view display;  // the display manager's three-letter name
  std::string_view script;   // the name in braces in a key script
  std::string_view readable;
};

constexpr std::array<KeyNames, 26> key_names = {{
    {KeyName::escape, "ESC", "ESC", "Esc"},
    {KeyName::enter, "RET", "RET", "Enter"},
    {KeyName::tab, "TAB", "TAB", "Tab"},
    {KeyName::back_tab, "BAT", "BAT", "Shift-Tab"},
    {KeyName::up, "UPA", "UP", "Up"},
    {KeyName::down, "DNA", "DOWN", "Down"},
    {KeyName::right, "RIA", "RIGHT", "Right"},
    {KeyName::left, "LEA", "LEFT", "Left"},
    {KeyName::f1, "FK1", "F1", "F1"},
    {KeyName::f2, "FK2", "F2", "F2"},
    {KeyName::f3, "FK3", "F3", "F3"},
    {KeyName::f4, "FK4", "F4", "F4"},
    {KeyName::f5, "FK5", "F5", "F5"},
    {KeyName::f6, "FK6", "F6", "F6"},
    {KeyName::f7, "FK7", "F7", "F7"},
    {KeyName::f8, "FK8", "F8", "F8"},
    {KeyName::f9, "FK9", "F9", "F9"},
    {KeyName::f10, "FK0", "F10", "F10"},
    {KeyName::page_up, "PGU", "PGUP", "PgUp"},
    {KeyName::page_down, "PGD", "PGDN", "PgDn"},
    {KeyName::home, "", "HOME", "Home"},
    {KeyName::end, "", "END", "End"},
    {KeyName::insert, "", "INS", "Insert"},
    {KeyName::del, "", "DEL", "Delete"},
    {KeyName::backspace, "", "BS", "Backspace"},
    {KeyName::mouse_click, "", "", "Click"},
}};

const KeyNames* names_of(KeyName name) {
  for (const KeyNames& entry : key_names) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

[[noreturn]] void bad_script(std::string_view script, std::string_view why) {
  std::fprintf(stderr, "bad key script \"%.*s\": %.*s\n", static_cast<int>(script.size()),
               script.data(), static_cast<int>(why.size()), why.data());
  std::abort();
}

// "{CLICK r c}" without the braces: "CLICK r c".
Key parse_click(std::string_view script, std::string_view inside) {
  std::array<int, 2> numbers{};
  std::size_t at = 5;  // after "CLICK"
  for (int& number : numbers) {
    while (at < inside.size() && inside[at] == ' ') {
      ++at;
    }
    const char* first = inside.data() + at;
    const char* last = inside.data() + inside.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end == first) {
      bad_script(script, "{CLICK row column} needs two numbers");
    }
    at = static_cast<std::size_t>(end - inside.data());
  }
  if (at != inside.size()) {
    bad_script(script, "{CLICK row column} has text after the numbers");
  }
  return Key::click(numbers[0], numbers[1]);
}

Key parse_named_key(std::string_view script, std::string_view inside) {
  if (inside.starts_with("CLICK")) {
    return parse_click(script, inside);
  }
  for (const KeyNames& entry : key_names) {
    if (!entry.script.empty() && entry.script == inside) {
      return Key::of(entry.name);
    }
  }
  bad_script(script, "unknown key name in braces");
}

}  // namespace

std::string_view display_key_name(KeyName name) {
  const KeyNames* entry = names_of(name);
  return entry == nullptr ? std::string_view{} : entry->display;
}

std::string describe_key(const Key& key) {
  if (key.name == KeyName::character) {
    return "'" + std::string(1, static_cast<char>(key.code)) + "'";
  }
  if (key.name == KeyName::mouse_click) {
    return "Click at " + std::to_string(key.row) + "," + std::to_string(key.column);
  }
  const KeyNames* entry = names_of(key.name);
  return entry == nullptr ? std::string("?") : std::string(entry->readable);
}

std::vector<Key> parse_key_script(std::string_view script) {
  std::vector<Key> keys;
  std::size_t at = 0;
  while (at < script.size()) {
    const char c = script[at];
    if (c != '{') {
      keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
      ++at;
      continue;
    }
    if (at + 1 < script.size() && script[at + 1] == '{') {
      keys.push_back(Key::character('{'));
      at += 2;
      continue;
    }
    const std::size_t close = script.find('}', at);
    if (close == std::string_view::npos) {
      bad_script(script, "a brace is not closed (write {{ for a brace)");
    }
    keys.push_back(parse_named_key(script, script.substr(at + 1, close - at - 1)));
    at = close + 1;
  }
  return keys;
}

}  // namespace pc
