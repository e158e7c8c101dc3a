// qvcursor convert: one input to one output, or several inputs into a folder.
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "cursortool/commands.h"
#include "cursortool/files.h"
#include "cursortool/input.h"
#include "cursortool/output_files.h"
#include "cursortool/steps.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

void warn(Console& console, const std::string& name, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    console.err << "qvcursor: " << name << ": warning: " << warning << "\n";
  }
}

Status usage_error(Console& console, const std::string& message) {
  console.err << "qvcursor: " << message << "\nTry 'qvcursor --help'.\n";
  return Status::bad_usage;
}

// The input's shape after the steps, or nothing when the input is bad (reported).
std::optional<cursor::Shape> converted_shape(const std::string& name, const Options& options,
                                             Console& console) {
  Input input = read_cursor_file(name, options, console.in);
  print_notes(input, console.err);
  if (!input.reading.ok()) {
    console.err << "qvcursor: " << input.name << ": " << input.reading.error << "\n";
    return std::nullopt;
  }
  warn(console, input.name, input.reading.warnings);
  Stepped stepped = apply_steps(input.reading.shape, options.steps);
  warn(console, input.name, stepped.warnings);
  if (!stepped.error.empty()) {
    console.err << "qvcursor: " << input.name << ": " << stepped.error << "; not converted\n";
    return std::nullopt;
  }
  return stepped.shape;
}

// NAME.xbm and NAME_mask.xbm.
fs::path mask_path_of(const fs::path& path) {
  fs::path mask = path;
  mask.replace_filename(path.stem().string() + "_mask" + path.extension().string());
  return mask;
}

// Writes the shape in the format; the error is reported and gives a bad status.
Status write_output(const cursor::Shape& shape, cursor::Format format, const fs::path& path,
                    const Options& options, Console& console) {
  bool to_standard_output = path == "-";
  cursor::WriteOptions write_options;
  write_options.name = identifier_of(to_standard_output ? "cursor" : path.stem().string());
  write_options.scale = options.scale;
  write_options.size = options.size;
  write_options.sizes = options.sizes;
  write_options.inverted = options.inverted;
  cursor::Writing writing = cursor::write_cursor(format, shape, write_options);
  std::string shown = to_standard_output ? "standard output" : path.string();
  warn(console, shown, writing.warnings);
  std::string error = writing.error;
  if (error.empty() && to_standard_output) {
    // A failure here is reported once, when the program ends.
    console.out.write(reinterpret_cast<const char*>(writing.bytes.data()),  // NOLINT
                      static_cast<std::streamsize>(writing.bytes.size()));
  } else if (error.empty()) {
    std::vector<OutputFile> files{{path, &writing.bytes}};
    if (format == cursor::Format::xbm) {
      files.push_back({mask_path_of(path), &writing.mask_bytes});
    }
    error = write_all_or_nothing(files, options.force);
  } else {
    error = shown + ": " + error;
  }
  if (!error.empty()) {
    console.err << "qvcursor: " << error << "\n";
    return Status::bad_input;
  }
  return Status::done;
}

std::optional<cursor::Format> format_of_extension(const fs::path& path) {
  std::string extension = path.extension().string();
  if (extension.size() < 2) {
    return std::nullopt;
  }
  return cursor::format_of_extension(extension.substr(1));
}

// The usage errors that show before any file is read.
std::string check_output(const Options& options, std::optional<cursor::Format> format,
                         const std::string& output) {
  if (!format) {
    return "cannot tell the format of " + output + " from its name: give --to FORMAT";
  }
  if (options.scale != 1 && *format != cursor::Format::png) {
    return "--scale goes with PNG output only";
  }
  bool windows = *format == cursor::Format::cur || *format == cursor::Format::ico;
  if (!options.sizes.empty() && !windows && *format != cursor::Format::xcursor) {
    return "--sizes goes with xcursor, cur and ico output only";
  }
  if (options.inverted_given && *format != cursor::Format::xcursor) {
    return "--inverted goes with xcursor output only";
  }
  if (!options.sizes.empty() && options.size && windows) {
    return "--size and --sizes do not go together: --size writes one image";
  }
  if (options.size && windows && *options.size != 16 && *options.size != 32) {
    return "a Windows cursor or icon is written 16 or 32 pixels a side, not " +
           std::to_string(*options.size);
  }
  if (output == "-" && *format == cursor::Format::xbm) {
    return "X bitmap output is two files (NAME.xbm and NAME_mask.xbm), not standard output";
  }
  return {};
}

}  // namespace

Status convert_one(const Options& options, Console& console) {
  const std::string& output = options.files[1];
  std::optional<cursor::Format> format = options.to ? options.to : format_of_extension(output);
  if (std::string error = check_output(options, format, output); !error.empty()) {
    return usage_error(console, error);
  }
  std::optional<cursor::Shape> shape = converted_shape(options.files[0], options, console);
  if (!shape) {
    return Status::bad_input;
  }
  return write_output(*shape, *format, output, options, console);
}

namespace {

// Where one input goes in the folder: its name there, made a DOS name for a record.
fs::path folder_output(const std::string& input, cursor::Format format, const Options& options,
                       Console& console) {
  std::string stem = fs::path(input).stem().string();
  if (format == cursor::Format::record) {
    DosName dos = dos_base_name(stem);
    if (dos.changed) {
      console.err << "qvcursor: " << input << ": warning: named " << dos.name
                  << ".M, a valid DOS name\n";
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

// The output of each input; refused as a whole when two would write one name.
std::optional<std::vector<fs::path>> plan_outputs(const std::vector<std::string>& inputs,
                                                  const Options& options, cursor::Format format,
                                                  Console& console) {
  std::vector<fs::path> outputs;
  std::map<fs::path, std::string> writers;  // every file written -> the input it comes from
  bool clash = false;
  for (const std::string& input : inputs) {
    outputs.push_back(folder_output(input, format, options, console));
    for (const fs::path& file : files_of(outputs.back(), format)) {
      auto [earlier, fresh] = writers.emplace(file, input);
      if (!fresh) {
        console.err << "qvcursor: " << file.string() << ": would be written for both "
                    << earlier->second << " and " << input << "; nothing converted\n";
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
    console.err << "qvcursor: " << options.output_folder << ": no such folder\n";
    return Status::bad_input;
  }
  std::vector<std::string> inputs = cursor_inputs(options);
  std::optional<std::vector<fs::path>> outputs = plan_outputs(inputs, options, format, console);
  if (!outputs) {
    return Status::bad_input;
  }
  Status status = Status::done;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::optional<cursor::Shape> shape = converted_shape(inputs[i], options, console);
    if (!shape || write_output(*shape, format, (*outputs)[i], options, console) != Status::done) {
      status = Status::bad_input;
    }
  }
  return status;
}

}  // namespace cursortool
