#include "pc/terminal/terminal_front_end.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "pc/program_exit.h"
#include "pc/terminal/graphics_answers.h"
#include "pc/terminal/graphics_probe.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/terminal/terminal_environment.h"
#include "pc/terminal/terminal_signals.h"
#include "pc/video.h"

namespace pc {
namespace {

// xterm mouse reports of button presses and releases, of moves with a button held
// (button-event tracking) and, where the terminal has it, of every move (any-event tracking),
// in the SGR form that has no limit on coordinates.
constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// xterm's title stack: the user's title is saved before ours is set, and put back at the end.
constexpr std::string_view push_title = "\x1b[22;2t";
constexpr std::string_view pop_title = "\x1b[23;2t";

// The window title sequence (OSC 2) with the text's control bytes left out.
std::string title_sequence(std::string_view text) {
  std::string bytes = "\x1b]2;";
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {
      bytes += c;
    }
  }
  return bytes + '\x07';
}

// Curses draws the code page 437 table in UTF-8; a terminal started without a locale gets the
// one that every system has.
void choose_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

std::int64_t monotonic_ms() {
  using std::chrono::milliseconds;
  return std::chrono::duration_cast<milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct TerminalFrontEnd::Impl {
  terminal::TerminalSignals signals{STDIN_FILENO, STDOUT_FILENO};
  std::unique_ptr<terminal::ScreenRenderer> renderer;
  terminal::KeyDecoder decoder;
  std::optional<Key> held;  // the key that ended a burst of pointer moves
  std::function<void()> on_screenshot;
  // F12 came after a pointer move not yet applied: the shot waits for the move.
  bool screenshot_after_move = false;
  bool title_pushed = false;
  // The questions about graphics: asked once, their answers picked out of the input whenever
  // they come; the first graphics screen waits for what is still missing, once.
  terminal::GraphicsChoice graphics_choice = terminal::GraphicsChoice::blocks;
  bool questions_needed = false;
  std::optional<std::int64_t> asked_ms;
  bool waited = false;
  int answer_waits = 0;
  terminal::AnswerReader answers;

  // moving: a pointer move is held, not yet applied to the mouse.
  std::optional<Key> take_key(bool moving);
  std::optional<Key> next_key();
  bool read_input(int timeout_ms);
  // Takes the terminal back after a stop; draws the screen again after a resize or a stop.
  // Without a video only takes the size.
  void follow_terminal(const Video* video, const Mouse* mouse);
  void render(const Video& video, const Mouse& mouse);
  // Draws by what the user chose; asks the terminal what it can show where that matters, at
  // once or for the first graphics screen.
  void find_graphics(terminal::GraphicsChoice choice, bool ask_now);
  void ask_questions();
  // Before a graphics screen: the answers not yet in are waited for, once.
  void settle_graphics();
  // The answers the key decoder dropped: when the last is in, graphics follow them.
  void take_late_answers();
  void follow_answers();
};

std::optional<Key> TerminalFrontEnd::Impl::take_key(bool moving) {
  // A sequence cut short is judged only once the bytes already waiting have been read: on a
  // busy machine its end may sit unread past the escape delay. It is judged at the time the
  // reading stopped, so nothing that comes in between can miss it.
  const std::int64_t now_ms = monotonic_ms();
  while (decoder.wait_ms(now_ms) == 0 && read_input(0)) {
  }
  while (const auto input = decoder.next(now_ms)) {
    if (input->kind == terminal::InputKind::interrupt) {
      end_abruptly(interrupted_status);
    }
    if (input->kind == terminal::InputKind::suspend) {
      signals.stop_process();
      return std::nullopt;  // the screen comes back before the keys typed after Ctrl-Z
    }
    if (input->kind == terminal::InputKind::screenshot) {
      if (moving) {
        screenshot_after_move = true;
        return std::nullopt;
      }
      on_screenshot();
      continue;
    }
    const KeyName name = input->key.name;
    if (name == KeyName::mouse_release && !renderer->too_small()) {
      // A button let go off the screen still ends what its press began.
      const auto on_screen = terminal::click_on_screen(renderer->placement(), input->key);
      return on_screen ? *on_screen : Key::release(0, 0, input->key.buttons);
    }
    if (renderer->too_small()) {
      if (name != KeyName::mouse_move && name != KeyName::mouse_release) {
        renderer->ring_bell();  // a key the user cannot see the effect of is not taken
      }
      continue;
    }
    if (name != KeyName::mouse_click && name != KeyName::mouse_move) {
      return input->key;
    }
    if (const auto on_screen = renderer->key_on_screen(input->key)) {
      return on_screen;
    }
  }
  return std::nullopt;
}

// A burst of pointer moves read at once goes out as its last move, so the screen is drawn once
// for all of them. Moves with a button held all go out: each is a place a drag passed.
std::optional<Key> TerminalFrontEnd::Impl::next_key() {
  if (std::exchange(screenshot_after_move, false)) {
    on_screenshot();  // the move before it has reached the mouse by now
  }
  const auto plain_move = [](const std::optional<Key>& key) {
    return key && key->name == KeyName::mouse_move && key->buttons == 0;
  };
  std::optional<Key> key = held ? std::exchange(held, std::nullopt) : take_key(false);
  take_late_answers();
  while (plain_move(key)) {
    std::optional<Key> after = screenshot_after_move ? std::nullopt : take_key(true);
    if (!after) {
      break;
    }
    if (!plain_move(after)) {
      held = after;
      break;
    }
    key = after;
  }
  return key;
}

// Waits up to timeout_ms (-1: without limit) for bytes or a wake-up and hands the bytes to
// the decoder; true when bytes came.
bool TerminalFrontEnd::Impl::read_input(int timeout_ms) {
  std::array<pollfd, 2> waits{{{STDIN_FILENO, POLLIN, 0}, {signals.wake_descriptor(), POLLIN, 0}}};
  const int ready = poll(waits.data(), waits.size(), timeout_ms);
  if (ready <= 0 || (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
    return false;  // timed out, a signal, or only the wake-up
  }
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return false;
  }
  if (count <= 0) {
    end_if_signalled();            // a signal noted first keeps its own status
    end_abruptly(hung_up_status);  // the terminal has gone
  }
  decoder.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), monotonic_ms());
  return true;
}

