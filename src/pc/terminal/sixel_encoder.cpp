#include "pc/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace pc::terminal {
namespace {

constexpr int band_rows = 6;
constexpr char sixel_offset = 63;  // '?' is a sixel with no bit set
constexpr int shortest_run = 4;    // "!4x" is shorter than "xxxx"; "!3x" is no shorter than "xxx"

void append_number(std::string& out, int number) {
  std::array<char, 12> digits{};
  std::size_t count = 0;
  do {
    digits.at(count++) = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) {
    out += digits.at(--count);
  }
}

void append_run(std::string& out, char sixel, int count) {
  if (count >= shortest_run) {
    out += '!';
    append_number(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

void append_colour_definitions(std::string& out, const IndexedImage& image) {
  for (std::size_t number = 0; number < image.colours.size(); ++number) {
    const picture::Rgb colour = image.colours[number];
    out += '#';
    append_number(out, static_cast<int>(number));
    out += ";2;";
    append_number(out, sixel_percent(static_cast<int>((colour >> 16U) & 0xffU)));
    out += ';';
    append_number(out, sixel_percent(static_cast<int>((colour >> 8U) & 0xffU)));
    out += ';';
    append_number(out, sixel_percent(static_cast<int>(colour & 0xffU)));
  }
}

// The sixels of one band, one line per colour that it holds.
class BandWriter {
 public:
  explicit BandWriter(const IndexedImage& image)
      : image_(image),
        width_(static_cast<std::size_t>(image.width_px)),
        bits_(image.colours.size() * width_, 0),
        first_(image.colours.size(), width_),
        last_(image.colours.size(), 0) {}

  void write(std::string& out, int top) {
    collect(top);
    bool first_line = true;
    for (std::size_t colour = 0; colour < image_.colours.size(); ++colour) {
      if (first_[colour] == width_) {
        continue;  // not in this band
      }
      if (!first_line) {
        out += '$';  // back to the band's left edge for the next colour
      }
      first_line = false;
      write_line(out, colour);
    }
  }

 private:
  void collect(int top) {
    const int rows = std::min(band_rows, image_.height_px - top);
    for (int row = 0; row < rows; ++row) {
      const std::uint8_t* pixels = image_.row(top + row);
      const auto bit = static_cast<std::uint8_t>(1U << static_cast<unsigned>(row));
      const std::uint8_t* kept =
          image_.kept.empty() ? nullptr : image_.kept.data() + image_.index(0, top + row);
      for (std::size_t x = 0; x < width_; ++x) {
        if (kept != nullptr && kept[x] != 0) {
          continue;  // no bit: the terminal's pixel stays
        }
        const std::size_t colour = pixels[x];
        bits_[colour * width_ + x] |= bit;
        first_[colour] = std::min(first_[colour], x);
        last_[colour] = std::max(last_[colour], x);
      }
    }
  }

  // One colour's sixels from its first to its last pixel in the band, emptied for the next.
  void write_line(std::string& out, std::size_t colour) {
    out += '#';
    append_number(out, static_cast<int>(colour));
    std::uint8_t* bits = bits_.data() + colour * width_;
    const std::size_t first = first_[colour];
    const std::size_t last = last_[colour];
    if (first > 0) {
      append_run(out, sixel_offset, static_cast<int>(first));
    }
    for (std::size_t x = first; x <= last;) {
      const std::uint8_t value = bits[x];
      std::size_t end = x + 1;
      while (end <= last && bits[end] == value) {
        ++end;
      }
      append_run(out, static_cast<char>(sixel_offset + value), static_cast<int>(end - x));
      x = end;
    }
    std::fill(bits + first, bits + last + 1, std::uint8_t{0});
    first_[colour] = width_;
    last_[colour] = 0;
  }

  const IndexedImage& image_;
  std::size_t width_;
  std::vector<std::uint8_t> bits_;  // a line of sixels per colour
  std::vector<std::size_t> first_;  // per colour: its first and last pixel in the band
  std::vector<std::size_t> last_;
};

}  // namespace

int sixel_percent(int component) {
  return (component * 100 + 127) / 255;
}

void append_sixel(std::string& out, const IndexedImage& image) {
  // DCS 0;1;0 q: the aspect the raster attributes give, pixels without a sixel bit left as
  // they are; "1;1;width;height: square pixels, the image's size.
  out += "\x1bP0;1;0q\"1;1;";
  append_number(out, image.width_px);
  out += ';';
  append_number(out, image.height_px);
  append_colour_definitions(out, image);
  if (image.width_px > 0 && !image.colours.empty()) {
    BandWriter bands(image);
    for (int top = 0; top < image.height_px; top += band_rows) {
      if (top > 0) {
        out += '-';  // the next band
      }
      bands.write(out, top);
    }
  }
  out += "\x1b\\";
}

}  // namespace pc::terminal
