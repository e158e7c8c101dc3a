#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class OpenMode : std::uint8_t {
  input,  // reading only; the file must exist
  // Records of a fixed length; an existing file is kept whole. A missing file is made by the
  // first record written, whole or not at all, or made empty when it is closed unwritten.
  random,
  // The same for a new file only: a name that is taken already is refused (75), so nothing that
  // is there is ever written over (DOS's "create new file").
  new_file,
};

inline constexpr std::size_t fcb_size = 37;
inline constexpr int max_file_number = 15;

// The DOS file and directory services over host folders. DOS paths ("C:\UTIL\ARROW.M",
// "C:ARROW.M", "..\X.M", "/util/arrow.m") are resolved against the drives' current directories;
// no path, however written, reaches a host path outside its drive's folder. Every operation
// returns 0 or a run-time error number (pc/dos/error_numbers.h); nothing throws.
class Dos {
 public:
  Dos();
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Machine set-up: map a drive letter to a host folder (68 when the letter or the folder is
  // unusable; describe_drive_failure says why). The folder is held from then on: moved away or
  // replaced while the machine runs, it is still the drive.
  [[nodiscard]] int map_drive(char letter, const std::filesystem::path& host_folder);
  bool has_drive(char letter) const;
  void set_current_drive(char letter);
  char current_drive() const;
  // "\" at the root, "\UTIL\MOUSE" below it (names as DOS shows them, upper case).
  std::string current_directory(char drive_letter) const;

  [[nodiscard]] int change_directory(std::string_view dos_path);

  // Files are numbered 1 to max_file_number, as a program names them.
  [[nodiscard]] int open_file(int file_number, std::string_view dos_path, OpenMode mode,
                              int record_length);
  // Record numbers count from 1. Bytes past the end of the file read as 0.
  [[nodiscard]] int read_record(int file_number, int record_number, std::span<std::uint8_t> out);
  // The record is written whole or not at all, even when the disk fills up or the process is
  // killed; bytes after it are kept. (A file over a megabyte is written in place: only a crash of
  // the host during the write can leave its record half written.)
  [[nodiscard]] int write_record(int file_number, int record_number,
                                 std::span<const std::uint8_t> data);
  [[nodiscard]] int close_file(int file_number);
  void close_all();

  // The whole content of a file, at most max_bytes (the display manager's loads).
  [[nodiscard]] int read_whole_file(std::string_view dos_path, std::size_t max_bytes,
                                    std::vector<std::uint8_t>& content);

  // The lines that DOS prints for a directory listing of a file name or pattern: first the current
  // drive's letter, a colon and its current directory ("C:\", "C:\UTIL\MOUSE"); then the
  // matching entries; then the free-space line.
  [[nodiscard]] int list_directory(std::string_view pattern, std::vector<std::string>& lines);

  // The disk transfer address: where the file-control-block search writes what it finds.
  std::span<std::uint8_t> disk_transfer_address() const { return dta_; }
  void set_disk_transfer_address(std::span<std::uint8_t> area) { dta_ = area; }
  // Search by file control block (functions 11h and 12h): drive number at byte 0 (0 current,
  // 1 A:, 2 B:, ...), an 8-byte name and a 3-byte extension pattern with "?" for any character.
  // A match writes the drive number and the 32-byte directory entry (33 bytes) at the disk
  // transfer address and returns 0; no match writes nothing and returns 0xFF. The block keeps the
  // search's place between calls.
  [[nodiscard]] std::uint8_t find_first_fcb(std::span<std::uint8_t, fcb_size> fcb);
  [[nodiscard]] std::uint8_t find_next_fcb(std::span<std::uint8_t, fcb_size> fcb);

  // The host path a DOS path names, for tests, the trace and messages, as it is named now (the
  // drive's folder may have moved since it was mapped); empty with the error when it names
  // nothing reachable.
  [[nodiscard]] int host_path(std::string_view dos_path, std::filesystem::path& resolved) const;

  // How many times the drives have read a whole host folder, for tests: once when a drive is
  // mapped, and again for a folder only once it has changed since its names were last read.
  // Listings, searches, clean-ups of temporaries and look-ups of long names go through the names
  // read.
  std::uint64_t folder_reads() const;
  // How many host names look-ups have tried one at a time, for tests: a name of many letters
  // where the folder's names are at hand tries none.
  std::uint64_t names_tried() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::span<std::uint8_t> dta_;
};

// Why map_drive refuses a letter and folder, in words ("no such folder", "not a folder", "no
// permission to enter it", ...); empty when it would map them.
std::string describe_drive_failure(char letter, const std::filesystem::path& host_folder);

}  // namespace pc
