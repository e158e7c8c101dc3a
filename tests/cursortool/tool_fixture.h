/*
 * Runs qvcursor inside the test process, with string streams in place of the console, and hands
 * back the status and both outputs as one value. The files of a test live in a temporary folder
 * held by the fixture: a test writes a record there, passes its full path to the tool, then reads
 * the result by its name within the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "cursortool/tool.h"
#include "support/cursor_pictures.h"
#include "support/temp_folder.h"

namespace cursortool_testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// qvcursor run inside the test, its files in a fresh folder.
class ToolTest : public testing::Test {
 protected:
  testing_support::TempFolder folder;

  std::string path(const std::string& name) const { return (folder.path() / name).string(); }

  ToolRun run(const std::vector<std::string>& arguments, const std::string& input = "",
              bool colour = false) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    cursortool::Console console{in, out, err, colour};
    ToolRun result;
    // The status becomes a number so that tests can compare it with the exit codes 0, 1 and 2.
    result.status = static_cast<int>(cursortool::run_qvcursor(arguments, console));
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  std::string write_record(const std::string& name, const cursor::Shape& shape) {
    cursor::Record record = cursor::to_record(shape);
    return folder.write(name, {record.begin(), record.end()}).string();
  }

  cursor::Shape read_back(const std::string& name) {
    cursor::Reading reading = cursor::read_cursor(folder.read(name));
    // A failed reading is recorded, but the test goes on with whatever shape came back.
    EXPECT_TRUE(reading.ok()) << reading.error;
    return reading.shape;
  }

  // The names in the folder, to show that nothing was left behind.
  std::set<std::string> files() const {
    // Subfolders are listed by name and not entered.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

}  // namespace cursortool_testing
