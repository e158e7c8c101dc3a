#include "mouse/utility.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

using FcbCall = std::uint8_t (pc::Dos::*)(std::span<std::uint8_t, pc::fcb_size>);

// One search step with the transfer area pointed at `search_result` for the call alone. The
// status DOS returns is dropped: the caller reads the outcome from the name in the result.
void search_step(pc::Dos& dos, FcbCall call, std::span<std::uint8_t> search_fcb,
                 std::span<std::uint8_t> search_result) {
  if (search_fcb.size() < pc::fcb_size) {
    return;
  }
  const std::span<std::uint8_t> saved_area = dos.disk_transfer_address();
  dos.set_disk_transfer_address(search_result);
  (dos.*call)(search_fcb.first<pc::fcb_size>());
  dos.set_disk_transfer_address(saved_area);
}

}  // namespace

void Utility::fcb_find_first(std::span<std::uint8_t> search_fcb,
                             std::span<std::uint8_t> search_result) {
  search_step(pc.dos, &pc::Dos::find_first_fcb, search_fcb, search_result);
}

// Must be given the block of the search's first step: DOS keeps its place there.
void Utility::fcb_find_next(std::span<std::uint8_t> search_fcb,
                            std::span<std::uint8_t> search_result) {
  search_step(pc.dos, &pc::Dos::find_next_fcb, search_fcb, search_result);
}

}  // namespace qvmouse
