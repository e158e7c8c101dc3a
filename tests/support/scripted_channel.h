#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "client/channel.h"

namespace testing_support {

// A display manager of the test suite that answers exactly as scripted. Each command is
// recorded; its answer is the first queued reply whose prefix matches the command, else the
// first standing rule that matches, else "0 " and a carriage return (done, empty data). A form
// run ("SCRE...") with nothing scripted fails the test instead of looping.
class ScriptedChannel : public client::Channel {
 public:
  // One-shot replies, used in the order queued.
  void queue(std::string prefix, std::string reply);
  // Standing replies for every matching command.
  void always(std::string prefix, std::string reply);
  // Helpers for the usual answers.
  static std::string done(std::string_view data, char kind = ' ');  // "0", kind, data, CR
  static std::string ended(std::string_view key, std::string_view data = {});  // status "1"
  static std::string number(long value);                                       // kind "E"
  static std::string current(std::string_view field, int column);              // kind "C"
  static std::string refused(char digit);                                      // status "2"

  bool resident = true;  // false: the probe and every command leave the buffer untouched

  const std::vector<std::string>& commands() const { return commands_; }
  void clear_commands() { commands_.clear(); }
  // The commands from the first one that starts with `from_prefix` on.
  std::vector<std::string> commands_from(std::string_view from_prefix) const;
  std::size_t probes() const { return probes_; }

  void display_send(std::span<std::uint8_t> request) override;
  void display_probe(std::span<std::uint8_t> request) override;

 private:
  struct Rule {
    std::string prefix;
    std::string reply;
  };
  std::deque<Rule> queued_;
  std::vector<Rule> standing_;
  std::vector<std::string> commands_;
  std::size_t probes_ = 0;
};

}  // namespace testing_support
