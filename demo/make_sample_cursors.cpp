// Writes the demo folder's sample cursor files (*.M) from the readable grids of
// sample_cursors.txt, through the utility's own record builder.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "client/channel.h"
#include "mouse/utility.h"
#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"

namespace {

// Both hot spot numbers start at 0, so a header line with only a name still gives a usable header.
struct SampleHeader {
  std::string name;
  int hot_spot_row = 0;
  int hot_spot_column = 0;
};

// Takes the next 16 lines as they come, so a row may start with '#' without being skipped as a
// comment. When it returns false, the grid keeps the rows read so far.
bool read_grid(std::istream& in, qvmouse::CursorGrid& grid) {
  grid.clear();
  std::string line;
  for (int row = 1; row <= 16; ++row) {
    // A longer row passes and its extra characters are ignored; a blank line inside a grid fails.
    if (!std::getline(in, line) || line.size() < 16) {
      return false;
    }
    for (int column = 1; column <= 16; ++column) {
      // Cells count from 1 and the string from 0: column 16 reads line[15]. Any character but '#'
      // gives 0.
      grid.cell(row, column) = line[static_cast<std::size_t>(column - 1)] == '#' ? 1 : 0;
    }
  }
  return true;
}

bool write_record(const std::string& path, const qvmouse::CursorRecord& record) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(record.data()),
            static_cast<std::streamsize>(record.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_cursors SAMPLES.TXT OUTPUT-FOLDER\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "make_sample_cursors: cannot read %s\n", argv[1]);
    return 1;
  }
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine(front_end, pc::Adapter::vga);
  client::AbsentChannel channel;
  qvmouse::Utility utility(machine, channel);

  std::string line;
  while (std::getline(in, line)) {
    // Skips only between cursors, since read_grid has already consumed the grid's own lines.
    if (line.empty() || line[0] == '#') {
      continue;
    }
    SampleHeader header;
    std::istringstream(line) >> header.name >> header.hot_spot_row >> header.hot_spot_column;
    // A line of blanks alone gets here with an empty name and ends the run; cursors written before
    // it stay on disk.
    if (header.name.empty() || !read_grid(in, utility.grid)) {
      std::fprintf(stderr, "make_sample_cursors: malformed cursor near '%s'\n", line.c_str());
      return 1;
    }
    // The header gives the row first, but this call takes the column first.
    utility.build_cursor_record(static_cast<std::int16_t>(header.hot_spot_column),
                                static_cast<std::int16_t>(header.hot_spot_row));
    std::string path = std::string(argv[2]) + "/" + header.name + ".M";
    if (!write_record(path, utility.state.pending_record)) {
      std::fprintf(stderr, "make_sample_cursors: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
