#include "pc/headless/script_parser.h"

#include <cctype>
#include <charconv>

#include "pc/cp437.h"
#include "pc/key_table.h"
#include "pc/video.h"

namespace pc {
namespace {

constexpr int pause_max_ms = 600'000;
constexpr double wait_max_s = 600.0;

struct Token {
  bool quoted = false;
  std::string text;  // a word as written, or the quoted text in code page 437
  ScriptPosition position;
};

bool same_name(std::string_view word, std::string_view name) {
  if (word.size() != name.size()) {
    return false;
  }
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (std::toupper(static_cast<unsigned char>(word[at])) != name[at]) {
      return false;
    }
  }
  return true;
}

// Splits the script into words and quoted texts, following lines and columns.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view script) : script_(script) {}

  std::optional<ScriptError> run(std::vector<Token>& tokens) {
    while (skip_blanks_and_comments()) {
      Token token{false, {}, here()};
      std::optional<ScriptError> error =
          script_[at_] == '"' ? read_quoted(token) : read_word(token);
      if (error) {
        return error;
      }
      tokens.push_back(std::move(token));
    }
    return std::nullopt;
  }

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
};

std::optional<int> whole_number(const Token& token, int low, int high) {
  int value = 0;
  const char* last = token.text.data() + token.text.size();
  const auto [end, failure] = std::from_chars(token.text.data(), last, value);
  if (token.quoted || failure != std::errc{} || end != last || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> seconds(const Token& token) {
  double value = 0;
  const char* last = token.text.data() + token.text.size();
  const auto [end, failure] = std::from_chars(token.text.data(), last, value);
  if (token.quoted || failure != std::errc{} || end != last || !(value >= 0) ||
      value > wait_max_s) {
    return std::nullopt;
  }
  return value;
}

// Turns the tokens into steps; each command takes the tokens it needs.
class StepReader {
 public:
  explicit StepReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  std::optional<ScriptError> run(std::vector<ScriptStep>& steps) {
    while (at_ < tokens_.size()) {
      if (std::optional<ScriptError> error = read_step(steps)) {
        return error;
      }
    }
    return std::nullopt;
  }

 private:
  const Token* next_token() { return at_ < tokens_.size() ? &tokens_[at_++] : nullptr; }

  std::optional<ScriptError> read_step(std::vector<ScriptStep>& steps) {
    const Token& token = tokens_[at_++];
    if (token.quoted) {
      for (char c : token.text) {
        const Key key = Key::character(static_cast<std::uint8_t>(c));
        steps.push_back({StepKind::key, key, {}, 0, token.position});
      }
      return std::nullopt;
    }
    if (same_name(token.text, "WAIT")) {
      return read_wait(token, steps);
    }
    if (same_name(token.text, "PAUSE")) {
      const Token* duration = next_token();
      std::optional<int> ms = duration ? whole_number(*duration, 0, pause_max_ms) : std::nullopt;
      if (!ms) {
        return ScriptError{duration ? duration->position : token.position,
                           "PAUSE needs milliseconds from 0 to 600000"};
      }
      steps.push_back({StepKind::pause, {}, {}, *ms, token.position});
      return std::nullopt;
    }
    if (same_name(token.text, "CLICK") || same_name(token.text, "MOVE")) {
      return read_cell(token, steps);
    }
    if (const std::optional<Key> key = key_of_script_token(token.text)) {
      steps.push_back({StepKind::key, *key, {}, 0, token.position});
      return std::nullopt;
    }
    return ScriptError{token.position, "unknown key name '" + token.text + "'"};
  }

  std::optional<ScriptError> read_wait(const Token& token, std::vector<ScriptStep>& steps) {
    const Token* text = next_token();
    if (text == nullptr || !text->quoted || text->text.empty()) {
      return ScriptError{text ? text->position : token.position,
                         "WAIT needs a quoted text to wait for"};
    }
    int bound_ms = wait_bound_default_ms;
    if (at_ < tokens_.size() && !tokens_[at_].quoted &&
        std::isdigit(static_cast<unsigned char>(tokens_[at_].text[0])) != 0) {
      std::optional<double> bound = seconds(tokens_[at_]);
      if (!bound) {
        return ScriptError{tokens_[at_].position, "WAIT's bound is seconds from 0 to 600"};
      }
      bound_ms = static_cast<int>(*bound * 1000.0);
      ++at_;
    }
    steps.push_back({StepKind::wait_text, {}, text->text, bound_ms, token.position});
    return std::nullopt;
  }

  std::optional<ScriptError> read_cell(const Token& token, std::vector<ScriptStep>& steps) {
    const bool click = same_name(token.text, "CLICK");
    const Token* row_token = next_token();
    const Token* column_token = row_token ? next_token() : nullptr;
    std::optional<int> row = row_token ? whole_number(*row_token, 1, text_rows_max) : std::nullopt;
    std::optional<int> column =
        column_token ? whole_number(*column_token, 1, text_columns_max) : std::nullopt;
    if (!row || !column) {
      const Token* wrong = !row ? row_token : column_token;
      return ScriptError{wrong ? wrong->position : token.position,
                         std::string(click ? "CLICK" : "MOVE") + " needs a row from 1 to " +
                             std::to_string(text_rows_max) + " and a column from 1 to " +
                             std::to_string(text_columns_max)};
    }
    const Key key = click ? Key::click(*row, *column) : Key::move(*row, *column);
    steps.push_back({StepKind::key, key, {}, 0, token.position});
    return std::nullopt;
  }

  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
};

}  // namespace

ParsedScript parse_script(std::string_view script) {
  ParsedScript parsed;
  std::vector<Token> tokens;
  parsed.error = Tokenizer(script).run(tokens);
  if (!parsed.error) {
    parsed.error = StepReader(tokens).run(parsed.steps);
  }
  return parsed;
}

std::string describe_error(const ScriptError& error) {
  return "line " + std::to_string(error.position.line) + ", column " +
         std::to_string(error.position.column) + ": " + error.message;
}

}  // namespace pc
