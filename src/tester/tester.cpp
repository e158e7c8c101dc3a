/*
 * Runs a prompt loop on a PC screen: a typed line either switches the screen mode here or goes to
 * the display manager, whose decoded reply is printed. Row 1 holds the prompt and row 2 the
 * answer, both blanked to the current width first. A MODE line takes both paths, screen first.
 * Failed screen calls and client errors do not stop the loop; they clear one switch flag, which
 * the MODE path tests before it changes the width.
 */
#include "tester/tester.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/display_client.h"
#include "client/numbers.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace qvtest {
namespace {

constexpr std::int16_t flag_true = -1;
constexpr std::int16_t flag_false = 0;

constexpr std::size_t video_mode_count = 20;
// One code per PC video mode 0 to 19: the screen mode in bits 0 to 6, bit 7 set for 40 columns.
constexpr std::array<std::uint8_t, video_mode_count> video_mode_codes = {
    128, 128, 0, 0, 129, 129, 2, 0, 3, 0, 0, 0, 0, 135, 8, 10, 9, 11, 12, 141};
constexpr int forty_columns_bit = 128;

constexpr std::size_t shortcut_length_limit = 3;

// Only the first four characters are compared and the comma may stand anywhere after them:
// "mode,3" and "MODEX,3" both pass, "MODE3" does not.
bool is_mode_line(std::string_view line) {
  if (line.size() < 4 || line.find(',') == std::string_view::npos) {
    return false;
  }
  std::string first_four;
  for (char c : line.substr(0, 4)) {
    first_four += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return first_four == "MODE";
}

class Tester {
 public:
  Tester(pc::Machine& machine, client::Channel& channel)
      : machine_(machine), video_(machine.video), client_(channel, machine) {}

  [[noreturn]] void run() {
    start();
    for (;;) {
      one_command();
    }
  }

 private:
  // The error handler captures this, so a Tester must stay where it was built once start has run.
  // It is in place before the first command is sent.
  void start() {
    // The table is built before anything else, as the program always has.
    video_modes_ = video_mode_codes;
    // The catch-all handling: any run-time error, the client's included, clears the switch flag
    // and the program goes on with the next step.
    client_.on_error = [this](int) { switch_flag_ = flag_false; };
    video_.clear();
    check(video_.set_mode(0));
    check(video_.set_width(80));
    width_ = 80;
    client_.display_command("COLO,N");
  }

  void one_command() {
    clear_line(1);
    const std::string typed = machine_.line_input.read_line(video_, machine_.keyboard, "Command: ");
    std::string line(text::trim(typed));
    if (line.empty()) {
      video_.clear();
      machine_.end_program(0);
    }
    if (is_screen_shortcut(line)) {
      switch_screen(client::read_number(line));
      return;
    }
    if (is_mode_line(line)) {
      switch_for_mode_line(line);
    }
    // The decoder leaves fields that an answer does not carry as they were, so without these
    // resets an earlier exit key, text or column would be shown again.
    client_.reply.exit_key.clear();
    client_.reply.field_column = 0;
    client_.reply.data.clear();
    client_.display_command(line);
    clear_line(2);
    show_answer();
  }

  static bool is_screen_shortcut(const std::string& line) {
    // ".5" counts as well: 0.5 is above zero and rounds to screen mode 0. "00" and "-1" go to the
    // display manager.
    return line.size() < shortcut_length_limit && (client::read_number(line) > 0 || line == "0");
  }

  void switch_screen(double number) {
    std::optional<std::int16_t> screen_mode = rounded(number);
    if (screen_mode) {
      check(video_.set_mode(*screen_mode));
    }
  }

  void switch_for_mode_line(const std::string& line) {
    // A number that does not fit 16 bits is an overflow: the switch is skipped altogether
    // rather than made with the mode number of an earlier line.
    std::optional<std::int16_t> number =
        rounded(client::read_number(line.substr(line.find(',') + 1)));
    if (!number) {
      return;
    }
    mode_number_ = *number;
    // Tested before the cast below, where -1 would become a huge index. The line still goes to the
    // display manager.
    if (mode_number_ < 0 || mode_number_ >= static_cast<int>(video_mode_count)) {
      return;
    }
    int code = video_modes_[static_cast<std::size_t>(mode_number_)];
    switch_flag_ = flag_true;
    // For mode 13 the code is 135: 135 % 128 gives screen mode 7, and 135 >= 128 gives 40 columns.
    // If the mode is refused, check clears the flag set above and the width stays as it was.
    check(video_.set_mode(code % forty_columns_bit));
    if (switch_flag_ == flag_true) {
      width_ = code >= forty_columns_bit ? 40 : 80;
      check(video_.set_width(width_));
    }
  }

  void clear_line(int row) {
    check(video_.locate(row, 1));
    video_.print(std::string(static_cast<std::size_t>(width_), ' '), true);
    check(video_.locate(row, 1));
  }

  void show_answer() {
    const client::DisplayReply& reply = client_.reply;
    std::string answer;
    if (!reply.exit_key.empty()) {
      answer += reply.exit_key + " ";
    }
    answer += reply.data + " ";
    if (reply.field_column != 0) {
      // number_text puts a blank before a positive number, so RET, ABC and 12 print as "RET ABC
      // 12 ".
      answer += client::number_text(reply.field_column) + " ";
    }
    video_.print(answer, false);
  }

  std::optional<std::int16_t> rounded(double value) {
    std::optional<std::int16_t> result = client::round_to_int16(value);
    if (!result) {
      on_run_time_error();
    }
    return result;
  }

  void check(int error_number) {
    if (error_number != 0) {
      on_run_time_error();
    }
  }
  void on_run_time_error() { switch_flag_ = flag_false; }

  pc::Machine& machine_;
  pc::Video& video_;
  client::DisplayClient client_;
  std::array<std::uint8_t, video_mode_count> video_modes_{};
  std::int16_t width_ = 80;
  std::int16_t switch_flag_ = flag_false;
  std::int16_t mode_number_ = 0;
};

}  // namespace

void run(pc::Machine& machine, client::Channel& channel) {
  Tester tester(machine, channel);
  tester.run();
}

}  // namespace qvtest
