#include "pc/headless/script_parser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

#include "pc/cp437.h"
#include "pc/key_table.h"
#include "pc/video.h"
#include "text/escape_control.h"
#include "text/whole_number.h"

namespace pc {
namespace {

constexpr int pause_max_ms = 600'000;
constexpr double wait_max_s = 600.0;

struct Token {
  bool quoted = false;
  std::string text;  // a word as written, or the quoted text in code page 437
  ScriptPosition position;
};

// A command word in any case ("wait", "WAIT"); word is upper case.
bool is_word(const Token& token, std::string_view word) {
  const auto upper = [](unsigned char c) { return std::toupper(c); };
  return !token.quoted && token.text.size() == word.size() &&
         std::equal(word.begin(), word.end(), token.text.begin(),
                    [&](char w, char t) { return w == upper(t); });
}

bool starts_with_digit(const Token& token) {
  return !token.quoted && std::isdigit(static_cast<unsigned char>(token.text[0])) != 0;
}

// A word written as a number ("5", "-1", ".5"): no key's name looks like that.
bool looks_like_number(const Token& token) {
  if (starts_with_digit(token)) {
    return true;
  }
  const std::string_view signs = "+-.";
  return !token.quoted && token.text.size() > 1 &&
         signs.find(token.text[0]) != std::string_view::npos &&
         (std::isdigit(static_cast<unsigned char>(token.text[1])) != 0 || token.text[1] == '.');
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Hands out the words and quoted texts of a script one at a time, following lines and
// columns. A fault ends the tokens; error() then says where and why.
class Tokenizer {
 public:
  // A byte-order mark at the start (an editor's UTF-8 mark) is no part of the script.
  explicit Tokenizer(std::string_view script) : script_(script) {
    if (script_.starts_with(byte_order_mark)) {
      at_ = line_start_ = byte_order_mark.size();
    }
  }

  std::optional<Token> next() {
    if (error_ || !skip_blanks_and_comments()) {
      return std::nullopt;
    }
    Token token{false, {}, here()};
    error_ = script_[at_] == '"' ? read_quoted(token) : read_word(token);
    if (error_) {
      return std::nullopt;
    }
    return token;
  }
  const std::optional<ScriptError>& error() const { return error_; }

 private:
  ScriptPosition here() const { return {line_, static_cast<int>(at_ - line_start_) + 1}; }
  bool at_separator() const {
    return at_ == script_.size() || script_[at_] == ' ' || script_[at_] == '\t' ||
           script_[at_] == '\n' || script_[at_] == '\r' || script_[at_] == '#';
  }

  // True when a token starts at at_.
  bool skip_blanks_and_comments() {
    while (at_ < script_.size()) {
      const char c = script_[at_];
      if (c == '\n') {
        ++line_;
        line_start_ = ++at_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++at_;
      } else if (c == '#') {
        while (at_ < script_.size() && script_[at_] != '\n') {
          ++at_;
        }
      } else {
        return true;
      }
    }
    return false;
  }

  std::optional<ScriptError> read_word(Token& token) {
    while (!at_separator()) {
      if (script_[at_] == '"') {
        return ScriptError{here(), "put a blank before a quoted text"};
      }
      token.text += script_[at_++];
    }
    return std::nullopt;
  }

  std::optional<ScriptError> read_quoted(Token& token) {
    token.quoted = true;
    ++at_;  // the opening quote
    for (;;) {
      if (at_ == script_.size() || script_[at_] == '\n') {
        return ScriptError{token.position, "the quoted text is not closed on its line"};
      }
      const ScriptPosition character_position = here();
      char c = script_[at_];
      if (c == '"') {
        ++at_;
        break;
      }
      if (c == '\\') {
        const char escaped = at_ + 1 < script_.size() ? script_[at_ + 1] : '\0';
        if (escaped != '"' && escaped != '\\') {
          return ScriptError{character_position, "inside quotes write \\\" or \\\\ only"};
        }
        token.text += escaped;
        at_ += 2;
        continue;
      }
      const std::optional<char32_t> code_point = read_utf8(script_, at_);
      const std::optional<std::uint8_t> code =
          code_point && *code_point >= U' ' ? unicode_to_cp437(*code_point) : std::nullopt;
      if (!code) {
        return ScriptError{character_position, "a character the PC keyboard cannot type"};
      }
      token.text += static_cast<char>(*code);
    }
    if (!at_separator()) {
      return ScriptError{here(), "put a blank after a quoted text"};
    }
    return std::nullopt;
  }

  std::string_view script_;
  std::size_t at_ = 0;
  std::size_t line_start_ = 0;
  int line_ = 1;
  std::optional<ScriptError> error_;
};

std::optional<int> whole_number(const Token* token, int low, int high) {
  if (token == nullptr || token->quoted) {
    return std::nullopt;
  }
  const std::optional<int> value = text::whole_number(token->text);
  if (!value || *value < low || *value > high) {
    return std::nullopt;
  }
  return value;
}

// A plain decimal number, all of text; false for anything else.
bool read_decimal(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
  const char* last = text.data() + text.size();
  const auto [end, failure] = std::from_chars(text.data(), last, value);
  return failure == std::errc{} && end == last;
#else
  // Emscripten's library lacks from_chars for doubles. strtod, in its only locale ("C"), reads
  // the same numbers once blanks, signs, words and hexadecimal are turned away.
  if (text.empty() || text.find_first_not_of("0123456789.eE-") != std::string::npos ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size();
#endif
}

std::optional<double> seconds(const Token& token) {
  double value = 0;
  if (token.quoted || !read_decimal(token.text, value) || !(value >= 0) || value > wait_max_s) {
    return std::nullopt;
  }
  return value;
}

// Turns the tokens into steps; each command takes the tokens it needs. The steps before a
// fault stay.
class StepReader {
 public:
  explicit StepReader(std::string_view script) : tokens_(script) {}

  std::optional<ScriptError> run(std::vector<ScriptStep>& steps) {
    while (const Token* taken = take()) {
      const Token token = *taken;  // the next take reuses the token taken
      if (std::optional<ScriptError> error = read_step(token, steps)) {
        return error;
      }
    }
    return tokens_.error();
  }

 private:
  // The next token, read ahead and kept until taken; null at the end or at a fault.
  const Token* peek() {
    if (!ahead_) {
      ahead_ = tokens_.next();
    }
    return ahead_ ? &*ahead_ : nullptr;
  }
  const Token* take() {
    if (peek() == nullptr) {
      return nullptr;
    }
    current_ = std::move(*ahead_);
    ahead_.reset();
    return &current_;
  }
  // The fault of a command whose token is wrong, or missing: then a broken token behind it
  // is the fault.
  ScriptError fault(const Token* wrong, const Token& command, std::string message) const {
    if (wrong == nullptr && tokens_.error()) {
      return *tokens_.error();
    }
    return ScriptError{wrong != nullptr ? wrong->position : command.position, std::move(message)};
  }

  std::optional<ScriptError> read_step(const Token& token, std::vector<ScriptStep>& steps) {
    if (token.quoted) {
      for (char c : token.text) {
        const Key key = Key::character(static_cast<std::uint8_t>(c));
        steps.push_back({StepKind::key, key, {}, 0, token.position});
      }
      return std::nullopt;
    }
    if (is_word(token, "WAIT")) {
      return read_wait(token, steps);
    }
    if (is_word(token, "PAUSE")) {
      const Token* duration = take();
      const std::optional<int> ms = whole_number(duration, 0, pause_max_ms);
      if (!ms) {
        return fault(duration, token, "PAUSE needs milliseconds from 0 to 600000");
      }
      steps.push_back({StepKind::pause, {}, {}, *ms, token.position});
      return std::nullopt;
    }
    for (const std::string_view word : {"CLICK", "PRESS", "MOVE", "DRAG"}) {
      if (is_word(token, word)) {
        return read_pointer(token, word, steps);
      }
    }
    if (is_word(token, "RELEASE")) {
      return read_release(token, steps);
    }
    if (const std::optional<Key> key = key_of_script_token(token.text)) {
      steps.push_back({StepKind::key, *key, {}, 0, token.position});
      return std::nullopt;
    }
    return ScriptError{token.position, "unknown key name '" + token.text + "'"};
  }

  std::optional<ScriptError> read_wait(const Token& token, std::vector<ScriptStep>& steps) {
    const Token* text = take();
    if (text == nullptr || !text->quoted || text->text.empty()) {
      return fault(text, token, "WAIT needs a quoted text to wait for");
    }
    ScriptStep step{StepKind::wait_text, {}, text->text, wait_bound_default_ms, token.position};
    if (const Token* bound = peek(); bound != nullptr && looks_like_number(*bound)) {
      const std::optional<double> bound_s = seconds(*take());
      if (!bound_s) {
        return ScriptError{current_.position, "WAIT's seconds '" + current_.text +
                                                  "' are out of range: from 0 to 600"};
      }
      step.duration_ms = static_cast<int>(std::lround(*bound_s * 1000.0));  // 1.001 s: 1001 ms
    }
    steps.push_back(std::move(step));
    return std::nullopt;
  }

  // CLICK, PRESS, MOVE and DRAG, each ROW COL [X Y]: the pointer to the cell, or to a pixel of
  // it. CLICK and PRESS take LEFT (the default) or RIGHT before the cell; a CLICK lets go at
  // once, a PRESS holds its button for the DRAGs that follow, until a RELEASE; either lets go
  // of every button held.
  std::optional<ScriptError> read_pointer(const Token& token, std::string_view word,
                                          std::vector<ScriptStep>& steps) {
    const bool presses = word == "CLICK" || word == "PRESS";
    const std::uint8_t button = presses ? read_button().value_or(left_button) : 0;
    if (word == "DRAG" && pressed_ == 0) {
      return ScriptError{token.position, "DRAG needs a button pressed first (PRESS)"};
    }
    std::optional<Key> place = read_place(token, word);
    if (!place) {
      return error_;
    }
    Key key = *place;
    if (presses) {
      key.name = KeyName::mouse_click;
      key.buttons = button;
      pressed_ |= button;
    } else {
      key.buttons = word == "DRAG" ? pressed_ : 0;
    }
    steps.push_back({StepKind::key, key, {}, 0, token.position});
    if (word == "CLICK") {
      steps.push_back({StepKind::key, Key::release(0, 0, pressed_), {}, 0, token.position});
      pressed_ = 0;
    }
    return std::nullopt;
  }

  // RELEASE: every button pressed lets go where the pointer is.
  std::optional<ScriptError> read_release(const Token& token, std::vector<ScriptStep>& steps) {
    if (pressed_ == 0) {
      return ScriptError{token.position, "RELEASE needs a button pressed first (PRESS)"};
    }
    steps.push_back({StepKind::key, Key::release(0, 0, pressed_), {}, 0, token.position});
    pressed_ = 0;
    return std::nullopt;
  }

  // LEFT or RIGHT, when the next token is one of them (where a cell must follow, so it is no
  // arrow key).
  std::optional<std::uint8_t> read_button() {
    const Token* side = peek();
    if (side == nullptr || (!is_word(*side, "LEFT") && !is_word(*side, "RIGHT"))) {
      return std::nullopt;
    }
    const bool right = is_word(*side, "RIGHT");
    take();
    return right ? right_button : left_button;
  }

  // ROW COL and, when a number follows, X Y: a move to the cell or to that pixel of it; empty
  // with error_ set on a fault.
  std::optional<Key> read_place(const Token& token, std::string_view word) {
    const Token* row_token = take();
    const std::optional<int> row = whole_number(row_token, 1, text_rows_max);
    const Token* column_token = row ? take() : nullptr;
    const std::optional<int> column = whole_number(column_token, 1, text_columns_max);
    if (!row || !column) {
      error_ = fault(row ? column_token : row_token, token,
                     std::string(word) + " needs a row from 1 to " + std::to_string(text_rows_max) +
                         " and a column from 1 to " + std::to_string(text_columns_max));
      return std::nullopt;
    }
    const Token* x_token = peek();
    if (x_token == nullptr || !starts_with_digit(*x_token)) {
      return Key::move(*row, *column);
    }
    const std::optional<int> x_px = whole_number(take(), 0, screen_width_max_px - 1);
    const Token* y_token = x_px ? take() : nullptr;
    const std::optional<int> y_px = whole_number(y_token, 0, screen_height_max_px - 1);
    if (!x_px || !y_px) {
      error_ = fault(x_px ? y_token : &current_, token,
                     std::string(word) + "'s pixel needs an x from 0 to " +
                         std::to_string(screen_width_max_px - 1) + " and a y from 0 to " +
                         std::to_string(screen_height_max_px - 1));
      return std::nullopt;
    }
    return Key::move_to_pixel(*row, *column, *x_px, *y_px);
  }

  Tokenizer tokens_;
  std::optional<Token> ahead_;
  Token current_;                     // the token last taken
  std::uint8_t pressed_ = 0;          // the buttons a PRESS holds down
  std::optional<ScriptError> error_;  // the fault read_place found
};

}  // namespace

ParsedScript parse_script(std::string_view script) {
  ParsedScript parsed;
  parsed.error = StepReader(script).run(parsed.steps);
  return parsed;
}

std::string describe_error(const ScriptError& error) {
  return "line " + std::to_string(error.position.line) + ", column " +
         std::to_string(error.position.column) + ": " + text::escape_control(error.message);
}

}  // namespace pc
