#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "client/channel.h"

namespace host {

// An answer buffer as a trace line shows it: trailing blanks removed, then bytes below 32 or
// above 126 and the backslash written as \xHH.
std::string trace_text(std::span<const std::uint8_t> buffer);

// Wraps a channel and writes one line per call: the command text, a tab, and the whole buffer
// after the call as trace_text gives it; the command is escaped the same way. Each line is flushed
// at once so the trace survives a fatal stop.
class TraceChannel : public client::Channel {
 public:
  TraceChannel(client::Channel& inner, const std::filesystem::path& file);
  ~TraceChannel() override;
  TraceChannel(const TraceChannel&) = delete;
  TraceChannel& operator=(const TraceChannel&) = delete;
  // The file is opened as the screen dump's: never a block device, never waiting for a FIFO's
  // reader (pc/picture/output_file.h); why it is not open, when it is not.
  bool is_open() const { return file_ != nullptr; }
  const std::string& open_error() const { return open_error_; }
  // Why the trace stopped being written (the first failure), or empty; the trace goes on
  // trying, so a passing fault loses only what failed.
  const std::string& write_error() const { return write_error_; }

  void display_send(std::span<std::uint8_t> request) override;
  void display_probe(std::span<std::uint8_t> request) override;

 private:
  void write_line(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);
  client::Channel& inner_;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string open_error_;
  std::string write_error_;
};

}  // namespace host
