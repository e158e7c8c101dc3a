/*
 * Queues the keys of parsed scripts and serves one for each blocking wait; a script fault is
 * stored, not thrown, and surfaces at the next wait.
 */
#include "pc/headless/headless_front_end.h"

#include "pc/headless/script_parser.h"
#include "pc/video.h"

namespace pc {

void HeadlessFrontEnd::script(std::string_view keys) {
  const ParsedScript parsed = parse_script(keys);
  std::optional<ScriptError> error = parsed.error;
  for (const ScriptStep& step : parsed.steps) {
    if (step.kind != StepKind::key) {
      // A test's keys meet the program's waits one by one; there is no screen to wait for.
      error = ScriptError{step.position, "WAIT and PAUSE need the scripted front end"};
      break;
    }
    script_.push_back(step.key);
  }
  // The first fault is kept: a later bad script still appends its good keys but leaves the message
  // alone.
  if (error && script_error_.empty()) {
    script_error_ = "bad key script \"" + std::string(keys) + "\": " + describe_error(*error);
  }
}

Key HeadlessFrontEnd::wait_key(const Video& video, const Mouse& /*mouse*/) {
  // Tested before the queue, so keys queued ahead of the fault are not served either.
  if (!script_error_.empty()) {
    throw ScriptExhausted{script_error_};
  }
  if (script_.empty()) {
    // waits_ counts keys served: after two, the message names key 3.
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
