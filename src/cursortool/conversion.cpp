// What convert does to each input and output, one at a time or into a folder.
#include "cursortool/conversion.h"

#include "cursortool/files.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"
#include "cursortool/output_files.h"
#include "cursortool/steps.h"

namespace cursortool {

namespace fs = std::filesystem;

void warn(Console& console, const std::string& name, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    say(console.err, std::string(name).append(": warning: ").append(warning));
  }
}

Status usage_error(Console& console, const std::string& message) {
  say_usage(console.err, message);
  return Status::bad_usage;
}

// The input's shape after the steps, or nothing when the input is bad (reported).
std::optional<cursor::Shape> converted_shape(const std::string& name, const Options& options,
                                             Console& console) {
  Input input = read_cursor_file(name, options, console.in);
  print_notes(input, console.err);
  if (!input.reading.ok()) {
    say(console.err, input.name + ": " + input.reading.error);
    return std::nullopt;
  }
  warn(console, input.name, input.reading.warnings);
  Stepped stepped = apply_steps(input.reading.shape, options.steps);
  warn(console, input.name, stepped.warnings);
  if (!stepped.ok()) {
    say(console.err, input.name + ": " + stepped.error + "; not converted");
    return std::nullopt;
  }
  return stepped.shape;
}

// The frames of an input after the steps: F1,F2,... a file each, every step of a Windows animated
// cursor, or the one cursor of any other file; nothing when one is bad (reported).
std::optional<std::vector<cursor::Shape>> converted_frames(const std::string& name,
                                                           const Options& options,
                                                           Console& console) {
  std::vector<std::string> files = frame_files(name);
  std::vector<cursor::Shape> frames;
  text::Parsed<cursor::Bytes> bytes = files.size() == 1 && name != "-"
                                          ? read_input(name, console.in)
                                          : text::Parsed<cursor::Bytes>(cursor::Bytes{});
  if (files.size() == 1 && bytes.ok() && cursor::looks_like_ani(bytes.value)) {
    cursor::AniReading ani = cursor::read_ani_frames(bytes.value, options.read);
    if (!ani.ok()) {
      say(console.err, name + ": " + ani.error);
      return std::nullopt;
    }
    warn(console, name, ani.warnings);
    for (const cursor::Shape& frame : ani.frames) {
      Stepped stepped = apply_steps(frame, options.steps);
      if (!stepped.ok()) {
        say(console.err, name + ": " + stepped.error + "; not converted");
        return std::nullopt;
      }
      frames.push_back(stepped.shape);
    }
    return frames;
  }
  for (const std::string& file : files) {
    std::optional<cursor::Shape> shape = converted_shape(file, options, console);
    if (!shape) {
      return std::nullopt;
    }
    frames.push_back(*shape);
  }
  return frames;
}

// How many frames an input holds, without reading more than a Windows animated cursor's own.
std::size_t frame_count(const std::string& name, const Options& options, Console& console) {
  std::vector<std::string> files = frame_files(name);
  if (files.size() > 1 || name == "-") {
    return files.size();
  }
  text::Parsed<cursor::Bytes> bytes = read_input(name, console.in);
  if (!bytes.ok() || !cursor::looks_like_ani(bytes.value)) {
    return 1;
  }
  cursor::AniReading ani = cursor::read_ani_frames(bytes.value, options.read);
  return ani.ok() ? ani.frames.size() : 1;
}

// NAME.xbm and NAME_mask.xbm.
fs::path mask_path_of(const fs::path& path) {
  fs::path mask = path;
  mask.replace_filename(path.stem().string() + "_mask" + path.extension().string());
  return mask;
}

bool animates(cursor::Format format) {
  return format == cursor::Format::ani || format == cursor::Format::xcursor;
}

namespace {

cursor::Writing written(std::span<const cursor::Shape> frames, cursor::Format format,
                        const cursor::WriteOptions& write_options, const Options& options) {
  if (format == cursor::Format::ani) {
    return cursor::write_ani(frames, options.delay_ms, write_options);
  }
  if (format == cursor::Format::xcursor) {
    return cursor::write_xcursor_animation(frames, options.delay_ms, write_options);
  }
  return cursor::write_cursor(format, frames.front(), write_options);
}

}  // namespace

cursor::Writing encoded(std::span<const cursor::Shape> frames, cursor::Format format,
                        const fs::path& path, const Options& options, Console& console) {
  bool to_standard_output = path == "-";
  cursor::WriteOptions write_options;
  write_options.name = identifier_of(to_standard_output ? "cursor" : path.stem().string());
  write_options.scale = options.scale;
  write_options.size = options.size;
  write_options.sizes = options.sizes;
  write_options.inverted = options.inverted;
  write_options.layout = options.layout.value_or(cursor::SourceLayout::record);
  cursor::Writing writing = written(frames, format, write_options, options);
  warn(console, to_standard_output ? "standard output" : path.string(), writing.warnings);
  return writing;
}

// Writes the frames (one, where the format does not animate) in the format; the error is
// reported and gives a bad status.
Status write_output(std::span<const cursor::Shape> frames, cursor::Format format,
                    const fs::path& path, const Options& options, Console& console) {
  bool to_standard_output = path == "-";
  cursor::Writing writing = encoded(frames, format, path, options, console);
  std::string shown = to_standard_output ? "standard output" : path.string();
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
    say(console.err, error);
    return Status::bad_input;
  }
  return Status::done;
}

namespace {

bool is_dos_source(cursor::Format format) {
  return format == cursor::Format::c_source || format == cursor::Format::assembler ||
         format == cursor::Format::pascal || format == cursor::Format::basic;
}

}  // namespace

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
  if (options.layout && !is_dos_source(*format)) {
    return "--layout goes with C, assembler, Pascal or BASIC output only";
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

}  // namespace cursortool
