#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/channel.h"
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
// with status 1 and the client's message instead of its request for a key. With
// report_refusals_to, a command of the input that the display manager refuses (status "2") is
// also named on the error stream, with its line number and the display manager's reason.
class CommandPipe : public client::Channel, public pc::FrontEnd {
 public:
  CommandPipe(std::unique_ptr<pc::FrontEnd> forms, std::istream& input, std::ostream& output,
              bool raw);
  // The channel the commands go on to, known once the machine and its display manager exist.
  void connect(client::Channel& inner) { inner_ = &inner; }
  // Where refusals are named: "PROGRAM: line N: COMMAND: REASON", REASON from `reason`.
  void report_refusals_to(std::string program, std::ostream& errors,
                          std::function<std::string()> reason);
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
  void report_refusal(std::span<const std::uint8_t> command);

  client::Channel* inner_ = nullptr;
  std::unique_ptr<pc::FrontEnd> forms_;
  std::istream& input_;
  std::ostream& output_;
  bool raw_ = false;

  bool in_command_ = false;
  bool last_answered_ = true;
  std::size_t sends_ = 0;
  std::vector<std::uint8_t> last_buffer_;

  std::deque<pc::Key> typed_;
  bool line_pending_ = false;  // a line went in whose answer is not written yet
  std::size_t sends_before_line_ = 0;
  std::size_t line_number_ = 0;

  std::string program_;
  std::ostream* errors_ = nullptr;
  std::function<std::string()> refusal_reason_;
  bool any_refused_ = false;
};

}  // namespace host
