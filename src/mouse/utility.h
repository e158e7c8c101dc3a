#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/display_client.h"
#include "cursor/record.h"
#include "mouse/cursor_grid.h"
#include "mouse/grid_history.h"
#include "mouse/screen_bits.h"

namespace pc {
class Machine;
class Video;
}  // namespace pc

namespace qvmouse {

using Flag = std::int16_t;
inline constexpr Flag flag_true = -1;
inline constexpr Flag flag_false = 0;
// Only -1 counts as success.
inline bool is_true(Flag flag) {
  return static_cast<std::int16_t>(~flag) == 0;
}

// The cursor description file's one record, as the cursor layer defines it.
inline constexpr std::size_t cursor_record_size = cursor::record_size;
using CursorRecord = cursor::Record;

// What became of the unsaved shape when the program was ended from outside: `said` names the
// file in the cursor folder that keeps it, or says why that folder could not; then the
// shape is still to be kept elsewhere: its file's bytes, the names it would take there in
// order, and the shape as text.
struct KeptShape {
  std::string said;
  std::vector<std::uint8_t> bytes;  // empty: kept, or nothing to keep
  std::vector<std::string> names;
  std::string text;
};

// What the editor's grid rows show: the cells of the shape (the cursor mask), or its outline
// (the screen mask, marked where the screen is blanked).
enum class GridView : std::uint8_t { shape, outline };

// The utility's one program-wide record.
struct UtilityState {
  Flag check_ok = flag_false;
  std::string start_directory;
  std::string directory;
  std::string drive;
  std::string library_dir;
  std::int16_t display_mode = 0;
  std::string extension;
  std::string cursor_name;
  std::int16_t screen_mode = 0;
  std::int16_t origin_x = 0;
  std::int16_t origin_y = 0;
  std::string form_suffix;
  std::string error_message;

  // Cursor file.
  CursorRecord pending_record{};
  std::string activated_cursor;

  // Editor and hot spot.
  bool editing = false;  // the editor, or a screen it leads to, is up
  GridView grid_view = GridView::shape;
  std::uint8_t empty_char = ' ';
  std::int16_t hot_spot_row = 0;
  std::int16_t hot_spot_column = 0;
  // The hot spot the shape was loaded or last saved with; 0 when it has none inside the grid.
  std::int16_t kept_hot_spot_row = 0;
  std::int16_t kept_hot_spot_column = 0;
  // The screen-mask bits the shape holds beyond the outline rule: those of the file it was loaded
  // from, and those set in the outline view.
  KeptScreenBits screen_bits;
  // The grid and its kept bits as they were loaded or last saved, and that file (directory +
  // cursor_name; empty for a new shape): leaving with another shape, or saving over another
  // file, asks first.
  CursorGrid stored_grid;
  KeptScreenBits stored_screen_bits;
  std::string edited_file;
  // Shown on the editor's message line when it is next set up, after a good save.
  std::string saved_message;
  // The editor's undo and redo; a load starts it afresh.
  GridHistory history;
  // The mouse press (the driver's count) whose stroke the last undo step holds, while its
  // button is still down; 0 for none. The cells a stroke paints are one step.
  std::uint32_t stroke_step = 0;

  // File list.
  std::string file_list;
  std::int16_t list_count = 0;
  std::int16_t list_rows = 0;
  std::int16_t list_top = 0;
  std::int16_t chosen_entry = 0;
};

// Which handler a failing platform operation goes to.
enum class ErrorTrap : std::uint8_t { disk, mode };

// The mouse-cursor utility. Each screen or concern has its own source file; they share the
// state through this object, as the program's steps share its records.
class Utility {
 public:
  Utility(pc::Machine& machine, client::Channel& channel);
  // The client's error hook points back at this object.
  Utility(const Utility&) = delete;
  Utility& operator=(const Utility&) = delete;

  // Start-up, then the main form; ends through pc::ProgramExit (call inside pc::run_program).
  void run(std::string_view command_tail);

  UtilityState state;
  CursorGrid grid;
  client::DisplayClient dm;
  pc::Machine& pc;

