#pragma once

#include "cursor/grid.h"
#include "cursor/transforms.h"

namespace qvmouse {

// Each bit of a shape's screen mask is automatic or kept. An automatic bit follows the outline
// rule from the cells, so it changes as the shape changes; a kept bit holds its own value
// whatever the cells do around it. A file made elsewhere brings kept bits (black pixels the rule
// would not draw, see-through pixels beside the shape, inverted pixels), and so does the user
// who sets a bit in the outline view. Only kept bits are held here: a shape drawn in the shape
// view alone has none, and its screen mask is the rule's.
struct KeptScreenBits {
  cursor::Grid kept;    // set where the bit is kept
  cursor::Grid values;  // the kept bits' values; clear wherever the bit is automatic
  friend bool operator==(const KeptScreenBits&, const KeptScreenBits&) = default;
};

// The bits of `screen_mask` that differ from the rule for `cells`, kept: the mask comes back
// from screen_mask_of(cells, ...) as it was.
KeptScreenBits kept_bits_of(const cursor::Grid& cells, const cursor::Grid& screen_mask);

// The rule for `cells` where the bits are automatic, the kept values where they are kept.
cursor::Grid screen_mask_of(const cursor::Grid& cells, const KeptScreenBits& bits);

// The bit at `point` kept with this value.
void keep_bit(KeptScreenBits& bits, cursor::Point point, bool value);

// The kept bits moved as the cells move; a bit moved off the grid is gone, and the bits moved
// in from outside are automatic.
KeptScreenBits moved(const KeptScreenBits& bits, const cursor::Transform& transform);

}  // namespace qvmouse
