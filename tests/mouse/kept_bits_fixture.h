#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cursor/record.h"
#include "utility_fixture.h"

namespace mouse_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(const cursor::Shape& shape) {
  const cursor::Record record = cursor::to_record(shape);
  return {record.begin(), record.end()};
}

inline cursor::Shape shape_of(const Bytes& record) {
  return cursor::from_record(std::span<const std::uint8_t, 68>(record.data(), 68));
}

// A small arrow's tip with what the rule would not draw: cell (1, 1) inverted, a black pixel at
// (16, 16) away from the shape, and (3, 1) beside the shape see-through. The hot spot is on
// (1, 1).
inline cursor::Shape odd_shape() {
  cursor::Shape shape;
  shape.cursor_mask.put({0, 0}, true);
  shape.cursor_mask.put({0, 1}, true);
  shape.screen_mask = cursor::screen_mask_for(shape.cursor_mask);
  shape.screen_mask.put({0, 0}, true);
  shape.screen_mask.put({15, 15}, false);
  shape.screen_mask.put({0, 2}, true);
  return shape;
}

// Opens FILE.M holding `record` in display mode 3 and types the keys; the run ends waiting.
inline void open_and_type(BuiltInUtility& run, const Bytes& record, const std::string& keys) {
  run.pc.drive_c.write("FILE.M", record);
  run.script_keys(R"(TAB "FILE" F10 )" + keys);
  const RunOutcome outcome = run.run();
  EXPECT_TRUE(outcome.exhausted) << outcome.message;
}

// The same, then Enter on the hot spot it starts on and Enter on the save form with its name:
// what the file holds afterwards.
inline Bytes saved_after(const Bytes& record, const std::string& keys = {}) {
  BuiltInUtility run;
  open_and_type(run, record, keys + " RET RET RET");
  EXPECT_NE(run.pc.screen_text().find("Saved C:\\FILE.M"), std::string::npos)
      << run.pc.screen_text();
  return run.pc.drive_c.read("FILE.M");
}

}  // namespace mouse_testing
