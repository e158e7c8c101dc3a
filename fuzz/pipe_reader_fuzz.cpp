// qvtest's pipe on any bytes. The line reader, at a small bound and at the prompt's, hands out
// one line per line of the input, none longer than the bound, each (less a carriage return
// before its line end) exactly as the input has it unless it is too long, and too long exactly
// when it is. Then qvtest runs on the built-in display manager (no drives, no forms folder)
// with the bytes as its standard input: one answer line for each line it read, none longer
// than a screen row.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_manager.h"
#include "host/command_pipe.h"
#include "host/embedded_channel.h"
#include "host/line_reader.h"
#include "pc/headless/headless_front_end.h"
#include "pc/headless/scripted_front_end.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "support/fuzz_input.h"
#include "tester/tester.h"

namespace {

constexpr std::size_t row_bytes_max =
    std::size_t{4} * 80;  // a row of 80 cells, each at most 4 bytes of UTF-8

// The input's lines as the reader must see them.
std::vector<std::string> lines_of(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  return lines;
}

void check_reader(std::string_view input, std::size_t bound) {
  const std::vector<std::string> expected = lines_of(input);
  std::size_t at = 0;
  const host::NextByte bytes = [&] {
    return at < input.size() ? static_cast<unsigned char>(input[at++]) : -1;
  };
  std::size_t count = 0;
  for (host::BoundedLine line = host::read_bounded_line(bytes, bound); !line.ended;
       line = host::read_bounded_line(bytes, bound), ++count) {
    if (count >= expected.size()) {
      fuzzing::broken_rule("the reader hands out more lines than the input has");
    }
    const std::string& want = expected[count];
    if (line.text.size() > bound || line.too_long != (want.size() > bound) ||
        (!line.too_long && line.text != want)) {
      fuzzing::broken_rule("a line read is not the input's line within the bound");
    }
  }
  if (count != expected.size()) {
    fuzzing::broken_rule("the reader hands out fewer lines than the input has");
  }
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

std::string file_text(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    text += static_cast<char>(c);
  }
  return text;
}

void check_tester(std::string_view input) {
  // The pipe reads its lines from a descriptor, so the input goes through a temporary file.
  const FileHandle commands(std::tmpfile());
  const FileHandle answers(std::tmpfile());
  if (!commands || !answers) {
    return;
  }
  std::fwrite(input.data(), 1, input.size(), commands.get());
  std::rewind(commands.get());
  host::CommandPipe pipe(
      std::make_unique<pc::ScriptedFrontEnd>(std::vector<pc::ScriptStep>{}, nullptr, [](int) {}),
      commands.get(), answers.get(), false);
  pc::Machine machine(pipe, pc::Adapter::vga);
  display::DisplayManager manager(machine, display::Settings{});
  host::EmbeddedChannel channel(manager);
  pipe.connect(channel);
  try {
    static_cast<void>(pc::run_program([&] { qvtest::run(machine, pipe); }));
  } catch (const pc::ScriptExhausted&) {
    // a command that ran a form: the forms get no keys
  } catch (const host::HostStop&) {
    // a command no display manager answered
  }
  const std::vector<std::string> written = lines_of(file_text(answers.get()));
  if (written.size() > lines_of(input).size()) {
    fuzzing::broken_rule("more answers than command lines");
  }
  for (const std::string& line : written) {
    if (line.size() > row_bytes_max) {
      fuzzing::broken_rule("an answer longer than a screen row");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::as_text(std::span(data, size));
  check_reader(input, 4);
  check_reader(input, pc::LineInput::length_max);
  check_tester(input);
  return 0;
}
