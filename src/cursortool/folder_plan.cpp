// The names that qvcursor convert -o DIR gives its outputs, and the clashes among them.
#include "cursortool/folder_plan.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "cursortool/conversion.h"
#include "cursortool/files.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// Where one input goes in the folder: its name there, made a DOS name for a record.
// The frame'th frame of several (from 1) is NAME-FRAME.
std::string folder_output(const std::string& input, cursor::Format format, const Options& options,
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
    return stem;
  }
  std::string extension = format == cursor::Format::record ? "M" : options.to_extension;
  return stem + "." + extension;
}

// The inputs that are cursors: not a NAME_mask.xbm whose NAME.xbm is an input too, for that
// one is read with it.
std::vector<std::uint32_t> cursor_inputs(const Options& options) {
  std::set<fs::path> masks;
  for (const std::string& input : options.files) {
    if (std::string mask = mask_beside(input);
        !mask.empty() && !options.no_mask && options.mask.empty()) {
      masks.insert(fs::path(mask).lexically_normal());
    }
  }
  std::vector<std::uint32_t> cursors;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    if (masks.empty() || !masks.contains(fs::path(options.files[i]).lexically_normal())) {
      cursors.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return cursors;
}

void add_output(FolderPlan& plan, const std::string& name, cursor::Format format) {
  plan.names += name;
  plan.names += '\0';
  if (format == cursor::Format::xbm) {
    plan.names += mask_path_of(name).string();
    plan.names += '\0';
  }
}

// One output for each input, or one for each of its frames where it holds several and the
// format does not animate.
FolderPlan outputs_of(const Options& options, cursor::Format format, Console& console) {
  FolderPlan plan;
  plan.inputs = cursor_inputs(options);
  plan.files_per_output = format == cursor::Format::xbm ? 2 : 1;
  plan.outputs.reserve(plan.inputs.size());
  for (std::uint32_t index : plan.inputs) {
    const std::string& input = options.files[index];
    std::size_t frames = animates(format) ? 1 : frame_count(input, options, console);
    if (frames <= 1) {
      add_output(plan, folder_output(input, format, options, console), format);
    }
    for (std::size_t frame = 1; frames > 1 && frame <= frames; ++frame) {
      add_output(plan, folder_output(input, format, options, console, frame), format);
    }
    plan.outputs.push_back(static_cast<std::uint32_t>(std::max<std::size_t>(1, frames)));
  }
  plan.names.shrink_to_fit();
  return plan;
}

// A file of the plan: where its name starts, and which of the plan's inputs writes it.
struct PlannedFile {
  std::uint32_t name = 0;
  std::uint32_t input = 0;
};

std::vector<PlannedFile> planned_files(const FolderPlan& plan) {
  std::vector<PlannedFile> files;
  std::size_t offset = 0;
  for (std::uint32_t input = 0; input < plan.inputs.size(); ++input) {
    for (std::uint32_t k = 0; k < plan.outputs[input] * plan.files_per_output; ++k) {
      files.push_back({static_cast<std::uint32_t>(offset), input});
      (void)plan.next_name(offset);
    }
  }
  return files;
}

// Every file that an earlier one already names, as that earlier one and this one, in the order
// written: names sorted, so that only the plan's names are held, never a set of strings.
std::vector<std::pair<PlannedFile, PlannedFile>> clashes_of(const FolderPlan& plan) {
  std::vector<PlannedFile> files = planned_files(plan);
  auto name = [&plan](const PlannedFile& file) {
    return std::string_view(plan.names.c_str() + file.name);
  };
  // Stable: of files of one name, the one written first stays first.
  std::stable_sort(files.begin(), files.end(), [&name](const PlannedFile& a, const PlannedFile& b) {
    return name(a) < name(b);
  });
  std::vector<std::pair<PlannedFile, PlannedFile>> clashes;
  for (std::size_t first = 0, next = 1; next < files.size(); ++next) {
    if (name(files[next]) != name(files[first])) {
      first = next;
    } else {
      clashes.emplace_back(files[first], files[next]);
    }
  }
  std::sort(clashes.begin(), clashes.end(),
            [](const auto& a, const auto& b) { return a.second.name < b.second.name; });
  return clashes;
}

}  // namespace

std::string_view FolderPlan::next_name(std::size_t& offset) const {
  std::string_view name(names.c_str() + offset);
  offset += name.size() + 1;
  return name;
}

std::optional<FolderPlan> plan_folder(const Options& options, cursor::Format format,
                                      Console& console) {
  FolderPlan plan = outputs_of(options, format, console);
  std::vector<std::pair<PlannedFile, PlannedFile>> clashes = clashes_of(plan);
  for (const auto& [earlier, later] : clashes) {
    fs::path file = fs::path(options.output_folder) / std::string(plan.names.c_str() + later.name);
    say(console.err, file.string() + ": would be written for both " +
                         options.files[plan.inputs[earlier.input]] + " and " +
                         options.files[plan.inputs[later.input]] + "; nothing converted");
  }
  if (!clashes.empty()) {
    return std::nullopt;
  }
  return plan;
}

}  // namespace cursortool