void TerminalFrontEnd::Impl::render(const Video& video, const Mouse& mouse) {
  if (video.mode().graphics) {
    settle_graphics();
  }
  const terminal::StopDeferred whole_frame;
  renderer->render(video, mouse);
}

void TerminalFrontEnd::Impl::follow_terminal(const Video* video, const Mouse* mouse) {
  signals.drain_wake();
  end_if_signalled();
  const auto take_back_after_stop = [this] {
    if (signals.take_continued()) {
      const terminal::StopDeferred whole_frame;
      renderer->resume();
      renderer->write_raw(mouse_on);
    }
  };
  take_back_after_stop();
  if (!signals.take_resize()) {
    return;
  }
  // A stop and continue in between leave the resize flag too: the screen is taken first.
  take_back_after_stop();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    renderer->resize(size.ws_row, size.ws_col);
    renderer->set_cell_size(terminal::window_cell_size(STDOUT_FILENO));
  }
  if (video != nullptr && mouse != nullptr) {
    render(*video, *mouse);
  }
}

void TerminalFrontEnd::Impl::find_graphics(terminal::GraphicsChoice choice, bool ask_now) {
  graphics_choice = choice;
  if (choice == terminal::GraphicsChoice::blocks) {
    return;
  }
  questions_needed = choice == terminal::GraphicsChoice::automatic ||
                     !terminal::usable_cell(terminal::window_cell_size(STDOUT_FILENO));
  if (questions_needed && ask_now) {
    ask_questions();
  }
  follow_answers();
}

void TerminalFrontEnd::Impl::ask_questions() {
  // What the terminal might show of the questions goes with the next screen's clear.
  const bool ask_kitty = graphics_choice == terminal::GraphicsChoice::automatic &&
                         terminal::may_ask_kitty(terminal::TerminalEnvironment::of_process());
  renderer->write_raw(terminal::graphics_questions(ask_kitty));
  asked_ms = monotonic_ms();
}