  // startup.cpp
  void start_up(std::string_view command_tail);
  [[noreturn]] void fatal_exit(std::string_view first_line, std::string_view second_line = {});
  // The library message: none was loaded, or the one loaded cannot show the main form.
  [[noreturn]] void library_fatal_exit();
  // main_form.cpp
  [[noreturn]] void main_form();
  void confirm_leave();
  void leave_to_start_directory();
  void check_chain();
  // checks.cpp
  void directory_check();
  void file_check();
  void mode_check();
  // error_handlers.cpp: `fail` hands an operation's error number to the armed handler, which
  // runs when it is not 0 and leaves its outcome in check_ok for the next step to test.
  void arm(ErrorTrap trap) { armed_ = trap; }
  void fail(int error_number);
  void disk_error_handler(int error_number);
  void mode_error_handler(int error_number);
  // cursor_file.cpp
  void load_cursor_file();
  void build_cursor_record(std::int16_t hot_spot_column, std::int16_t hot_spot_row);
  void save_cursor_file();
  [[nodiscard]] bool may_write_over();
  void remember_saved_file();
  // grid_editor.cpp
  void cursor_editor();
  // Before a change of the shape: its undo step, or the one of the stroke it belongs to.
  void record_edit_step();
  void show_grid_rows(std::uint8_t empty_char);
  // grid_view.cpp: one row's text as the view shows it, and the rows of the editor's view.
  [[nodiscard]] std::string row_text(int row, std::uint8_t empty_char, GridView view) const;
  void show_grid_row(int row, std::uint8_t empty_char, GridView view);
  void show_editor_rows();
  [[nodiscard]] int outline_preview_colour(int row, int column) const;
  // outline_view.cpp: F9 switches the view; a toggle in the outline keeps the bit.
  void switch_grid_view();
  void show_view_name();
  void toggle_screen_bit(std::int16_t row, std::int16_t column, bool blanked);
  void draw_preview_point(std::int16_t row, std::int16_t column);
  void draw_whole_preview();
  // grid_tools.cpp: the tool an exit key of the editor asks for, applied and shown; a key that
  // is no tool does nothing.
  void use_grid_tool(std::string_view key);
  EditedShape edited_shape() const;
  void take_shape(const EditedShape& shape);
  // The shape differs from the one loaded or last saved: cells or kept screen bits.
  [[nodiscard]] bool shape_changed() const;
  // hot_spot.cpp
  void hot_spot_screen();
  // unsaved_work.cpp: the shape an end from outside would lose, kept as a cursor file of its
  // own; what became of it, for standard error.
  [[nodiscard]] bool holds_unsaved_work() const;
  [[nodiscard]] KeptShape keep_unsaved_work();
  // That shape as a file kept elsewhere would hold it, with the names it takes in order; no
  // bytes when there is none. Touches no drive, so it can be asked at any time.
  [[nodiscard]] KeptShape unsaved_work() const;
  // The window's close reached the editor, the hot spot or the save form (exit key "CLO").
  void close_asked();
  [[nodiscard]] std::vector<std::string> kept_shapes();
  void name_kept_shapes();
  // questions.cpp: a question form over the current one; true when the user said yes (any key
  // but Esc). A library without the form cannot ask: the answer is then `unasked`.
  [[nodiscard]] bool ask(std::string_view form, bool unasked, std::string_view shown_name = {});
  [[nodiscard]] bool file_exists(const std::string& path);
  // file_list.cpp and fcb_search.cpp
  void choose_cursor_file();
  void build_file_list();
  void list_dialog();
  void fill_list_window();
  void list_beep();
  void fcb_find_first(std::span<std::uint8_t> search_fcb, std::span<std::uint8_t> search_result);
  void fcb_find_next(std::span<std::uint8_t> search_fcb, std::span<std::uint8_t> search_result);

  // A form run ends with a three-letter exit key; a refusal (a damaged library, no such form)
  // carries only its error digit. A screen whose run is refused is left as ESC would leave it,
  // so that no loop goes round without ever waiting for the user.
  bool form_run_refused() const { return dm.reply.exit_key.size() != 3; }

  // The cursor file's DOS name: drive + cursor_name + extension ("C:ARROW.M").
  std::string cursor_path() const { return state.drive + state.cursor_name + state.extension; }

 private:
  ErrorTrap armed_ = ErrorTrap::disk;
};

// Screen mode 0 at 80 columns, where start-up and the main form begin.
void show_text_screen(pc::Video& video);

}  // namespace qvmouse
