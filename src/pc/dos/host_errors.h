#pragma once

#include "pc/dos/dos_errors.h"

namespace pc::dos_storage {

// What a host error number means to the drive storage: when opening or creating an entry, and
// when writing bytes.
dos_rules::Failure failure_of_errno(int number);
dos_rules::Failure write_failure(int number);

}  // namespace pc::dos_storage
