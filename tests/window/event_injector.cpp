#include "event_injector.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"
#include "pc/headless/script_parser.h"
#include "pc/window/window_keys.h"
#include "window_session.h"

namespace window_testing {

void EventInjector::named_key(const pc::Key& key) {
  for (const std::uint16_t modifiers : {std::uint16_t{KMOD_NONE}, std::uint16_t{KMOD_LSHIFT}}) {
    for (const SDL_Keycode keycode : all_keycodes()) {
      if (pc::window::input_of_key(keycode, modifiers) ==
          pc::window::WindowInput{pc::window::WindowInputKind::key, key}) {
        this->key(keycode, modifiers);
        return;
      }
    }
  }
  ADD_FAILURE() << "no key of the window types " << pc::describe_key(key);
}

void EventInjector::script(std::string_view script) {
  const pc::ParsedScript parsed = pc::parse_script(script);
  ASSERT_FALSE(parsed.error) << pc::describe_error(*parsed.error);
  for (const pc::ScriptStep& step : parsed.steps) {
    ASSERT_EQ(step.kind, pc::StepKind::key) << "the window takes keys only";
    if (step.key.name == pc::KeyName::character) {
      text(pc::cp437_to_utf8(std::string(1, static_cast<char>(step.key.code))));
    } else {
      named_key(step.key);
    }
  }
}

}  // namespace window_testing
