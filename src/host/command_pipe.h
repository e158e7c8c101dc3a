#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/channel.h"
#include "host/descriptor_input.h"
#include "pc/front_end.h"

namespace host {

// A stop that the host reports itself, once the front end is gone: its status and message.
struct HostStop {
  int status = 0;
  std::string message;
};

// A command prompt fed from a pipe (qvtest). It stands between the program and both its channel
// and its keyboard. At the prompt, that is whenever the program waits for a key while no command
// runs in the display manager, it types the next line of the input followed by Enter; the end of
// the input types an empty line, which ends the program as on the terminal. Before it reads a
// line it writes the answer to the previous one: line 2 of the screen as the program shows it,
// trailing blanks removed, or with raw the whole answer buffer as a trace writes it; a line that
// sent nothing (a screen shortcut) gives an empty line. A form that a command runs takes its keys
// from `forms` (the key script). A command that no display manager answered stops the program
// with status 1 and the client's message instead of its request for a key.
// A line longer than the prompt takes (pc::LineInput::length_max) is not typed: it is read to its
// end at a cost bounded by that length, refused on `messages` and answered with an empty line.
// With report_refusals_to, a command of the input that the display manager refuses (status "2")
// is also named on `messages`, with its line number and the display manager's reason.
// An answer that cannot be written ends the program with status 1 and the reason.
class CommandPipe : public client::Channel, public pc::FrontEnd {
 public:
  // The pipe's lines come from input's descriptor (read directly, so that a signal that ends the
  // program cuts a wait for a line short) and the answers go to output (stdio, not streams, which
  // would bring the C++ locales into the program); both stay the caller's.
  CommandPipe(std::unique_ptr<pc::FrontEnd> forms, std::FILE* input, std::FILE* output, bool raw);
  // The channel the commands go on to, known once the machine and its display manager exist.
  void connect(client::Channel& inner) { inner_ = &inner; }
  // Where refused lines are reported (standard error), each after `prefix` ("qvtest: ");
  // nowhere until set.
  void report_to(std::FILE* messages, std::string prefix) {
    messages_ = messages;
    message_prefix_ = std::move(prefix);
  }
  // Names the commands the display manager refuses on `messages` too, as
  // "PREFIXline N: COMMAND: REASON", REASON from `reason`.
  void report_refusals_to(std::function<std::string()> reason) {
    refusal_reason_ = std::move(reason);
    refusals_reported_ = true;
  }
  // True once the display manager refused a command of the input.
  bool any_refused() const { return any_refused_; }

  void display_send(std::span<std::uint8_t> request) override;
  void display_probe(std::span<std::uint8_t> request) override;

  std::optional<pc::Key> poll_key() override { return std::nullopt; }
  pc::Key wait_key(const pc::Video& video, const pc::Mouse& mouse) override;
  void tone(int, int) override {}

 private:
  void write_answer(const pc::Video& video);
  void type_next_line();
  void write_output(const std::string& text);
  void report_refusal(std::span<const std::uint8_t> command);

  client::Channel* inner_ = nullptr;
  std::unique_ptr<pc::FrontEnd> forms_;
  DescriptorInput input_bytes_;
  std::FILE* output_ = nullptr;
  bool raw_ = false;
  std::FILE* messages_ = nullptr;
  std::string message_prefix_;
  std::size_t lines_read_ = 0;

  bool in_command_ = false;
  bool last_answered_ = true;
  std::size_t sends_ = 0;
  std::vector<std::uint8_t> last_buffer_;

  std::deque<pc::Key> typed_;
  bool line_pending_ = false;  // a line went in whose answer is not written yet
  std::size_t sends_before_line_ = 0;

  bool refusals_reported_ = false;
  std::function<std::string()> refusal_reason_;
  bool any_refused_ = false;
};

}  // namespace host
