#pragma once

#include <vector>

namespace pc {

class FrontEnd;

struct Tone {
  int frequency_hz = 0;
  int duration_ms = 0;
  bool operator==(const Tone&) const = default;
};

// The PC speaker: each tone is remembered (tests read them) and handed to the front end.
class Speaker {
 public:
  explicit Speaker(FrontEnd& front_end) : front_end_(front_end) {}
  void tone(int frequency_hz, int duration_ms);
  const std::vector<Tone>& tones() const { return tones_; }

 private:
  FrontEnd& front_end_;
  std::vector<Tone> tones_;
};

}  // namespace pc
