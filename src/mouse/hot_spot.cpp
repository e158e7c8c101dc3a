#include "mouse/utility.h"

// Stand-in until the hot-spot screen is built.
namespace qvmouse {
void Utility::hot_spot_screen() {}
}  // namespace qvmouse
