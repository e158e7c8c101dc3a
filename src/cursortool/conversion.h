#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursortool/options.h"
#include "cursortool/tool.h"

namespace cursortool {

// "qvcursor: NAME: warning: ..." for each warning.
void warn(Console& console, const std::string& name, const std::vector<std::string>& warnings);
[[nodiscard]] Status usage_error(Console& console, const std::string& message);

// The input's shape after the steps, or nothing when the input is bad (reported).
[[nodiscard]] std::optional<cursor::Shape> converted_shape(const std::string& name,
                                                           const Options& options,
                                                           Console& console);
// The frames of an input after the steps: F1,F2,... a file each, every step of a Windows animated
// cursor, or the one cursor of any other file; nothing when one is bad (reported).
[[nodiscard]] std::optional<std::vector<cursor::Shape>> converted_frames(const std::string& name,
                                                                         const Options& options,
                                                                         Console& console);
// How many frames an input holds, without reading more than a Windows animated cursor's own.
std::size_t frame_count(const std::string& name, const Options& options, Console& console);

// NAME.xbm and NAME_mask.xbm.
std::filesystem::path mask_path_of(const std::filesystem::path& path);
// Whether the format holds several frames: ani and xcursor.
bool animates(cursor::Format format);
// The frames (one, where the format does not animate) in the format, the cursor named after the
// path's stem; its warnings reported, its error left to the caller.
cursor::Writing encoded(std::span<const cursor::Shape> frames, cursor::Format format,
                        const std::filesystem::path& path, const Options& options,
                        Console& console);
// Writes the frames (one, where the format does not animate) in the format; the error is
// reported and gives a bad status.
[[nodiscard]] Status write_output(std::span<const cursor::Shape> frames, cursor::Format format,
                                  const std::filesystem::path& path, const Options& options,
                                  Console& console);
[[nodiscard]] std::optional<cursor::Format> format_of_extension(const std::filesystem::path& path);
// The usage errors that show before any file is read.
[[nodiscard]] std::string check_output(const Options& options, std::optional<cursor::Format> format,
                                       const std::string& output);

}  // namespace cursortool
