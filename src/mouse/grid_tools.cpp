// The editor's grid tools: clear, invert, flip, turn, shift, undo and redo. The geometry is the
// cursor layer's, the same that qvcursor uses.
#include <array>
#include <optional>
#include <string_view>

#include "cursor/transforms.h"
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"

namespace qvmouse {
namespace {

enum class ToolKind : std::uint8_t { clear, invert, move, undo, redo };

struct Tool {
  std::string_view key;  // the exit key that asks for it
  ToolKind kind = ToolKind::move;
  // Read only for ToolKind::move; the other kinds leave it at its default.
  cursor::Transform transform{};
};

constexpr std::array<Tool, 11> tools = {{
    {"FK2", ToolKind::clear, {}},
    {"FK3", ToolKind::invert, {}},
    {"FK4", ToolKind::move, {cursor::Move::flip_left_right, 0, 0}},
    {"FK5", ToolKind::move, {cursor::Move::flip_top_bottom, 0, 0}},
    {"FK6", ToolKind::move, {cursor::Move::rotate_90, 0, 0}},
    {"SUA", ToolKind::move, {cursor::Move::shift, 0, -1}},
    {"SDA", ToolKind::move, {cursor::Move::shift, 0, 1}},
    {"SRA", ToolKind::move, {cursor::Move::shift, 1, 0}},
    {"SLA", ToolKind::move, {cursor::Move::shift, -1, 0}},
    {"FK7", ToolKind::undo, {}},
    {"FK8", ToolKind::redo, {}},
}};

// The result points into the constant table, so it stays valid; null means the key belongs to no
// tool.
const Tool* tool_of(std::string_view key) {
  for (const Tool& tool : tools) {
    if (tool.key == key) {
      return &tool;
    }
  }
  return nullptr;
}

// The kept hot spot goes with the cells; one moved off the grid is no longer kept.
void move_hot_spot(EditedShape& shape, const cursor::Transform& transform) {
  // Row 0 and column 0 stand for no hot spot and must stay so; without this test they would reach
  // the cursor layer as the position -1, -1.
  if (!CursorGrid::in_range(shape.hot_spot_row, shape.hot_spot_column)) {
    return;
  }
  const cursor::HotSpot moved =
      cursor::moved(cursor::HotSpot{static_cast<std::int16_t>(shape.hot_spot_column - 1),
                                    static_cast<std::int16_t>(shape.hot_spot_row - 1)},
                    transform);
  // Back to counting from 1 before the test: a move that takes x from 15 to 16 gives column 17,
  // which is outside, so both fields become 0.
  const bool inside = CursorGrid::in_range(moved.y + 1, moved.x + 1);
  shape.hot_spot_row = static_cast<std::int16_t>(inside ? moved.y + 1 : 0);
  shape.hot_spot_column = static_cast<std::int16_t>(inside ? moved.x + 1 : 0);
}

EditedShape applied(const Tool& tool, EditedShape shape, GridView view) {
  const cursor::Grid pixels = pixels_of(shape.grid);
  if (tool.kind == ToolKind::clear && view == GridView::outline) {
    shape.screen_bits = {};  // the outline by the rule again, the cells as they are
    return shape;
  }
  switch (tool.kind) {
    case ToolKind::clear:
      // An empty pointer: every screen bit follows the rule again.
      fill_grid(shape.grid, cursor::cleared(pixels));
      shape.screen_bits = {};
      break;
    case ToolKind::invert:
      // Set and clear cells swap; a kept screen bit stays where it is, with its value.
      fill_grid(shape.grid, cursor::inverted(pixels));
      break;
    case ToolKind::move:
      fill_grid(shape.grid, cursor::transformed(pixels, tool.transform).picture);
      shape.screen_bits = moved(shape.screen_bits, tool.transform);
      move_hot_spot(shape, tool.transform);
      break;
    case ToolKind::undo:
    case ToolKind::redo:
      break;
  }
  return shape;
}

bool same(const EditedShape& a, const EditedShape& b) {
  return a.grid.elements == b.grid.elements && a.screen_bits == b.screen_bits &&
         a.hot_spot_row == b.hot_spot_row && a.hot_spot_column == b.hot_spot_column;
}

}  // namespace

bool Utility::shape_changed() const {
  return grid.elements != state.stored_grid.elements ||
         state.screen_bits != state.stored_screen_bits;
}

EditedShape Utility::edited_shape() const {
  return {grid, state.screen_bits, state.kept_hot_spot_row, state.kept_hot_spot_column};
}

void Utility::take_shape(const EditedShape& shape) {
  grid = shape.grid;
  state.screen_bits = shape.screen_bits;
  state.kept_hot_spot_row = shape.hot_spot_row;
  state.kept_hot_spot_column = shape.hot_spot_column;
}

void Utility::use_grid_tool(std::string_view key) {
  const Tool* tool = tool_of(key);
  if (tool == nullptr) {
    return;
  }
  EditedShape shape = edited_shape();
  state.stroke_step = 0;  // a stroke that goes on after a tool is a step of its own
  if (tool->kind == ToolKind::undo || tool->kind == ToolKind::redo) {
    const bool stepped =
        tool->kind == ToolKind::undo ? state.history.undo(shape) : state.history.redo(shape);
    if (!stepped) {
      dm.display_command(tool->kind == ToolKind::undo ? "MESS,NOTHING TO UNDO"
                                                      : "MESS,NOTHING TO REDO");
      return;
    }
  } else {
    const EditedShape before = shape;
    shape = applied(*tool, shape, state.grid_view);
    if (same(shape, before)) {
      return;
    }
    state.history.record(before);
  }
  take_shape(shape);
  show_editor_rows();
  draw_whole_preview();
}

}  // namespace qvmouse
