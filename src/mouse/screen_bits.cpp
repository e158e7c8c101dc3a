#include "mouse/screen_bits.h"

#include <cstdint>

#include "cursor/record.h"

namespace qvmouse {

KeptScreenBits kept_bits_of(const cursor::Grid& cells, const cursor::Grid& screen_mask) {
  const cursor::Grid rule = cursor::screen_mask_for(cells);
  KeptScreenBits bits;
  for (std::size_t row = 0; row < rule.rows.size(); ++row) {
    const unsigned differs = rule.rows.at(row) ^ screen_mask.rows.at(row);
    bits.kept.rows.at(row) = static_cast<std::uint16_t>(differs);
    bits.values.rows.at(row) = static_cast<std::uint16_t>(differs & screen_mask.rows.at(row));
  }
  return bits;
}

cursor::Grid screen_mask_of(const cursor::Grid& cells, const KeptScreenBits& bits) {
  cursor::Grid mask = cursor::screen_mask_for(cells);
  for (std::size_t row = 0; row < mask.rows.size(); ++row) {
    const unsigned kept = bits.kept.rows.at(row);
    const unsigned automatic = mask.rows.at(row) & ~kept;
    mask.rows.at(row) = static_cast<std::uint16_t>(automatic | (bits.values.rows.at(row) & kept));
  }
  return mask;
}

void keep_bit(KeptScreenBits& bits, cursor::Point point, bool value) {
  bits.kept.put(point, true);
  bits.values.put(point, value);
}

KeptScreenBits moved(const KeptScreenBits& bits, const cursor::Transform& transform) {
  return {cursor::transformed(bits.kept, transform).picture,
          cursor::transformed(bits.values, transform).picture};
}

}  // namespace qvmouse
