#include "support/scripted_channel.h"

#include <algorithm>

#include "pc/headless/headless_front_end.h"

namespace testing_support {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string command_of(std::span<const std::uint8_t> request) {
  auto end = std::find(request.begin(), request.end(), std::uint8_t{1});
  return {request.begin(), end};
}

void write_over(std::span<std::uint8_t> request, std::string_view reply) {
  std::size_t n = std::min(request.size(), reply.size());
  std::copy_n(reply.begin(), n, request.begin());
}

}  // namespace

void ScriptedChannel::queue(std::string prefix, std::string reply) {
  queued_.push_back({std::move(prefix), std::move(reply)});
}

void ScriptedChannel::always(std::string prefix, std::string reply) {
  standing_.push_back({std::move(prefix), std::move(reply)});
}

std::string ScriptedChannel::done(std::string_view data, char kind) {
  return std::string("0") + kind + std::string(data) + "\r";
}

std::string ScriptedChannel::ended(std::string_view key, std::string_view data) {
  return "1 " + std::string(key) + " " + std::string(data) + "\r";
}

std::string ScriptedChannel::number(long value) {
  return "0E" + std::to_string(value) + "\r";
}

std::string ScriptedChannel::current(std::string_view field, int column) {
  std::string col = std::to_string(column);
  if (col.size() < 2) {
    col = " " + col;
  }
  return "0C" + std::string(field) + "\r" + col;
}

std::string ScriptedChannel::refused(char digit) {
  return std::string("2 ") + digit;
}

std::vector<std::string> ScriptedChannel::commands_from(std::string_view from_prefix) const {
  auto first = std::find_if(commands_.begin(), commands_.end(),
                            [&](const std::string& c) { return starts_with(c, from_prefix); });
  return {first, commands_.end()};
}

void ScriptedChannel::display_send(std::span<std::uint8_t> request) {
  std::string command = command_of(request);
  commands_.push_back(command);
  if (!resident) {
    return;
  }
  auto queued = std::find_if(queued_.begin(), queued_.end(),
                             [&](const Rule& r) { return starts_with(command, r.prefix); });
  if (queued != queued_.end()) {
    write_over(request, queued->reply);
    queued_.erase(queued);
    return;
  }
  auto rule = std::find_if(standing_.begin(), standing_.end(),
                           [&](const Rule& r) { return starts_with(command, r.prefix); });
  if (rule != standing_.end()) {
    write_over(request, rule->reply);
    return;
  }
  if (starts_with(command, "SCRE")) {
    throw pc::ScriptExhausted{"scripted display manager has no answer for '" + command + "'"};
  }
  write_over(request, done(""));
}

void ScriptedChannel::display_probe(std::span<std::uint8_t> request) {
  ++probes_;
  if (resident && !request.empty()) {
    request[0] = '0';
  }
}

}  // namespace testing_support
