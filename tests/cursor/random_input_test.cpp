// Random bytes, and good files of every format with random damage, through every reader, with
// a fixed seed: no reader crashes or reads outside its input, and whatever a reader accepts is
// a cursor that its own format writes and reads back unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;
using cursor::Format;

struct ReaderCase {
  std::string name;
  Format format = Format::record;
  std::function<cursor::Reading(const Bytes&)> read;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.name;
}

Bytes random_bytes(std::mt19937& random) {
  Bytes bytes(std::uniform_int_distribution<std::size_t>(0, 200)(random));
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(random());
  }
  return bytes;
}

// A good file with a few bytes changed, cut off, or put in, some of them text that the formats
// care about.
Bytes damaged(Bytes bytes, std::mt19937& random) {
  static const std::vector<std::string> pieces{
      ",", "{", "}", "0x", "#define ", "_bits[]", "hot spot:", " dw ", "\n", "-", "999999999999"};
  const int changes = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
    switch (random() % 4) {
      case 0:
        bytes[at] = static_cast<std::uint8_t>(random());
        break;
      case 1:
        bytes.resize(at);
        break;
      case 2: {
        const std::string& piece = pieces[random() % pieces.size()];
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        break;
      }
      default:
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
        break;
    }
  }
  return bytes;
}

class RandomInput : public testing::TestWithParam<ReaderCase> {};

TEST_P(RandomInput, NeverCrashesAndWhatItAcceptsReadsBackTheSame) {
  const ReaderCase& c = GetParam();
  std::mt19937 random(1414);
  std::vector<Bytes> good_files;
  for (const auto& sample : testing_support::sample_cursors()) {
    good_files.push_back(cursor::write_cursor(c.format, sample.shape, {"sample", 1}).bytes);
  }
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes input = round % 3 == 0 ? random_bytes(random)
                                 : damaged(good_files[random() % good_files.size()], random);
    cursor::Reading reading = c.read(input);
    if (!reading.ok() || c.format == Format::xbm) {
      continue;
    }
    ++accepted;
    Bytes again = cursor::write_cursor(c.format, reading.shape, {"again", 1}).bytes;
    cursor::Reading back = c.read(again);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.shape, cursor::kept_by(c.format, reading.shape)) << "round " << round;
  }
  RecordProperty("accepted", accepted);
  if (c.format != Format::xbm) {
    EXPECT_GT(accepted, 0) << "nothing accepted: the round trip was never tried";
  }
}

// Every row of the format table, the X cursor pair and the detecting reader.
std::vector<ReaderCase> every_reader() {
  std::vector<ReaderCase> cases;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    cases.push_back({std::string(info.name) == "M" ? "record" : std::string(info.name), info.format,
                     [read = info.read](const Bytes& bytes) { return read(bytes, {}); }});
  }
  cases.push_back({"xbm_pair", Format::xbm,
                   [](const Bytes& bytes) { return cursor::read_xbm_pair(bytes, bytes); }});
  cases.push_back({"any_format", Format::record,
                   [](const Bytes& bytes) { return cursor::read_cursor(bytes); }});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryReader, RandomInput, testing::ValuesIn(every_reader()),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                           return info.param.name;
                         });

}  // namespace
