#include "pc/terminal/key_decoder.h"

#include <utility>

#include "pc/terminal/input_scan.h"

namespace pc::terminal {
namespace {

constexpr char escape_byte = '\x1b';
constexpr char ctrl_c_byte = '\x03';
constexpr char ctrl_z_byte = '\x1a';
// Dropped sequences kept for take_answers beyond this are noise nobody takes.
constexpr std::size_t kept_answers_max = 4096;

// A piece dropped that may be an answer: a control sequence or an application string.
bool may_be_answer(std::string_view piece) {
  return piece.size() > 2 && piece[0] == escape_byte && (piece[1] == '[' || piece[1] == '_');
}

// A byte below 128 other than ESC.
Scan scan_ascii(char byte) {
  switch (byte) {
    case ctrl_c_byte:
      return Scan{false, 1, TerminalInput::interrupt()};
    case ctrl_z_byte:
      return Scan{false, 1, TerminalInput::suspend()};
    case '\r':
    case '\n':
      return Scan::key(1, Key::of(KeyName::enter));
    case '\t':
      return Scan::key(1, Key::of(KeyName::tab));
    case '\b':
    case '\x7f':
      return Scan::key(1, Key::of(KeyName::backspace));
    default:
      break;
  }
  if (byte >= ' ' && byte <= '~') {
    return Scan::key(1, Key::character(static_cast<std::uint8_t>(byte)));
  }
  constexpr char ctrl_a_byte = '\x01';
  if (byte >= ctrl_a_byte && byte <= ctrl_z_byte) {
    return Scan::key(1, Key::with_ctrl(static_cast<std::uint8_t>('A' + (byte - ctrl_a_byte))));
  }
  return Scan::drop(1);  // the other control bytes mean nothing to the PC programs
}

Scan scan_front(std::string_view bytes, bool escape_ended_read) {
  const char first = bytes.front();
  if (first == escape_byte) {
    return scan_escape(bytes, escape_ended_read);
  }
  if (static_cast<unsigned char>(first) >= 0x80) {
    return scan_utf8(bytes);
  }
  return scan_ascii(first);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) {
    return;
  }
  if (!pending_.empty() && pending_.back() == escape_byte) {
    escape_ending_read_ = pending_.size() - 1;
  }
  if (expected_rest_ && expected_rest_->at == pending_.size() &&
      now_ms > expected_rest_->until_ms) {
    expected_rest_.reset();  // what comes this late is the user's
  }
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
}

std::optional<TerminalInput> KeyDecoder::next(std::int64_t now_ms) {
  while (!pending_.empty()) {
    if (!drop_expected_rest(now_ms)) {
      return std::nullopt;
    }
    if (pending_.empty()) {
      break;
    }
    const bool escape_ended_read = escape_ending_read_ == 0;
    Scan scan = scan_front(pending_, escape_ended_read);
    if (scan.incomplete) {
      if (now_ms - last_byte_ms_ < escape_delay_ms) {
        return std::nullopt;
      }
      if (const auto rest = rest_of_answer(pending_)) {
        keep_answer(pending_.size());
        erase_front(pending_.size());  // cut short, it reaches to the end of what came
        expect_answer_rest(*rest, last_byte_ms_);
        continue;
      }
      scan = settle_cut_short(pending_, escape_ended_read);
    }
    if (!scan.input && may_be_answer(std::string_view(pending_).substr(0, scan.length))) {
      keep_answer(scan.length);
    }
    erase_front(scan.length);
    if (scan.input) {
      return scan.input;
    }
  }
  return std::nullopt;
}

bool KeyDecoder::drop_expected_rest(std::int64_t now_ms) {
  if (!expected_rest_ || expected_rest_->at != 0) {
    return true;
  }
  const RestMatch match = match_rest(pending_, expected_rest_->rest);
  if (match.kind == RestMatch::Kind::cut_short && now_ms - last_byte_ms_ < escape_delay_ms) {
    return false;
  }
  expected_rest_.reset();  // whether it came or not, only the next bytes can be the rest
  if (match.kind == RestMatch::Kind::whole) {
    keep_answer(match.length);
    erase_front(match.length);
  }
  return true;
}

void KeyDecoder::expect_answer_rest(AnswerRest rest, std::int64_t now_ms) {
  expected_rest_ = ExpectedRest{rest, pending_.size(), now_ms + answer_rest_wait_ms};
}

std::string KeyDecoder::take_answers() {
  return std::exchange(answers_, std::string());
}

void KeyDecoder::keep_answer(std::size_t length) {
  if (answers_.size() + length <= kept_answers_max) {
    answers_.append(pending_, 0, length);
  }
}

void KeyDecoder::erase_front(std::size_t length) {
  pending_.erase(0, length);
  if (expected_rest_) {
    if (expected_rest_->at >= length) {
      expected_rest_->at -= length;
    } else {
      expected_rest_.reset();  // a piece reached into where the rest would start
    }
  }
  if (escape_ending_read_ != std::string::npos) {
    escape_ending_read_ =
        escape_ending_read_ >= length ? escape_ending_read_ - length : std::string::npos;
  }
}

std::optional<std::int64_t> KeyDecoder::wait_ms(std::int64_t now_ms) const {
  if (pending_.empty()) {
    return std::nullopt;
  }
  return std::max<std::int64_t>(0, last_byte_ms_ + escape_delay_ms - now_ms);
}

}  // namespace pc::terminal
