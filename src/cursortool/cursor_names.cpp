// The table of cursor names: every name of X's cursor font, with the names desktops and
// toolkits ask for in its place.
#include "cursortool/cursor_names.h"

#include <array>

namespace cursortool {
namespace {

constexpr bool mirrored = true;
constexpr bool kept = false;  // its name says which way it points or that it is symmetric

const auto table = std::to_array<CursorNames>({
    // Pointers
    {"left_ptr", "default arrow top_left_arrow", mirrored},
    {"right_ptr", "draft_large draft_small", mirrored},
    {"hand2",
     "pointer hand hand1 pointing_hand e29285e634086352946a0e7090d73106 "
     "9d800788f1b08800ae810202380a0822",
     mirrored},
    {"question_arrow",
     "help whats_this left_ptr_help d9ce0ab605698f320427677b458ad60b "
     "5c6cd98b3f3ebcb1f9c7f1c204630408",
     mirrored},
    {"left_ptr_watch",
     "progress half-busy 3ecb610c1bf2410f44200f48c40d3599 08e8e1c95fe2fc01f976f1e063a24ccd "
     "00000000000000020006000e7e9ffc3f",
     mirrored},
    {"context-menu", "", mirrored},
    {"copy",
     "dnd-copy 1081e37283d90000800003c07f3ef6bf 6407b0e94181790501fd1e167b474872 "
     "b66166c04f8c3109214a4fbd64a50fc8",
     mirrored},
    {"alias",
     "link dnd-link 3085a0e285430894940527032f8b26df 640fb0e74195791501fd1ed57b41487f "
     "a2a266d0498c3104214a47bd64ab0fc8",
     mirrored},
    {"no-drop", "dnd-no-drop", mirrored},
    {"dnd-move", "dnd-ask", mirrored},
    {"grab", "openhand", mirrored},
    {"grabbing", "closedhand dnd-none fcf21c00b30f7e3f83fe0dfd12e71cff", mirrored},
    {"pencil", "", mirrored},
    {"zoom-in", "zoom_in", mirrored},
    {"zoom-out", "zoom_out", mirrored},
    // Text, busy, cross hairs and marks
    {"xterm", "text ibeam", kept},
    {"vertical-text", "", kept},
    {"watch", "wait clock", kept},
    {"crosshair", "cross tcross cross_reverse diamond_cross", kept},
    {"plus", "cell", kept},
    {"not-allowed", "crossed_circle circle forbidden 03b6e0fcb3499374a867c041f52298f0", kept},
    {"X_cursor", "x-cursor", kept},
    {"dotbox", "dot_box_mask draped_box icon", kept},
    {"target", "", kept},
    {"dot", "", kept},
    {"center_ptr", "", kept},
    {"exchange", "", kept},
    // Moves and resizes
    {"fleur",
     "move all-scroll size_all 4498f0e0c1937ffe01fd06f973665830 "
     "9081237383d90e509aa00f00170e968f",
     kept},
    {"sb_h_double_arrow",
     "ew-resize h_double_arrow size_hor col-resize split_h 028006030e0e7ebffc7f7070c0600140 "
     "14fef782d02440884392942c11205230",
     kept},
    {"sb_v_double_arrow",
     "ns-resize v_double_arrow double_arrow size_ver row-resize split_v "
     "00008160000006810000408080010102 2870a09082c103050810ffdffffe0204",
     kept},
    {"bd_double_arrow", "nwse-resize size_fdiag c7088f0f3e6c8088236ef8e1e3e70000", kept},
    {"fd_double_arrow", "nesw-resize size_bdiag fcf1c3c7cd4491d801f1e1c78f100000", kept},
    {"top_left_corner", "nw-resize ul_angle", kept},
    {"top_right_corner", "ne-resize ur_angle", kept},
    {"bottom_left_corner", "sw-resize ll_angle", kept},
    {"bottom_right_corner", "se-resize lr_angle", kept},
    {"top_side", "n-resize", kept},
    {"bottom_side", "s-resize", kept},
    {"left_side", "w-resize", kept},
    {"right_side", "e-resize", kept},
    {"sb_up_arrow", "up-arrow up_arrow", kept},
    {"sb_down_arrow", "down-arrow down_arrow", kept},
    {"sb_left_arrow", "left-arrow left_arrow", kept},
    {"sb_right_arrow", "right-arrow right_arrow", kept},
    {"based_arrow_up", "", kept},
    {"based_arrow_down", "", kept},
    {"top_tee", "", kept},
    {"bottom_tee", "", kept},
    {"left_tee", "", kept},
    {"right_tee", "", kept},
    {"sizing", "", kept},
    {"leftbutton", "", kept},
    {"middlebutton", "", kept},
    {"rightbutton", "", kept},
    // The rest of X's cursor font: pictures
    {"boat", "", mirrored},
    {"bogosity", "", mirrored},
    {"box_spiral", "", mirrored},
    {"coffee_mug", "", mirrored},
    {"gobbler", "", mirrored},
    {"gumby", "", mirrored},
    {"heart", "", mirrored},
    {"iron_cross", "", mirrored},
    {"man", "", mirrored},
    {"mouse", "", mirrored},
    {"pirate", "", mirrored},
    {"rtl_logo", "", mirrored},
    {"sailboat", "", mirrored},
    {"shuttle", "", mirrored},
    {"spider", "", mirrored},
    {"spraycan", "", mirrored},
    {"star", "", mirrored},
    {"trek", "", mirrored},
    {"umbrella", "", mirrored},
});

}  // namespace

std::span<const CursorNames> cursor_names() {
  return table;
}

std::vector<std::string_view> names_of(const CursorNames& row) {
  std::vector<std::string_view> names{row.name};
  std::string_view rest = row.others;
  while (!rest.empty()) {
    std::size_t space = rest.find(' ');
    names.push_back(rest.substr(0, space));
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  return names;
}

const CursorNames* names_row_of(std::string_view name) {
  for (const CursorNames& row : table) {
    for (std::string_view each : names_of(row)) {
      if (each == name) {
        return &row;
      }
    }
  }
  return nullptr;
}

std::string manual_cursor_names() {
  std::string text;
  for (const CursorNames& row : table) {
    text += ".TP\n.B " + std::string(row.name) + "\n";
    text += row.others.empty() ? std::string("(no other names)") : std::string(row.others);
    text += row.mirrors ? "\n" : " \\(em not mirrored\n";
  }
  return text;
}

}  // namespace cursortool
