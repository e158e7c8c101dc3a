#include "pc/terminal/graphics_answers.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pc::terminal {
namespace {

constexpr char escape_byte = '\x1b';
// A sequence longer than this without its end is no answer.
constexpr std::size_t answer_length_max = 512;
constexpr int sixel_attribute = 4;
constexpr int cell_size_report = 6;  // CSI 6 ; height ; width t
constexpr int text_area_report = 4;  // CSI 4 ; height ; width t
constexpr int number_max = 1 << 20;

// The numbers of "62;4;22": missing ones are 0, each held below number_max.
std::vector<int> numbers_of(std::string_view parameters) {
  std::vector<int> numbers{0};
  for (const char byte : parameters) {
    if (byte == ';') {
      numbers.push_back(0);
    } else if (byte >= '0' && byte <= '9' && numbers.back() < number_max) {
      numbers.back() = numbers.back() * 10 + (byte - '0');
    }
  }
  return numbers;
}

bool contains(const std::vector<int>& numbers, int wanted) {
  for (const int number : numbers) {
    if (number == wanted) {
      return true;
    }
  }
  return false;
}

// Where a string (APC, DCS, OSC) that starts at 0 ends: past its ESC \ or BEL; 0 when it is
// cut short.
std::size_t string_end(std::string_view bytes) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    if (bytes[at] == '\x07') {
      return at + 1;
    }
    if (bytes[at] == escape_byte && at + 1 < bytes.size()) {
      return bytes[at + 1] == '\\' ? at + 2 : at;  // an ESC of anything else ends it too
    }
  }
  return 0;
}

// Where a control sequence ESC [ ... that starts at 0 ends: past its final byte; 0 when it is
// cut short.
std::size_t control_sequence_end(std::string_view bytes) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x40 && byte <= 0x7e) {
      return at + 1;
    }
    if (byte < 0x20 || byte > 0x3f) {
      return at;  // no part of a sequence: what came so far is no answer
    }
  }
  return 0;
}

// The cell size to place images by: the first the terminal gave, in the order its reports are
// trusted, passing over any it gave outside the usable range. Empty when it gave only such.
std::optional<CellSize> cell_to_use(const TerminalAnswers& answers, CellSize window_cell,
                                    int columns, int rows) {
  CellSize text_area_cell{};
  if (columns > 0 && rows > 0) {
    text_area_cell = CellSize{answers.text_width_px / columns, answers.text_height_px / rows};
  }
  bool unusable_given = false;
  for (const CellSize cell : {window_cell, answers.cell, text_area_cell}) {
    if (usable_cell(cell)) {
      return cell;
    }
    unusable_given = unusable_given || cell.known();
  }
  return unusable_given ? std::nullopt : std::optional<CellSize>(CellSize{});
}

}  // namespace

std::string graphics_questions(bool ask_kitty) {
  std::string questions;
  if (ask_kitty) {
    // One black pixel, sent in the command itself ("AAAA" is three zero bytes).
    questions +=
        "\x1b_Gi=" + std::to_string(graphics_query_id) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  }
  questions += "\x1b[16t\x1b[14t\x1b[c";
  return questions;
}

void AnswerReader::feed(std::string_view bytes) {
  pending_.append(bytes);
  while (!pending_.empty()) {
    const std::size_t length = take_piece();
    if (length == 0) {
      return;
    }
    pending_.erase(0, length);
  }
}

std::size_t AnswerReader::take_piece() {
  const std::string_view bytes(pending_);
  if (bytes[0] != escape_byte) {
    const std::size_t next = bytes.find(escape_byte);
    const std::size_t length = next == std::string_view::npos ? bytes.size() : next;
    other_.append(bytes.substr(0, length));
    return length;
  }
  if (bytes.size() < 2) {
    return 0;
  }
  std::size_t length = 0;
  bool answer = false;
  if (bytes[1] == '[') {
    length = control_sequence_end(bytes);
    answer = length > 0 && take_control_sequence(bytes.substr(0, length));
  } else if (bytes[1] == '_') {
    length = string_end(bytes);
    answer = length > 0 && bytes.size() > 2 && bytes[2] == 'G' &&
             take_graphics_answer(bytes.substr(3, length - 3));
  } else {
    length = 1;  // a key with Alt, or Escape: the decoder's to read
  }
  if (length == 0) {
    if (bytes.size() < answer_length_max) {
      return 0;
    }
    length = bytes.size();
  }
  if (!answer) {
    other_.append(bytes.substr(0, length));
  }
  return length;
}

