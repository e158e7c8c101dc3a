// The client's decoding of any answer bytes: each input is a few commands' answers (a length
// byte, then the answer written over the start of the request buffer), and the number rules on
// the same bytes. The program's error handler sends a command of its own, as qvmouse's does.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "client/display_client.h"
#include "client/numbers.h"
#include "pc/machine.h"
#include "support/fuzz_input.h"
#include "support/key_front_end.h"

namespace {

constexpr std::array<std::string_view, 6> commands = {"RECO,MODE", "CURR",      "SCRE,VERIF,RC",
                                                      "MOUSE,?",   "RECO,L1,3", "VERSION"};
constexpr std::size_t max_commands = 8;

// A display manager whose answers are the fuzz bytes, one piece per command; when they run
// out the buffer is left as it was, as when none is resident.
class AnswerChannel : public client::Channel {
 public:
  explicit AnswerChannel(fuzzing::FuzzInput& input) : input_(input) {}

  void display_send(std::span<std::uint8_t> request) override {
    const std::span<const std::uint8_t> answer = input_.take(input_.byte());
    std::copy_n(answer.begin(), std::min(answer.size(), request.size()), request.begin());
  }
  void display_probe(std::span<std::uint8_t> request) override { display_send(request); }

 private:
  fuzzing::FuzzInput& input_;
};

void check_number_rules(std::string_view text) {
  const double value = client::read_number(text);
  if (std::isnan(value)) {
    fuzzing::broken_rule("read_number gave not-a-number");
  }
  const std::optional<std::int16_t> rounded = client::round_to_int16(value);
  if (rounded && std::fabs(*rounded - value) > 0.5) {
    fuzzing::broken_rule("round_to_int16 moved a value by more than a half");
  }
  if (rounded && client::read_number(client::number_text(*rounded)) != *rounded) {
    fuzzing::broken_rule("a number written as text does not read back as itself");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  check_number_rules(fuzzing::as_text(bytes));

  fuzzing::FuzzInput input(bytes);
  fuzzing::KeyFrontEnd front_end;
  front_end.set_keys(std::array<std::uint8_t, 1>{' '});  // the key a fatal stop waits for
  pc::Machine machine(front_end, pc::Adapter::vga);
  AnswerChannel channel(input);
  client::DisplayClient client(channel, machine);
  bool handling = false;
  client.on_error = [&](int /*error_number*/) {
    if (!handling) {
      handling = true;
      client.display_command("ERRO,DISK ERROR ... TRY AGAIN");
      handling = false;
    }
  };
  pc::run_program([&] {
    for (std::size_t count = 0; count < max_commands && !input.empty(); ++count) {
      client.display_command(commands[input.byte() % commands.size()]);
    }
    static_cast<void>(client.probe());  // any answer will do: only how it is read matters
  });
  return 0;
}
