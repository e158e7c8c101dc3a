#pragma once

#include <cstdint>

namespace pc::window {

// The time as the window front end reads it: when the text cursor blinks, when a caption's
// message ends, when the next pointer frame is due. The display's refresh belongs to it, since
// pointer frames are paced by it. Tests set it by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() const = 0;
  virtual void sleep_ms(int ms) = 0;
  virtual int refresh_interval_ms() const = 0;
};

}  // namespace pc::window
