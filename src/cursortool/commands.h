#pragma once

#include "cursortool/options.h"
#include "cursortool/tool.h"

namespace cursortool {

[[nodiscard]] Status show_files(const Options& options, Console& console);
[[nodiscard]] Status check_files(const Options& options, Console& console);
[[nodiscard]] Status convert_one(const Options& options, Console& console);
[[nodiscard]] Status convert_into_folder(const Options& options, Console& console);
[[nodiscard]] Status make_theme(const Options& options, Console& console);
[[nodiscard]] Status make_windows_theme(const Options& options, Console& console);

}  // namespace cursortool
