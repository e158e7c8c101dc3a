#include "host/command_pipe.h"

#include <algorithm>
#include <istream>
#include <ostream>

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

constexpr std::uint8_t refused_status = '2';

bool is_answer_status(std::uint8_t status) {
  return status == '0' || status == '1' || status == '2';
}

}  // namespace

CommandPipe::CommandPipe(std::unique_ptr<pc::FrontEnd> forms, std::istream& input,
                         std::ostream& output, bool raw)
    : forms_(std::move(forms)), input_(input), output_(output), raw_(raw) {}

void CommandPipe::report_refusals_to(std::string program, std::ostream& errors,
                                     std::function<std::string()> reason) {
  program_ = std::move(program);
  errors_ = &errors;
  refusal_reason_ = std::move(reason);
}

void CommandPipe::display_send(std::span<std::uint8_t> request) {
  // The command text ends at the byte of value 1; the answer overwrites it.
  const std::vector<std::uint8_t> command(
      request.begin(), std::find(request.begin(), request.end(), std::uint8_t{1}));
  in_command_ = true;
  inner_->display_send(request);
  in_command_ = false;
  ++sends_;
  last_answered_ = !request.empty() && is_answer_status(request[0]);
  last_buffer_.assign(request.begin(), request.end());
  if (line_pending_ && !request.empty() && request[0] == refused_status) {
    report_refusal(command);
  }
}

void CommandPipe::report_refusal(std::span<const std::uint8_t> command) {
  any_refused_ = true;
  if (errors_ == nullptr) {
    return;
  }
  const std::string text(command.begin(), command.end());
  *errors_ << program_ << ": line " << line_number_ << ": " << pc::cp437_to_utf8(text) << ": "
           << (refusal_reason_ ? pc::cp437_to_utf8(refusal_reason_()) : std::string("refused"))
           << '\n';
  errors_->flush();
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
  if (sends_ == sends_before_line_) {
    output_ << '\n';
  } else if (raw_) {
    output_ << trace_text(last_buffer_) << '\n';
  } else {
    const std::vector<std::string> rows = video.text_rows();
    output_ << (rows.size() > 1 ? rows[1] : std::string()) << '\n';
  }
  output_.flush();
}

void CommandPipe::type_next_line() {
  std::string line;
  if (!std::getline(input_, line)) {
    line.clear();  // the end of the input ends the program as an empty line does
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  type_line(line, typed_);
  ++line_number_;
  line_pending_ = true;
  sends_before_line_ = sends_;
}

}  // namespace host
