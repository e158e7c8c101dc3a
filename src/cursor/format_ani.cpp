// Windows animated cursors (.ani): a RIFF file of form "ACON" with an "anih" header (frames,
// steps, the default time of a step in jiffies of 1/60 s, flags), an optional "rate" (the time of
// each step) and "seq " (the frame each step shows), and a LIST "fram" of "icon" chunks, each a
// whole Windows cursor. Chunks are padded to an even size. Written: one multi-size cursor for
// each frame, a step for each frame in order, the same time for each.
#include <algorithm>
#include <utility>

#include "cursor/formats.h"
#include "cursor/little_endian.h"
#include "text/parsed.h"

namespace cursor {
namespace {

constexpr std::uint32_t anih_size = 36;
constexpr std::uint32_t frames_are_cursors = 1;  // anih flag: each frame a .cur or .ico file
constexpr int jiffies_a_second = 60;
// Past this many frames or steps a file is taken for broken rather than read.
constexpr std::uint32_t largest_count = 4096;

struct Chunk {
  std::string_view id;
  std::size_t at = 0;  // of its data
  std::size_t size = 0;
};

// The chunks from `from` up to `end`, each within it; a chunk that runs past it ends the list.
std::vector<Chunk> chunks_of(std::span<const std::uint8_t> bytes, std::size_t from,
                             std::size_t end) {
  LittleEndian file(bytes);
  std::vector<Chunk> chunks;
  while (from + 8 <= end && file.has(from, 8)) {
    std::size_t size = file.u32(from + 4);
    if (size > end - from - 8) {
      break;
    }
    chunks.push_back(
        {std::string_view(reinterpret_cast<const char*>(bytes.data() + from), 4),  // NOLINT
         from + 8, size});
    from += 8 + size + (size % 2);
  }
  return chunks;
}

struct Header {
  std::uint32_t frames = 0;
  std::uint32_t steps = 0;
  std::uint32_t rate = 0;
  std::uint32_t flags = 0;
  std::vector<std::uint32_t> rates;     // a step each, or empty
  std::vector<std::uint32_t> sequence;  // a step each, or empty
  std::vector<Chunk> icons;
};

std::vector<std::uint32_t> words_of(std::span<const std::uint8_t> bytes, const Chunk& chunk,
                                    std::uint32_t count) {
  LittleEndian file(bytes);
  std::vector<std::uint32_t> words;
  for (std::size_t i = 0; i < count && (i + 1) * 4 <= chunk.size; ++i) {
    words.push_back(file.u32(chunk.at + 4 * i));
  }
  return words;
}

text::Parsed<Header> read_header(std::span<const std::uint8_t> bytes) {
  Header header;
  LittleEndian file(bytes);
  std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + file.u32(4));
  std::vector<Chunk> chunks = chunks_of(bytes, 12, end);
  for (const Chunk& chunk : chunks) {
    if (chunk.id == "anih" && chunk.size >= anih_size) {
      header.frames = file.u32(chunk.at + 4);
      header.steps = file.u32(chunk.at + 8);
      header.rate = file.u32(chunk.at + 28);
      header.flags = file.u32(chunk.at + 32);
    } else if (chunk.id == "LIST" && chunk.size >= 4 &&
               std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(chunk.at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(chunk.at + 4), "fram")) {
      for (const Chunk& icon : chunks_of(bytes, chunk.at + 4, chunk.at + chunk.size)) {
        if (icon.id == "icon") {
          header.icons.push_back(icon);
        }
      }
    }
  }
  if (header.frames == 0 || header.frames > largest_count || header.steps > largest_count) {
    return text::Failure{"broken Windows animated cursor: no header, or " +
                         std::to_string(header.frames) + " frames"};
  }
  if ((header.flags & frames_are_cursors) == 0) {
    return text::Failure{"a Windows animated cursor of bare bitmaps, not cursors: not read"};
  }
  for (const Chunk& chunk : chunks) {
    if (chunk.id == "rate") {
      header.rates = words_of(bytes, chunk, header.steps);
    } else if (chunk.id == "seq ") {
      header.sequence = words_of(bytes, chunk, header.steps);
    }
  }
  if (header.icons.size() != header.frames) {
    return text::Failure{"broken Windows animated cursor: " + std::to_string(header.frames) +
                         " frames named, " + std::to_string(header.icons.size()) + " found"};
  }
  return header;
}

void put_chunk(Bytes& out, std::string_view id, const Bytes& data) {
  out.insert(out.end(), id.begin(), id.end());
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2 != 0) {
    out.push_back(0);
  }
}

}  // namespace

