/*
 * Two switches turn errno values into DOS failures, and one number can differ between them: EACCES
 * is access_refused on opening but write_protected on writing. A number that a switch does not
 * list becomes device_error.
 */
#include "pc/dos/host_errors.h"

#include <cerrno>

namespace pc::dos_storage {

using dos_rules::Failure;

Failure failure_of_errno(int number) {
  switch (number) {
    case EACCES:
    case EPERM:
    case EISDIR:
    // An open with O_NOFOLLOW gives ELOOP when the last name is a link.
    case ELOOP:
    case EEXIST:
      return Failure::access_refused;
    case EROFS:
      return Failure::write_protected;
    case ENOSPC:
    case EDQUOT:
      return Failure::disk_full;
    case EMFILE:
    case ENFILE:
      return Failure::too_many_files;
    case ENOENT:
      return Failure::no_file;
    case ENOTDIR:
      return Failure::no_path;
    default:
      return Failure::device_error;
  }
}

Failure write_failure(int number) {
  switch (number) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Failure::disk_full;
    case EACCES:
    case EPERM:
    case EROFS:
      return Failure::write_protected;
    default:
      return Failure::device_error;
  }
}

}  // namespace pc::dos_storage
