// qvcursor convert -o DIR: several inputs into a folder, a file for each (for each frame of an
// animation, where the format holds one), all or none. Each output is written as soon as it is
// made, under a temporary name, so that a call of any size holds one input's files at a time.
#include <algorithm>

#include "cursortool/commands.h"
#include "cursortool/conversion.h"
#include "cursortool/folder_plan.h"
#include "cursortool/messages.h"
#include "cursortool/staged_outputs.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// The first planned file that may not be written, before anything is converted.
std::string first_refusal(const FolderPlan& plan, const fs::path& folder, bool force) {
  for (std::size_t offset = 0; offset < plan.names.size();) {
    OutputFile file{folder / std::string(plan.next_name(offset))};
    if (std::string refused = check_outputs({&file, 1}, force); !refused.empty()) {
      return refused;
    }
  }
  return {};
}

// The frames of the input, as many as its outputs; nothing when it is bad (reported).
std::optional<std::vector<cursor::Shape>> frames_of(const std::string& input, std::size_t outputs,
                                                    cursor::Format format, const Options& options,
                                                    Console& console) {
  std::optional<std::vector<cursor::Shape>> frames;
  if (outputs == 1 && !animates(format)) {
    if (std::optional<cursor::Shape> shape = converted_shape(input, options, console)) {
      frames = std::vector<cursor::Shape>{*shape};
    }
  } else {
    frames = converted_frames(input, options, console);
  }
  if (frames && frames->size() < outputs) {
    frames.reset();
  }
  return frames;
}

struct Batch {
  const FolderPlan& plan;
  cursor::Format format;
  const Options& options;
  Console& console;
  StagedOutputs staged;
  std::size_t next_name = 0;
  bool failed = false;        // something was reported: nothing is placed
  bool cannot_write = false;  // the folder takes no more: nothing more is tried
};

// Converts the plan's input'th input and stages its outputs, or, after a failure, converts it
// alone, to tell what else is wrong.
void convert_input(Batch& batch, std::size_t input) {
  std::size_t outputs = batch.plan.outputs[input];
  const std::string& name = batch.options.files[batch.plan.inputs[input]];
  std::optional<std::vector<cursor::Shape>> frames =
      frames_of(name, outputs, batch.format, batch.options, batch.console);
  batch.failed = batch.failed || !frames;
  for (std::size_t k = 0; k < outputs; ++k) {
    fs::path path =
        fs::path(batch.options.output_folder) / std::string(batch.plan.next_name(batch.next_name));
    for (std::uint32_t more = 1; more < batch.plan.files_per_output; ++more) {
      (void)batch.plan.next_name(batch.next_name);
    }
    if (!frames) {
      continue;
    }
    std::span<const cursor::Shape> written = outputs == 1
                                                 ? std::span<const cursor::Shape>(*frames)
                                                 : std::span<const cursor::Shape>(&(*frames)[k], 1);
    cursor::Writing writing = encoded(written, batch.format, path, batch.options, batch.console);
    std::string error =
        writing.error.empty() ? std::string() : path.string() + ": " + writing.error;
    if (error.empty() && !batch.failed) {
      error = batch.staged.stage({path, &writing.bytes});
      if (error.empty() && batch.format == cursor::Format::xbm) {
        error = batch.staged.stage({mask_path_of(path), &writing.mask_bytes});
      }
      batch.cannot_write = !error.empty();
    }
    if (!error.empty()) {
      say(batch.console.err, error);
      batch.failed = true;
    }
  }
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
  std::optional<FolderPlan> plan = plan_folder(options, format, console);
  if (!plan) {
    return Status::bad_input;
  }
  if (std::string refused = first_refusal(*plan, options.output_folder, options.force);
      !refused.empty()) {
    say(console.err, refused + "; nothing converted");
    return Status::bad_input;
  }
  Batch batch{*plan, format, options, console, StagedOutputs(options.force)};
  batch.staged.reserve(
      static_cast<std::size_t>(std::count(plan->names.begin(), plan->names.end(), '\0')),
      plan->names.size());
  for (std::size_t input = 0; input < plan->inputs.size() && !batch.cannot_write; ++input) {
    convert_input(batch, input);
    if (batch.failed) {
      batch.staged.discard();
    }
  }
  if (batch.failed) {
    return Status::bad_input;
  }
  if (std::string placing = batch.staged.place_all(); !placing.empty()) {
    say(console.err, placing + "; nothing converted");
    return Status::bad_input;
  }
  return Status::done;
}

}  // namespace cursortool