bool looks_like_ani(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 12 && std::equal(bytes.begin() + 8, bytes.begin() + 12, "ACON");
}

AniReading read_ani_frames(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  AniReading reading;
  if (!looks_like_ani(bytes)) {
    reading.error = "not a Windows animated cursor";
    return reading;
  }
  text::Parsed<Header> read = read_header(bytes);
  if (!read.ok()) {
    reading.error = std::move(read.error);
    return reading;
  }
  const Header& header = read.value;
  std::uint32_t steps = header.steps == 0 ? header.frames : header.steps;
  for (std::uint32_t step = 0; step < steps && reading.ok(); ++step) {
    std::uint32_t frame = step < header.sequence.size() ? header.sequence[step] : step;
    if (frame >= header.icons.size()) {
      reading.error = "broken Windows animated cursor: step " + std::to_string(step + 1) +
                      " shows frame " + std::to_string(frame + 1) + " of " +
                      std::to_string(header.icons.size());
      break;
    }
    const Chunk& icon = header.icons[frame];
    // A frame is a cursor or an icon, never another animation (which could nest without end).
    std::span<const std::uint8_t> frame_bytes = bytes.subspan(icon.at, icon.size);
    Reading shape = looks_like_windows_icon(frame_bytes)
                        ? read_windows_icon(frame_bytes, options)
                        : read_windows_cursor(frame_bytes, options);
    if (!shape.ok()) {
      reading.error = "frame " + std::to_string(frame + 1) + ": " + shape.error;
      break;
    }
    std::uint32_t jiffies = step < header.rates.size() ? header.rates[step] : header.rate;
    reading.frames.push_back(shape.shape);
    reading.delays_ms.push_back(
        static_cast<int>(std::min<std::uint32_t>(jiffies, 3600000) * 1000 / jiffies_a_second));
    for (const std::string& warning : shape.warnings) {
      reading.warnings.push_back("frame " + std::to_string(frame + 1) + ": " + warning);
    }
  }
  return reading;
}

Reading read_ani(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  AniReading frames = read_ani_frames(bytes, options);
  Reading reading;
  reading.error = frames.error;
  reading.warnings = frames.warnings;
  if (reading.ok()) {
    reading.shape = frames.frames.front();
  }
  return reading;
}

Writing write_ani(std::span<const Shape> frames, int delay_ms, const WriteOptions& options) {
  Writing writing;
  auto count = static_cast<std::uint32_t>(frames.size());
  auto jiffies =
      static_cast<std::uint32_t>(std::max(1, (delay_ms * jiffies_a_second + 500) / 1000));
  Bytes header;
  for (std::uint32_t word :
       {anih_size, count, count, 0U, 0U, 0U, 0U, jiffies, frames_are_cursors}) {
    put_u32(header, word);
  }
  Bytes rates;
  Bytes sequence;
  Bytes icons{'f', 'r', 'a', 'm'};
  for (std::uint32_t i = 0; i < count; ++i) {
    put_u32(rates, jiffies);
    put_u32(sequence, i);
    Writing frame = write_windows_cursor(frames[i], options);
    if (!frame.ok()) {
      writing.error = frame.error;
      return writing;
    }
    if (writing.warnings.empty()) {
      writing.warnings = frame.warnings;  // said once, for the first frame that has any
    }
    put_chunk(icons, "icon", frame.bytes);
  }
  Bytes body{'A', 'C', 'O', 'N'};
  put_chunk(body, "anih", header);
  put_chunk(body, "rate", rates);
  put_chunk(body, "seq ", sequence);
  put_chunk(body, "LIST", icons);
  put_chunk(writing.bytes, "RIFF", body);
  return writing;
}

}  // namespace cursor
