#pragma once

#include <cstdint>
#include <filesystem>

#include "text/parsed.h"

namespace pc::picture {

enum class Creation : std::uint8_t {
  existing_only,    // the file must be there (a device, a pipe): written as it stands
  create_or_empty,  // made when missing (0666 less the umask)
};

// Opens `file` for writing, never onto a disk and never with a wait: a block device is refused
// (the bytes would land on the disk itself, under its file system), and so at once is a FIFO
// that no program reads; character devices (/dev/null, a terminal) and pipes with a reader are
// taken. A regular file there is emptied. The descriptor, which blocks from then on as any
// other, or why there is none.
[[nodiscard]] text::Parsed<int> open_for_writing(const std::filesystem::path& file,
                                                 Creation creation);

}  // namespace pc::picture
