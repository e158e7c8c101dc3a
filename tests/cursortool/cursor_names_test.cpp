// The table of cursor names: each name in one row only, so a theme links it to one cursor; every
// name one a theme can hold as a file; the names desktops ask for most are there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cursortool/cursor_names.h"

namespace {

using cursortool::CursorNames;

TEST(CursorNames, EachNameInOneRowAndAFileName) {
  std::map<std::string_view, std::string_view> row_of;
  for (const CursorNames& row : cursortool::cursor_names()) {
    for (std::string_view name : cursortool::names_of(row)) {
      auto [earlier, fresh] = row_of.emplace(name, row.name);
      EXPECT_TRUE(fresh) << name << " in " << earlier->second << " and " << row.name;
      EXPECT_FALSE(name.empty()) << row.name;
      EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzX0123456789_-"),
                std::string_view::npos)
          << name;
      EXPECT_EQ(cursortool::names_row_of(name), &row) << name;
    }
  }
  EXPECT_EQ(cursortool::names_row_of("no-such-cursor"), nullptr);
}

// The names of CSS and freedesktop, and whether --left-handed mirrors them.
TEST(CursorNames, DesktopNamesAndWhetherTheyMirror) {
  const std::vector<std::pair<std::string_view, bool>> names{
      {"default", true},     {"pointer", true},        {"progress", true},
      {"help", true},        {"grab", true},           {"grabbing", true},
      {"copy", true},        {"alias", true},          {"context-menu", true},
      {"no-drop", true},     {"zoom-in", true},        {"zoom-out", true},
      {"text", false},       {"vertical-text", false}, {"wait", false},
      {"crosshair", false},  {"cell", false},          {"move", false},
      {"all-scroll", false}, {"not-allowed", false},   {"ew-resize", false},
      {"ns-resize", false},  {"nesw-resize", false},   {"nwse-resize", false},
      {"col-resize", false}, {"row-resize", false},    {"n-resize", false},
      {"e-resize", false},   {"s-resize", false},      {"w-resize", false},
      {"ne-resize", false},  {"nw-resize", false},     {"se-resize", false},
      {"sw-resize", false}};
  for (const auto& [name, mirrors] : names) {
    const CursorNames* row = cursortool::names_row_of(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->mirrors, mirrors) << name;
  }
}

}  // namespace
