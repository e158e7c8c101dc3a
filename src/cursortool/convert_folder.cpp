// qvcursor convert -o DIR: several inputs into a folder, a file for each (for each frame of an
// animation, where the format holds one).
#include <map>
#include <set>

#include "cursortool/commands.h"
#include "cursortool/conversion.h"
#include "cursortool/files.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// Where one input goes in the folder: its name there, made a DOS name for a record.
// The frame'th frame of several (from 1) is NAME-FRAME.
fs::path folder_output(const std::string& input, cursor::Format format, const Options& options,
                       Console& console, std::size_t frame = 0) {
  std::string stem = fs::path(frame_files(input).front()).stem().string();
  std::string number = frame == 0 ? std::string() : "-" + std::to_string(frame);
  if (format == cursor::Format::record && !number.empty()) {
    stem = stem.substr(0, std::max<std::size_t>(1, 8 - std::min<std::size_t>(7, number.size())));
  }
  stem += number;
  if (format == cursor::Format::record) {
    DosName dos = dos_base_name(stem);
    if (dos.changed) {
      say(console.err, input + ": warning: named " + dos.name + ".M, a valid DOS name");
    }
    stem = dos.name;
  }
  // An Xcursor file has no extension: a theme's cursors are named by their names alone.
  if (cursor::format_info(format).extensions.empty()) {
    return fs::path(options.output_folder) / stem;
  }
  std::string extension = format == cursor::Format::record ? "M" : options.to_extension;
  return fs::path(options.output_folder) / (stem + "." + extension);
}

std::vector<fs::path> files_of(const fs::path& output, cursor::Format format) {
  std::vector<fs::path> files{output};
  if (format == cursor::Format::xbm) {
    files.push_back(mask_path_of(output));
  }
  return files;
}

// The inputs that are cursors: not a NAME_mask.xbm whose NAME.xbm is an input too, for that
// one is read with it.
std::vector<std::string> cursor_inputs(const Options& options) {
  std::set<fs::path> masks;
  for (const std::string& input : options.files) {
    if (std::string mask = mask_beside(input);
        !mask.empty() && !options.no_mask && options.mask.empty()) {
      masks.insert(fs::path(mask).lexically_normal());
    }
  }
  std::vector<std::string> cursors;
  for (const std::string& input : options.files) {
    if (!masks.contains(fs::path(input).lexically_normal())) {
      cursors.push_back(input);
    }
  }
  return cursors;
}

// The outputs of each input: one, or one for each of its frames where it holds several and the
// format does not animate.
using Outputs = std::vector<std::vector<fs::path>>;
Outputs outputs_of(const std::vector<std::string>& inputs, const Options& options,
                   cursor::Format format, Console& console) {
  Outputs outputs;
  for (const std::string& input : inputs) {
    std::size_t frames = animates(format) ? 1 : frame_count(input, options, console);
    outputs.emplace_back();
    if (frames == 1) {
      outputs.back().push_back(folder_output(input, format, options, console));
    }
    for (std::size_t frame = 1; frames > 1 && frame <= frames; ++frame) {
      outputs.back().push_back(folder_output(input, format, options, console, frame));
    }
  }
  return outputs;
}

// The outputs planned; refused as a whole when two would write one name.
std::optional<Outputs> plan_outputs(const std::vector<std::string>& inputs, const Options& options,
                                    cursor::Format format, Console& console) {
  Outputs outputs = outputs_of(inputs, options, format, console);
  std::map<fs::path, std::string> writers;  // every file written -> the input it comes from
  bool clash = false;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string& input = inputs[i];
    std::vector<fs::path> files;
    for (const fs::path& output : outputs[i]) {
      std::vector<fs::path> more = files_of(output, format);
      files.insert(files.end(), more.begin(), more.end());
    }
    for (const fs::path& file : files) {
      auto [earlier, fresh] = writers.emplace(file, input);
      if (!fresh) {
        say(console.err, file.string() + ": would be written for both " + earlier->second +
                             " and " + input + "; nothing converted");
        clash = true;
      }
    }
  }
  if (clash) {
    return std::nullopt;
  }
  return outputs;
}

}  // namespace

Status convert_into_folder(const Options& options, Console& console) {
  cursor::Format format = options.to.value_or(cursor::Format::record);
  if (std::string error = check_output(options, format, options.output_folder); !error.empty()) {
    return usage_error(console, error);
  }
  std::error_code error;
  if (!fs::is_directory(options.output_folder, error)) {
    say(console.err, options.output_folder + ": no such folder");
    return Status::bad_input;
  }
  std::vector<std::string> inputs = cursor_inputs(options);
  std::optional<Outputs> outputs = plan_outputs(inputs, options, format, console);
  if (!outputs) {
    return Status::bad_input;
  }
  Status status = Status::done;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::vector<fs::path>& paths = (*outputs)[i];
    std::optional<std::vector<cursor::Shape>> frames =
        paths.size() > 1 || animates(format) ? converted_frames(inputs[i], options, console)
                                             : std::nullopt;
    if (paths.size() == 1 && !animates(format)) {
      if (std::optional<cursor::Shape> shape = converted_shape(inputs[i], options, console)) {
        frames = std::vector<cursor::Shape>{*shape};
      }
    }
    if (!frames || frames->size() < paths.size()) {
      status = Status::bad_input;
      continue;
    }
    for (std::size_t k = 0; k < paths.size(); ++k) {
      std::span<const cursor::Shape> written_frames =
          paths.size() == 1 ? std::span<const cursor::Shape>(*frames)
                            : std::span<const cursor::Shape>(&(*frames)[k], 1);
      if (write_output(written_frames, format, paths[k], options, console) != Status::done) {
        status = Status::bad_input;
      }
    }
  }
  return status;
}

}  // namespace cursortool
