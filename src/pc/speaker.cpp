/*
 * Records each tone before passing it on to the front end.
 */
#include "pc/speaker.h"

#include "pc/front_end.h"

namespace pc {

void Speaker::tone(int frequency_hz, int duration_ms) {
  tones_.push_back(Tone{frequency_hz, duration_ms});
  front_end_.tone(frequency_hz, duration_ms);
}

}  // namespace pc
