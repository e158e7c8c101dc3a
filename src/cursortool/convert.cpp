// qvcursor convert: one input to one output.
#include "cursortool/commands.h"
#include "cursortool/conversion.h"
#include "cursortool/files.h"

namespace cursortool {

Status convert_one(const Options& options, Console& console) {
  const std::string& output = options.files[1];
  std::optional<cursor::Format> format = options.to ? options.to : format_of_extension(output);
  if (std::string error = check_output(options, format, output); !error.empty()) {
    return usage_error(console, error);
  }
  if (frame_files(options.files[0]).size() > 1 && !animates(*format)) {
    return usage_error(console, "several frames go to ani or xcursor output, not one " +
                                    std::string(cursor::format_title(*format)));
  }
  std::optional<std::vector<cursor::Shape>> frames =
      animates(*format) ? converted_frames(options.files[0], options, console)
                        : std::optional<std::vector<cursor::Shape>>();
  if (!animates(*format)) {
    if (std::optional<cursor::Shape> shape = converted_shape(options.files[0], options, console)) {
      frames = std::vector<cursor::Shape>{*shape};
    }
  }
  if (!frames) {
    return Status::bad_input;
  }
  return write_output(*frames, *format, output, options, console);
}

}  // namespace cursortool
