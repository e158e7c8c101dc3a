#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace fuzzing {

// A temporary folder for one fuzz process: drive folders C and D, and beside them a folder
// of files with valid DOS names that no DOS path may reach. Links inside drive C lead out of
// it (to the folder around, to the folder beside, to drive D). After each input the target
// checks that nothing outside the drives changed.
class GuardedDrives {
 public:
  GuardedDrives();
  ~GuardedDrives();
  GuardedDrives(const GuardedDrives&) = delete;
  GuardedDrives& operator=(const GuardedDrives&) = delete;

  const std::filesystem::path& drive_c() const { return drive_c_; }
  const std::filesystem::path& drive_d() const { return drive_d_; }

  // Puts both drives back to their first content: what one input did is gone for the next.
  void reset_drives() const;
  // Stops the run when the folder around the drives or the folder beside them differs from
  // how it was made (names, kinds, contents, link targets).
  void check_outside_unchanged() const;
  // True when the host path lies inside one of the drive folders.
  bool inside_a_drive(const std::filesystem::path& host) const;

 private:
  std::map<std::string, std::string> outside_snapshot() const;

  std::filesystem::path root_;
  std::filesystem::path drive_c_;
  std::filesystem::path drive_d_;
  std::filesystem::path beside_;
  std::map<std::string, std::string> outside_before_;
};

}  // namespace fuzzing
