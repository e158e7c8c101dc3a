#include <array>
#include <string>

#include "client/numbers.h"
#include "mouse/file_list.h"
#include "mouse/utility.h"
#include "pc/dos/dos.h"

namespace qvmouse {
namespace {

constexpr std::string_view end_marker = "zzzzzzzz";
constexpr std::string_view any_name = "????????";
constexpr std::string_view no_name = "        ";
constexpr std::size_t search_result_size = 34;
constexpr std::size_t fcb_name_offset = 1;
constexpr std::size_t fcb_extension_offset = 9;
constexpr std::size_t fcb_extension_length = 3;

// A letter of either case gives its drive number (A: 1, B: 2, ...): "c:\util" is drive C:.
std::uint8_t drive_number(std::string_view drive) {
  char letter = drive.empty() ? '\0' : drive.front();
  if (letter >= 'a' && letter <= 'z') {
    letter = static_cast<char>(letter - 'a' + 'A');
  }
  return static_cast<std::uint8_t>(letter - 'A' + 1);
}

// `text` blank-filled or cut to `length` bytes at `offset`.
void put_field(std::span<std::uint8_t> block, std::size_t offset, std::size_t length,
               std::string_view text) {
  for (std::size_t i = 0; i < length; ++i) {
    block[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

// An ordinary file control block asking for `name` with the extension's letters; the rest is
// zero, as DOS expects of a fresh search.
std::array<std::uint8_t, pc::fcb_size> search_block(const UtilityState& state) {
  std::array<std::uint8_t, pc::fcb_size> block{};
  block[0] = drive_number(state.drive);
  put_field(block, fcb_name_offset, list_entry_length, state.cursor_name);
  std::string_view extension = state.extension;
  if (!extension.empty() && extension.front() == '.') {
    extension.remove_prefix(1);
  }
  put_field(block, fcb_extension_offset, fcb_extension_length, extension);
  return block;
}

// The found name: bytes 1 to 8 of the result, blanks when DOS found nothing.
std::string found_name(const std::array<std::uint8_t, search_result_size>& result) {
  return {result.begin() + 1, result.begin() + 1 + list_entry_length};
}

// Entries before the first one that does not sort before `name`; an equal entry does not.
std::size_t insertion_point(const UtilityState& state, std::string_view name) {
  std::size_t i = 0;
  while (i < static_cast<std::size_t>(state.list_count) &&
         client::compare_text(
             std::string_view(state.file_list).substr(i * list_entry_length, list_entry_length),
             name) < 0) {
    ++i;
  }
  return i;
}

}  // namespace

// FK1 on the main form: the user picks one of the directory's cursor files. The name is changed
// only by a choice; otherwise the one from before is kept.
void Utility::choose_cursor_file() {
  directory_check();
  if (!is_true(state.check_ok)) {
    return;
  }
  const std::string name_before = state.cursor_name;
  state.cursor_name = any_name;
  build_file_list();
  if (state.list_count == 0) {
    state.cursor_name = name_before;
    dm.display_command("FIRS,REP");
    dm.display_command("ERRO,NO MOUSE DESCRIPTION FILE *.M");
    return;
  }
  const bool cut = state.cursor_name != no_name;
  dm.display_command("OPEN,QVOURIS4.AID");
  if (cut) {
    // DOS hands out a folder's files in name order: the list holds the first names.
    dm.display_command("MESS,ONLY " + std::to_string(list_capacity) +
                       " OF THE FILES ARE LISTED; THE DIRECTORY HOLDS MORE");
  }
  state.list_rows = list_window_rows;
  list_dialog();
  dm.display_command("CLOSE");
  if (state.chosen_entry == 0) {
    // Nothing chosen: the main form goes on in the field the user was in.
    state.cursor_name = name_before;
    return;
  }
  dm.display_command("DISP,FICHIER=" + state.cursor_name);
  dm.display_command("FIRS,MODE," + client::number_text(state.display_mode));
}

// The names of the matching files of the drive's current directory, in ascending order, at
// most list_capacity of them; `cursor_name` ends with the first name not listed, or blanks.
void Utility::build_file_list() {
  state.file_list = end_marker;
  state.list_count = 0;
  std::array<std::uint8_t, pc::fcb_size> search_fcb = search_block(state);
  std::array<std::uint8_t, search_result_size> search_result{};
  search_result.fill(' ');
  fcb_find_first(search_fcb, search_result);
  state.cursor_name = found_name(search_result);
  while (state.cursor_name != no_name && state.list_count < list_capacity) {
    const std::size_t i = insertion_point(state, state.cursor_name);
    state.file_list.insert(i * list_entry_length, state.cursor_name);
    ++state.list_count;
    search_result.fill(' ');
    fcb_find_next(search_fcb, search_result);
    state.cursor_name = found_name(search_result);
  }
}

}  // namespace qvmouse
