// Windows animated cursors: what the writer puts in each chunk, read by a reader written here
// from the RIFF layout, and files put together by hand (steps out of order, a time for each,
// odd chunks padded, broken ones) read as the format says.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;
using testing_support::shape_of;

std::uint32_t u32(const Bytes& bytes, std::size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8U | bytes.at(at + 2) << 16U |
         static_cast<std::uint32_t>(bytes.at(at + 3)) << 24U;
}

void put32(Bytes& out, std::uint32_t value) {
  for (unsigned shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

Bytes chunk(const std::string& id, const Bytes& data) {
  Bytes out(id.begin(), id.end());
  put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2 != 0) {
    out.push_back(0);
  }
  return out;
}

Bytes words(const std::vector<std::uint32_t>& values) {
  Bytes out;
  for (std::uint32_t value : values) {
    put32(out, value);
  }
  return out;
}

// The chunks of a RIFF body as this test reads the layout: id, then the data.
std::vector<std::pair<std::string, Bytes>> chunks_in(const Bytes& bytes, std::size_t from,
                                                     std::size_t end) {
  std::vector<std::pair<std::string, Bytes>> chunks;
  while (from + 8 <= end) {
    std::size_t size = u32(bytes, from + 4);
    chunks.emplace_back(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(from + 4)),
                        Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from + 8),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + 8 + size)));
    from += 8 + size + size % 2;
  }
  return chunks;
}

TEST(AniWritten, HeaderRatesSequenceAndACursorEachFrame) {
  std::vector<cursor::Shape> frames{shape_of({"*#"}, {1, 0}), shape_of({"~"}, {0, 0}),
                                    shape_of({"", "#*"}, {15, 15})};
  cursor::Writing written = cursor::write_ani(frames, 150, {});
  ASSERT_TRUE(written.ok()) << written.error;
  const Bytes& file = written.bytes;
  ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(u32(file, 4), file.size() - 8);
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "ACON");
  std::map<std::string, Bytes> chunks;
  for (auto& [id, data] : chunks_in(file, 12, file.size())) {
    chunks[id] = data;
  }
  ASSERT_EQ(chunks.size(), 4U);
  const Bytes& header = chunks["anih"];
  ASSERT_EQ(header.size(), 36U);
  EXPECT_EQ(u32(header, 0), 36U);
  EXPECT_EQ(u32(header, 4), 3U) << "frames";
  EXPECT_EQ(u32(header, 8), 3U) << "steps";
  EXPECT_EQ(u32(header, 28), 9U) << "150 ms in jiffies of 1/60 s";
  EXPECT_EQ(u32(header, 32), 1U) << "the frames are cursors";
  EXPECT_EQ(chunks["rate"], words({9, 9, 9}));
  EXPECT_EQ(chunks["seq "], words({0, 1, 2}));
  const Bytes& list = chunks["LIST"];
  ASSERT_EQ(std::string(list.begin(), list.begin() + 4), "fram");
  std::vector<std::pair<std::string, Bytes>> icons = chunks_in(list, 4, list.size());
  ASSERT_EQ(icons.size(), 3U);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(icons[i].first, "icon");
    EXPECT_EQ(icons[i].second, cursor::write_windows_cursor(frames[i], {}).bytes) << i;
  }
  cursor::AniReading back = cursor::read_ani_frames(file);
  ASSERT_TRUE(back.ok()) << back.error;
  ASSERT_EQ(back.frames.size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.frames[i], frames[i]) << i;
    EXPECT_EQ(back.delays_ms[i], 150) << i;
  }
  EXPECT_EQ(cursor::detect_format(file), cursor::Format::ani);
  EXPECT_EQ(cursor::read_cursor(file).shape, frames[0]);
}

// A file as other programs make them: an INFO list first, the steps out of order with a time
// each, an odd chunk padded.
Bytes made_by_hand(const std::vector<Bytes>& icons, std::uint32_t flags,
                   const std::vector<std::uint32_t>& sequence, bool with_header = true) {
  Bytes body{'A', 'C', 'O', 'N'};
  Bytes info{'I', 'N', 'F', 'O'};
  Bytes name = chunk("INAM", {'b', 'u', 's', 'y', 0});  // five bytes: padded
  info.insert(info.end(), name.begin(), name.end());
  Bytes list = chunk("LIST", info);
  body.insert(body.end(), list.begin(), list.end());
  auto steps = static_cast<std::uint32_t>(sequence.size());
  if (with_header) {
    Bytes header = chunk(
        "anih", words({36, static_cast<std::uint32_t>(icons.size()), steps, 0, 0, 0, 0, 6, flags}));
    body.insert(body.end(), header.begin(), header.end());
  }
  std::vector<std::uint32_t> rates;
  for (std::uint32_t i = 0; i < steps; ++i) {
    rates.push_back(3 * (i + 1));
  }
  for (const Bytes& part : {chunk("rate", words(rates)), chunk("seq ", words(sequence))}) {
    body.insert(body.end(), part.begin(), part.end());
  }
  Bytes frames{'f', 'r', 'a', 'm'};
  for (const Bytes& icon : icons) {
    Bytes part = chunk("icon", icon);
    frames.insert(frames.end(), part.begin(), part.end());
  }
  Bytes frame_list = chunk("LIST", frames);
  body.insert(body.end(), frame_list.begin(), frame_list.end());
  return chunk("RIFF", body);
}

TEST(AniRead, StepsInTheirOrderWithTheirTimes) {
  cursor::Shape a = shape_of({"*"});
  cursor::Shape b = shape_of({"#"}, {3, 3});
  Bytes file = made_by_hand({cursor::write_windows_cursor(a, {.size = 32}).bytes,
                             cursor::write_windows_icon(b, {}).bytes},
                            1, {1, 0, 1});
  cursor::AniReading reading = cursor::read_ani_frames(file);
  ASSERT_TRUE(reading.ok()) << reading.error;
  ASSERT_EQ(reading.frames.size(), 3U);
  EXPECT_EQ(reading.frames[0], cursor::kept_by(cursor::Format::ico, b));
  EXPECT_EQ(reading.frames[1], a);
  EXPECT_EQ(reading.delays_ms, (std::vector<int>{50, 100, 150}));
}

TEST(AniRead, BrokenFilesAreRefusedInWords) {
  Bytes cur = cursor::write_windows_cursor(shape_of({"*"}), {}).bytes;
  Bytes nested = cursor::write_ani(std::vector<cursor::Shape>{shape_of({"*"})}, 100, {}).bytes;
  const std::vector<std::pair<Bytes, std::string>> cases{
      {made_by_hand({cur}, 1, {0}, false),
       "broken Windows animated cursor: no header, or 0 frames"},
      {made_by_hand({cur}, 0, {0}),
       "a Windows animated cursor of bare bitmaps, not cursors: not read"},
      {made_by_hand({cur}, 1, {0, 1}), "broken Windows animated cursor: step 2 shows frame 2 of 1"},
      {made_by_hand({nested}, 1, {0}), "frame 1: not a Windows cursor: its directory is broken"},
  };
  for (const auto& [bytes, error] : cases) {
    EXPECT_EQ(cursor::detect_format(bytes), cursor::Format::ani) << error;
    EXPECT_EQ(cursor::read_ani_frames(bytes).error, error);
    EXPECT_EQ(cursor::read_cursor(bytes).error, error);
  }
  Bytes cut = made_by_hand({cur, cur}, 1, {0, 1});
  cut.resize(cut.size() - 10);
  EXPECT_EQ(cursor::read_cursor(cut).error,
            "broken Windows animated cursor: 2 frames named, 0 found");
}

}  // namespace
