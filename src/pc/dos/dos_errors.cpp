/*
 * Turns a storage failure into the run-time error number that a DOS program sees. The service
 * matters for three failures only: a missing drive, a missing file and too many open files; the
 * others map to one number whatever was asked. The returns after the switches answer for values
 * outside the enumerations.
 */
#include "pc/dos/dos_errors.h"

#include "pc/dos/error_numbers.h"

namespace pc::dos_rules {
namespace {

int missing_drive_number(Service service) {
  switch (service) {
    case Service::change_directory:
    case Service::listing:
      return error::path_not_found;
    case Service::open_for_reading:
    case Service::open_for_writing:
      return error::file_not_found;
  }
  return error::file_not_found;
}

}  // namespace

int error_number(Service service, Failure failure) {
  switch (failure) {
    case Failure::none:
      return error::none;
    case Failure::bad_name:
      return error::bad_file_name;
    case Failure::no_drive:
      return missing_drive_number(service);
    case Failure::drive_not_ready:
      return error::disk_not_ready;
    case Failure::no_path:
      return error::path_not_found;
    case Failure::no_file:
      // A directory that does not exist is "path not found" to a directory change.
      return service == Service::change_directory ? error::path_not_found : error::file_not_found;
    case Failure::access_refused:
      return error::path_file_access_error;
    case Failure::write_protected:
      return error::permission_denied;
    case Failure::disk_full:
      return error::disk_full;
    case Failure::too_many_files:
      // An open for reading reports this as a missing file; the other services, listing included,
      // get the number for too many files.
      return service == Service::open_for_reading ? error::file_not_found : error::too_many_files;
    case Failure::device_error:
      return error::device_io_error;
  }
  return error::device_io_error;
}

}  // namespace pc::dos_rules