bool AnswerReader::take_control_sequence(std::string_view sequence) {
  const char final_byte = sequence.back();
  std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (final_byte == 'c' && parameters.starts_with('?')) {
    const std::vector<int> numbers = numbers_of(parameters.substr(1));
    answers_.attributes = true;
    answers_.sixel = contains(numbers, sixel_attribute);
    return true;
  }
  if (final_byte != 't' || parameters.empty() || parameters[0] < '0' || parameters[0] > '9') {
    return false;
  }
  const std::vector<int> numbers = numbers_of(parameters);
  if (numbers.size() != 3) {
    return false;
  }
  if (numbers[0] == cell_size_report) {
    answers_.cell = CellSize{numbers[2], numbers[1]};
    return true;
  }
  if (numbers[0] == text_area_report) {
    answers_.text_width_px = numbers[2];
    answers_.text_height_px = numbers[1];
    return true;
  }
  return false;
}

// "i=31;OK" and its ESC \, or "i=31;ENOTSUPPORTED:..." for a terminal that knows the protocol
// but cannot show such images.
bool AnswerReader::take_graphics_answer(std::string_view payload) {
  const std::size_t end = payload.find_first_of("\x1b\x07");
  payload = payload.substr(0, end);
  const std::size_t semicolon = payload.find(';');
  if (semicolon == std::string_view::npos) {
    return false;
  }
  const std::string id_key = "i=" + std::to_string(graphics_query_id);
  const std::string_view keys = payload.substr(0, semicolon);
  bool ours = false;
  for (std::size_t start = 0; start <= keys.size();) {
    const std::size_t comma = keys.find(',', start);
    const std::size_t stop = comma == std::string_view::npos ? keys.size() : comma;
    ours = ours || keys.substr(start, stop - start) == id_key;
    start = stop + 1;
  }
  if (!ours) {
    return false;
  }
  answers_.kitty = answers_.kitty || payload.substr(semicolon + 1) == "OK";
  return true;
}

OtherBytes AnswerReader::take_other_bytes() {
  OtherBytes taken{std::move(other_), rest_of_answer(pending_)};
  if (!taken.rest_due) {
    taken.bytes += pending_;
  }
  other_.clear();
  pending_.clear();
  return taken;
}

TerminalGraphics choose_graphics(GraphicsChoice choice, const TerminalAnswers& answers,
                                 CellSize window_cell, int columns, int rows) {
  const std::optional<CellSize> usable = cell_to_use(answers, window_cell, columns, rows);
  if (!usable) {
    return {};
  }
  CellSize cell = *usable;
  ImageProtocol protocol = ImageProtocol::none;
  switch (choice) {
    case GraphicsChoice::automatic:
      if (cell.known()) {
        protocol = answers.kitty   ? ImageProtocol::kitty
                   : answers.sixel ? ImageProtocol::sixel
                                   : ImageProtocol::none;
      }
      break;
    case GraphicsChoice::sixel:
      protocol = ImageProtocol::sixel;
      break;
    case GraphicsChoice::kitty:
      protocol = ImageProtocol::kitty;
      break;
    case GraphicsChoice::blocks:
      break;
  }
  constexpr CellSize usual_cell{8, 16};
  if (protocol != ImageProtocol::none && !cell.known()) {
    cell = usual_cell;
  }
  return TerminalGraphics{protocol, protocol == ImageProtocol::none ? CellSize{} : cell};
}

}  // namespace pc::terminal
