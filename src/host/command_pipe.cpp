/*
 * Turns lines of input into keystrokes for a command prompt and writes one answer line for each.
 * Control alternates: wait_key types a line, the program sends its command through display_send,
 * and the next wait_key at the prompt writes the answer before it reads on. The send counter and
 * the pending flag tie an answer to its line, and in_command_ tells a form's keys from the
 * prompt's. connect must come before the first send or probe, as inner_ is used without a check.
 */
#include "host/command_pipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "client/display_client.h"
#include "host/exit_status.h"
#include "host/line_reader.h"
#include "host/trace_channel.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace host {
namespace {

// The keys that type a line: UTF-8 characters as their code page 437 bytes, '?' for one the page
// lacks, and a byte that is no UTF-8 as it stands.
void type_line(std::string_view line, std::deque<pc::Key>& keys) {
  // A byte that cannot be decoded is stepped over here by one, so the rest of the line is still
  // typed.
  std::size_t at = 0;
  while (at < line.size()) {
    const std::optional<char32_t> code_point = pc::read_utf8(line, at);
    if (!code_point) {
      keys.push_back(pc::Key::character(static_cast<std::uint8_t>(line[at++])));
      continue;
    }
    keys.push_back(pc::Key::character(pc::unicode_to_cp437(*code_point).value_or('?')));
  }
  keys.push_back(pc::Key::of(pc::KeyName::enter));
}

constexpr std::uint8_t refused_status = '2';

// Any other first byte after a send counts as no answer, and the next wait_key at the prompt then
// stops the program.
bool is_answer_status(std::uint8_t status) {
  return status == '0' || status == '1' || status == '2';
}

}  // namespace

// Reading goes by the descriptor, so bytes that stdio has already buffered from input would be
// missed.
CommandPipe::CommandPipe(std::unique_ptr<pc::FrontEnd> forms, std::FILE* input, std::FILE* output,
                         bool raw)
    : forms_(std::move(forms)), input_bytes_(fileno(input)), output_(output), raw_(raw) {}

void CommandPipe::display_send(std::span<std::uint8_t> request) {
  // The command text ends at the byte of value 1; the answer overwrites it.
  const std::vector<std::uint8_t> command(
      request.begin(), std::find(request.begin(), request.end(), std::uint8_t{1}));
  // Set just around the inner call: keys asked for meanwhile belong to a form and come from
  // forms_.
  in_command_ = true;
  inner_->display_send(request);
  in_command_ = false;
  ++sends_;
  last_answered_ = !request.empty() && is_answer_status(request[0]);
  last_buffer_.assign(request.begin(), request.end());
  // Only commands sent while a typed line is pending count; what the program sends before its
  // first line is not reported.
  if (line_pending_ && !request.empty() && request[0] == refused_status) {
    report_refusal(command);
  }
}

// The flag is set before the early return, so any_refused() is right even when nothing is to be
// printed.
void CommandPipe::report_refusal(std::span<const std::uint8_t> command) {
  any_refused_ = true;
  if (messages_ == nullptr || !refusals_reported_) {
    return;
  }
  const std::string text(command.begin(), command.end());
  const std::string reason =
      refusal_reason_ ? pc::cp437_to_utf8(refusal_reason_()) : std::string("refused");
  std::fprintf(messages_, "%sline %zu: %s: %s\n", message_prefix_.c_str(), lines_read_,
               pc::cp437_to_utf8(text).c_str(), reason.c_str());
  std::fflush(messages_);
}

void CommandPipe::display_probe(std::span<std::uint8_t> request) {
  inner_->display_probe(request);
}

pc::Key CommandPipe::wait_key(const pc::Video& video, const pc::Mouse& mouse) {
  if (in_command_) {
    return forms_->wait_key(video, mouse);
  }
  if (!last_answered_) {
    throw HostStop{exit_status::setup_failed, std::string(client::no_display_manager_message)};
  }
  // Typed keys left over mean the line is still being entered. Once they are gone the old answer
  // goes out first, as the next line replaces the state it is built from. A new line brings at
  // least Enter, so front() has a key.
  if (typed_.empty()) {
    write_answer(video);
    type_next_line();
  }
  const pc::Key key = typed_.front();
  typed_.pop_front();
  return key;
}

void CommandPipe::write_answer(const pc::Video& video) {
  if (!line_pending_) {
    return;
  }
  line_pending_ = false;
  std::string answer;
  // An unchanged count means that the line sent nothing, so the screen and buffer hold no answer
  // to it.
  if (sends_ == sends_before_line_) {
    answer = "\n";
  } else if (raw_) {
    answer = trace_text(last_buffer_) + '\n';
  } else {
    const std::vector<std::string> rows = video.text_rows();
    answer = (rows.size() > 1 ? rows[1] : std::string()) + '\n';
  }
  write_output(answer);
}

void CommandPipe::write_output(const std::string& text) {
  // Cleared so that a failure without its own code does not show an older error.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), output_) == text.size();
  // Flushing sends each answer out before the next line is awaited, and runs even after a short
  // write.
  if (std::fflush(output_) != 0 || !written) {
    const int reason = errno;
    throw HostStop{exit_status::setup_failed,
                   "cannot write the answers to standard output" +
                       (reason != 0 ? ": " + std::string(std::strerror(reason)) : std::string())};
  }
}

void CommandPipe::type_next_line() {
  const NextByte next_byte = [this] { return input_bytes_.next_byte(); };
  BoundedLine line = read_bounded_line(next_byte, pc::LineInput::length_max);
  ++lines_read_;
  // Every line that is too long still gets its empty answer and its number, so answers and line
  // numbers keep in step with the input.
  while (line.too_long) {
    if (messages_ != nullptr) {
      std::fprintf(messages_, "%sline %zu is longer than %zu characters: not sent\n",
                   message_prefix_.c_str(), lines_read_, pc::LineInput::length_max);
      std::fflush(messages_);
    }
    write_output("\n");
    line = read_bounded_line(next_byte, pc::LineInput::length_max);
    ++lines_read_;
  }
  // The end of the input ends the program as an empty line does.
  type_line(line.text, typed_);
  line_pending_ = true;
  // Recorded before the keys are handed out, so any send the line causes raises the count above
  // it.
  sends_before_line_ = sends_;
}

}  // namespace host