void TerminalFrontEnd::Impl::settle_graphics() {
  if (!questions_needed || waited) {
    return;
  }
  if (!asked_ms) {
    ask_questions();
  }
  waited = true;
  if (answers.complete()) {
    return;
  }
  ++answer_waits;
  const std::int64_t left_ms = *asked_ms + terminal::answer_wait_ms - monotonic_ms();
  terminal::read_answers_into(answers, STDIN_FILENO,
                              static_cast<int>(std::max<std::int64_t>(0, left_ms)));
  const terminal::OtherBytes other = answers.take_other_bytes();
  const std::int64_t now_ms = monotonic_ms();
  decoder.feed(other.bytes, now_ms);
  if (other.rest_due) {
    decoder.expect_answer_rest(*other.rest_due, now_ms);
  }
  follow_answers();
}

void TerminalFrontEnd::Impl::take_late_answers() {
  const std::string dropped = decoder.take_answers();
  if (dropped.empty() || !asked_ms || answers.complete()) {
    return;
  }
  answers.feed(dropped);
  answers.forget_other_bytes();  // the decoder has read them already
  if (answers.complete()) {
    follow_answers();
  }
}

void TerminalFrontEnd::Impl::follow_answers() {
  renderer->use_graphics(terminal::choose_graphics(
      graphics_choice, answers.answers(), terminal::window_cell_size(STDOUT_FILENO),
      renderer->terminal_columns(), renderer->terminal_rows()));
}

TerminalFrontEnd::Opened TerminalFrontEnd::open(terminal::GraphicsChoice graphics, Asking asking) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return text::Failure{"standard input and output must be a terminal"};
  }
  choose_utf8_locale();
  std::unique_ptr<TerminalFrontEnd> front_end(new TerminalFrontEnd());
  Impl& impl = *front_end->impl_;
  terminal::ScreenRenderer::Created renderer =
      terminal::ScreenRenderer::create(nullptr, stdout, stdin);
  if (!renderer.ok()) {
    return text::Failure{std::move(renderer.error)};
  }
  impl.renderer = std::move(renderer.value);
  impl.signals.take_back_handlers();
  impl.signals.set_restore_bytes(std::string(mouse_off) + impl.renderer->restore_sequence());
  impl.find_graphics(graphics, asking == Asking::at_start);
  impl.signals.set_restore_bytes(std::string(mouse_off) + impl.renderer->restore_sequence());
  impl.renderer->write_raw(mouse_on);
  impl.on_screenshot = [terminal_front_end = front_end.get()] { terminal_front_end->screenshot(); };
  return front_end;
}

TerminalFrontEnd::TerminalFrontEnd() : impl_(std::make_unique<Impl>()) {}

void TerminalFrontEnd::need_rows(int rows) {
  impl_->renderer->set_least_rows(rows);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  if (impl_->renderer) {
    impl_->renderer->write_raw(mouse_off);
    if (impl_->title_pushed) {
      impl_->renderer->write_raw(pop_title);
    }
    impl_->renderer->suspend();
  }
}

std::optional<Key> TerminalFrontEnd::poll_key() {
  impl_->follow_terminal(nullptr, nullptr);
  impl_->read_input(0);
  return impl_->next_key();
}

Key TerminalFrontEnd::wait_key(const Video& video, const Mouse& mouse) {
  impl_->render(video, mouse);
  for (;;) {
    if (const auto key = impl_->next_key()) {
      return *key;
    }
    impl_->follow_terminal(&video, &mouse);
    const auto wait_ms = impl_->decoder.wait_ms(monotonic_ms());
    impl_->read_input(wait_ms ? static_cast<int>(*wait_ms) : -1);
  }
}

void TerminalFrontEnd::screenshot() {
  const std::string message = take_screenshot();
  if (message.empty()) {
    return;
  }
  Impl& impl = *impl_;
  if (!impl.title_pushed) {
    impl.renderer->write_raw(push_title);
    impl.title_pushed = true;
    impl.signals.set_restore_bytes(std::string(mouse_off) + std::string(pop_title) +
                                   impl.renderer->restore_sequence());
  }
  impl.renderer->write_raw(title_sequence(message));
}

int TerminalFrontEnd::answer_waits() const {
  return impl_->answer_waits;
}

void TerminalFrontEnd::tone(int /*frequency_hz*/, int /*duration_ms*/) {
  impl_->renderer->ring_bell();
}

}  // namespace pc
