#include "pc/headless/headless_front_end.h"

#include "pc/key_script.h"
#include "pc/video.h"

namespace pc {

void HeadlessFrontEnd::script(std::string_view keys) {
  KeyScript parsed = parse_key_script(keys);
  for (const Key& key : parsed.keys) {
    script_.push_back(key);
  }
  if (!parsed.error.empty() && script_error_.empty()) {
    script_error_ = "bad key script \"" + std::string(keys) + "\": " + parsed.error;
  }
}

Key HeadlessFrontEnd::wait_key(const Video& video, const Mouse& /*mouse*/) {
  if (!script_error_.empty()) {
    throw ScriptExhausted{script_error_};
  }
  if (script_.empty()) {
    std::string message = "the program waits for key " + std::to_string(waits_ + 1) +
                          " but the script has no keys left (" + std::to_string(waits_) +
                          " served); the screen:\n";
    for (const std::string& row : video.text_rows()) {
      message += "|" + row + "\n";
    }
    throw ScriptExhausted{message};
  }
  ++waits_;
  Key key = script_.front();
  script_.pop_front();
  return key;
}

}  // namespace pc
