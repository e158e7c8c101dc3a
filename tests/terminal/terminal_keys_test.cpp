// Whatever a terminal sends, the keys that come out are keys of the key table (or characters,
// Alt keys, clicks and pointer moves, which have rules of their own), and every key of the
// table can be typed on some terminal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pc/key_table.h"
#include "pc/terminal/key_decoder.h"

namespace {

using pc::Key;
using pc::KeyName;

// Every byte alone; ESC with every byte; CSI and SS3 with the parameters terminals send and
// every final byte; the Linux console's function keys; mouse reports with each kind of button.
std::vector<std::string> terminal_inputs() {
  std::vector<std::string> inputs;
  for (int byte = 0; byte < 256; ++byte) {
    inputs.emplace_back(1, static_cast<char>(byte));
    inputs.push_back("\x1b" + std::string(1, static_cast<char>(byte)));
  }
  const std::vector<std::string> parameters = {"",    "1",   "2",   "3",   "1;2", "1;3",
                                               "1;5", "1;6", "2;2", "3;5", "5;2", "6;5"};
  for (const char* introducer : {"\x1b[", "\x1bO"}) {
    for (int number = 0; number <= 34; ++number) {
      for (const char final_byte : {'~', '^', '$', '@'}) {
        inputs.push_back(introducer + std::to_string(number) + final_byte);
      }
    }
    for (const std::string& parameter : parameters) {
      for (char final_byte = 0x40; final_byte <= 0x7e; ++final_byte) {
        inputs.push_back(introducer + parameter + final_byte);
      }
    }
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    inputs.push_back(std::string("\x1b[[") + letter);
  }
  for (const int button : {0, 4, 32, 35, 64, 65, 66}) {
    inputs.push_back("\x1b[<" + std::to_string(button) + ";10;5M");
    inputs.push_back(std::string("\x1b[M") + static_cast<char>(32 + button) + "*%");
  }
  return inputs;
}

std::vector<Key> keys_of(const std::string& input) {
  pc::terminal::KeyDecoder decoder;
  decoder.feed(input, 0);
  std::vector<Key> keys;
  for (const std::int64_t now_ms : {std::int64_t{0}, pc::terminal::KeyDecoder::escape_delay_ms}) {
    while (const std::optional<pc::terminal::TerminalInput> next = decoder.next(now_ms)) {
      if (next->kind == pc::terminal::InputKind::key) {
        keys.push_back(next->key);
      }
    }
  }
  return keys;
}

TEST(TerminalKeys, AreKeysOfTheTableAndEveryKeyOfTheTableCanBeTyped) {
  std::set<const pc::KeySpelling*> typed;
  for (const std::string& input : terminal_inputs()) {
    for (const Key& key : keys_of(input)) {
      const pc::KeySpelling* row = pc::spelling_of(key);
      const bool has_rule = key.name == KeyName::character || key.name == KeyName::alt ||
                            key.name == KeyName::ctrl || key.name == KeyName::mouse_click ||
                            key.name == KeyName::mouse_move || key.name == KeyName::mouse_release;
      EXPECT_TRUE(row != nullptr || has_rule)
          << "key " << static_cast<int>(key.name) << " from " << testing::PrintToString(input);
      if (row != nullptr) {
        typed.insert(row);
      }
    }
  }
  for (const pc::KeySpelling& row : pc::key_spellings()) {
    if (row.key.name == KeyName::close) {
      continue;  // a window's close button; a terminal has none
    }
    EXPECT_TRUE(typed.contains(&row)) << "no terminal input types " << row.description;
  }
}

}  // namespace
