#pragma once

// What went wrong, in the terms of the drive storage, and the run-time error number each
// service gives for it.
namespace pc::dos_rules {

enum class [[nodiscard]] Failure{
    none,
    bad_name,         // a path or name DOS refuses
    no_drive,         // a letter with no drive mapped
    drive_not_ready,  // a mapped drive whose host folder is gone or unreadable
    no_path,          // a folder on the way does not exist
    no_file,          // the last name does not exist
    access_refused,   // a folder that cannot be entered, a read-only file, a directory as a file
    write_protected,  // a new file in a folder that may not be written
    disk_full,
    too_many_files,
    device_error,
};

enum class Service {
  change_directory,
  open_for_reading,
  open_for_writing,
  listing,
};

// The numbers follow what a DOS program sees. A letter with no drive is "path not found" (76) for
// a directory change and a listing, and "file not found" (53) for an open, as DOS reports a
// drive it does not know; 71 (disk not ready) is kept for a drive whose folder has gone away.
int error_number(Service service, Failure failure);

}  // namespace pc::dos_rules
