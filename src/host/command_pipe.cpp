#include "host/command_pipe.h"

#include <cstdio>
#include <string>

#include "client/display_client.h"
#include "host/exit_status.h"
#include "host/trace_channel.h"
#include "pc/cp437.h"
#include "pc/video.h"

namespace host {
namespace {

// The keys that type a line: UTF-8 characters as their code page 437 bytes, '?' for one the page
// lacks, and a byte that is no UTF-8 as it stands.
void type_line(std::string_view line, std::deque<pc::Key>& keys) {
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

bool is_answer_status(std::uint8_t status) {
  return status == '0' || status == '1' || status == '2';
}

}  // namespace

CommandPipe::CommandPipe(std::unique_ptr<pc::FrontEnd> forms, std::FILE* input, std::FILE* output,
                         bool raw)
    : forms_(std::move(forms)), input_(input), output_(output), raw_(raw) {}

void CommandPipe::display_send(std::span<std::uint8_t> request) {
  in_command_ = true;
  inner_->display_send(request);
  in_command_ = false;
  ++sends_;
  last_answered_ = !request.empty() && is_answer_status(request[0]);
  last_buffer_.assign(request.begin(), request.end());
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
  if (sends_ == sends_before_line_) {
    answer = "\n";
  } else if (raw_) {
    answer = trace_text(last_buffer_) + '\n';
  } else {
    const std::vector<std::string> rows = video.text_rows();
    answer = (rows.size() > 1 ? rows[1] : std::string()) + '\n';
  }
  std::fwrite(answer.data(), 1, answer.size(), output_);
  std::fflush(output_);
}

void CommandPipe::type_next_line() {
  std::string line;
  for (int c = std::getc(input_); c != EOF && c != '\n'; c = std::getc(input_)) {
    line += static_cast<char>(c);
  }
  // The end of the input ends the program as an empty line does.
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  type_line(line, typed_);
  line_pending_ = true;
  sends_before_line_ = sends_;
}

}  // namespace host
