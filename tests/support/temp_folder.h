#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh host folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  std::filesystem::path write_text(const std::string& relative, const std::string& text);
  std::vector<std::uint8_t> read(const std::string& relative) const;
  std::filesystem::path make_folder(const std::string& relative);

 private:
  std::filesystem::path path_;
};

// Whether a folder lies on a file system of this host's own disks or memory (ext4, tmpfs, xfs,
// btrfs), where the host tells of every change to a folder: there the DOS drives keep a folder's
// names between changes, and tests may count the reads.
bool on_local_file_system(const std::filesystem::path& folder);

}  // namespace testing_support
