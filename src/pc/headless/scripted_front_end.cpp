/*
 * Feeds key waits from a list of parsed steps and, once these are used up, passes the waits to the
 * front end behind, if there is one. wait_key asks play for a key; play works through pauses and
 * screen checks until it reaches a key step, and next_step_ keeps the place between waits. Polls
 * and tones bypass the steps.
 */
#include "pc/headless/scripted_front_end.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "pc/cp437.h"
#include "pc/headless/headless_front_end.h"
#include "pc/outside_end.h"
#include "pc/video.h"

namespace pc {
namespace {

std::string quoted_for_message(std::string_view cp437_text) {
  return "\"" + cp437_to_utf8(cp437_text) + "\"";
}

}  // namespace

bool screen_shows(const Video& video, std::string_view text) {
  std::string row_text(static_cast<std::size_t>(video.columns()), ' ');
  for (int row = 1; row <= video.rows(); ++row) {
    for (int column = 1; column <= video.columns(); ++column) {
      const std::uint8_t code = video.character_at(row, column);
      // A cell holding code 0 counts as a blank, so spaces in the text match it.
      row_text[static_cast<std::size_t>(column - 1)] = static_cast<char>(code == 0 ? ' ' : code);
    }
    if (row_text.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

ScriptedFrontEnd::ScriptedFrontEnd(std::vector<ScriptStep> steps, std::unique_ptr<FrontEnd> user,
                                   Sleep sleep)
    : steps_(std::move(steps)), user_(std::move(user)), sleep_(std::move(sleep)) {
  if (!sleep_) {
    // In short steps, so that a hang-up noted meanwhile ends the program soon.
    sleep_ = [](int duration_ms) {
      constexpr int step_ms = 20;
      // 50 ms is slept as 20, 20 and 10; a duration of 0 does not sleep at all.
      for (int slept_ms = 0; slept_ms < duration_ms && outside_end_noted() == 0;
           slept_ms += step_ms) {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min(step_ms, duration_ms - slept_ms)));
      }
    };
  }
}

std::optional<Key> ScriptedFrontEnd::poll_key() {
  return user_ ? user_->poll_key() : std::nullopt;
}

Key ScriptedFrontEnd::wait_key(const Video& video, const Mouse& mouse) {
  // Only keys from the script raise keys_served_; those of the front end behind do not.
  if (std::optional<Key> key = play(video)) {
    ++keys_served_;
    return *key;
  }
  if (user_) {
    return user_->wait_key(video, mouse);
  }
  throw ScriptExhausted{"the key script ran out (" + std::to_string(keys_served_) +
                        (keys_served_ == 1 ? " key" : " keys") +
                        " served) while the program waits for a key"};
}

void ScriptedFrontEnd::tone(int frequency_hz, int duration_ms) {
  if (user_) {
    user_->tone(frequency_hz, duration_ms);
  }
}

std::optional<Key> ScriptedFrontEnd::play(const Video& video) {
  while (next_step_ < steps_.size()) {
    // The index moves on before the step is acted on, so a step that throws is already used up and
    // steps_left() leaves it out.
    const ScriptStep& step = steps_[next_step_++];
    switch (step.kind) {
      case StepKind::key:
        return step.key;
      case StepKind::pause:
        sleep_(step.duration_ms);
        // The default sleep returns early when an outside end is noted, so this comes before any
        // further step is played.
        end_if_noted();
        break;
      case StepKind::wait_text:
        if (!screen_shows(video, step.text)) {
          throw ScriptExhausted{"WAIT " + quoted_for_message(step.text) + " (line " +
                                std::to_string(step.position.line) + ", column " +
                                std::to_string(step.position.column) +
                                "): the text is not on the screen when the program waits for "
                                "its next key, and nothing changes the screen while it waits"};
        }
        // A text that is found uses up no wait: the loop goes on, and a key step right after it is
        // served in this same call.
        break;
    }
  }
  return std::nullopt;
}

}  // namespace pc
