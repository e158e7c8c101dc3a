#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cursortool/output_files.h"

namespace cursortool {

// Many files written all or none at a flat cost in memory: each file is written as soon as it
// is made, under one of our temporary names beside its place (created exclusively, so it never
// meets a file of the user's), and only its name is kept. place_all gives every file its name at
// the end; whatever has not taken its name when the object goes is removed. A run that is killed
// leaves only temporaries, which the next write into that folder removes and nothing places.
class StagedOutputs {
 public:
  // force: a file may replace what holds its name (after check_outputs said it may).
  explicit StagedOutputs(bool force) : force_(force) {}
  ~StagedOutputs();
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  StagedOutputs(StagedOutputs&&) = delete;
  StagedOutputs& operator=(StagedOutputs&&) = delete;

  // Writes the file (or link) under a temporary name; the error, empty when it is written.
  [[nodiscard]] std::string stage(const OutputFile& file);
  // Every staged file takes its name, in the order staged, or none does: on a failure the files
  // placed go again, what they replaced is put back and the rest are removed. The first error.
  [[nodiscard]] std::string place_all();
  // Removes every staged file: nothing is placed.
  void discard();
  // Room for this many files whose names (in their folders) take name_bytes in all, so that a
  // large call holds no more than its names.
  void reserve(std::size_t files, std::size_t name_bytes);

 private:
  // A file's name is the next one in names_; what it replaced is kept under the temporary
  // kept_[file] while the others take their names.
  struct Staged {
    std::uint32_t temporary = 0;  // the number of its temporary name
    std::uint16_t folder = 0;     // in folders_
    bool replaced = false;
  };

  std::uint16_t folder_number(const std::filesystem::path& folder);
  std::filesystem::path temporary(const Staged& file) const;
  std::string place(Staged& file, const std::filesystem::path& target);
  void undo(std::size_t placed, std::size_t names_end);

  bool force_;
  std::vector<std::filesystem::path> folders_;
  std::string names_;  // each file's name in its folder, a '\0' after each
  std::vector<Staged> files_;
  std::vector<std::pair<std::size_t, std::uint32_t>> kept_;  // file, temporary: what it replaced
};

}  // namespace cursortool
