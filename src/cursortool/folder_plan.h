#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "cursortool/options.h"
#include "cursortool/tool.h"

namespace cursortool {

// What a conversion into a folder writes, as names alone, so that a call of a hundred thousand
// files costs a few bytes a file: for each input that is a cursor, how many outputs it makes,
// and the name in the folder of each output's files.
struct FolderPlan {
  std::vector<std::uint32_t> inputs;   // each cursor input, by its place among the files given
  std::vector<std::uint32_t> outputs;  // how many outputs each makes (a frame each where split)
  std::uint32_t files_per_output = 1;  // two for an X bitmap: NAME.xbm and NAME_mask.xbm
  std::string names;                   // every file's name in the folder, a '\0' after each

  // The name that starts at `offset` in names; offset moves on to the next one.
  std::string_view next_name(std::size_t& offset) const;
};

// The plan; nothing where two outputs would write one name, with every such clash told, in the
// order of the inputs.
std::optional<FolderPlan> plan_folder(const Options& options, cursor::Format format,
                                      Console& console);

}  // namespace cursortool
