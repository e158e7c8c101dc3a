#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/picture/picture.h"
#include "pc/picture/png_file.h"
#include "pc/picture/screen_picture.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "terminal/vt_screen.h"

namespace pc::terminal {

// How kitty images of one z-index stack: by id (the protocol's word, the lower id below), or
// the newest on top (a terminal that orders them by an id of its own, given as they come, a
// new one for an image sent again under its id).
enum class KittyStacking : std::uint8_t { by_id, newest_on_top };

// A terminal that shows images, as far as the tests need one: the text through VtScreen;
// every sixel (decoded by libsixel's own sixel2png) painted at the cursor's cell onto a canvas
// of the terminal's pixels; every kitty image (read here, as the protocol describes it) kept
// with its place, an image sent again under its id replacing it, a delete taking it away, and
// the images stacked as `stacking` says over the canvas. A clear of the screen takes the images
// with it, as does kitty's delete of all images.
class ImageTerminal {
 public:
  static constexpr picture::Rgb unpainted = 0xff000000;  // no image covers the pixel

  // A kitty image held: its pixels, its top left terminal pixel, when it came.
  struct KittyImage {
    picture::Picture pixels;
    int left_px = 0;
    int top_px = 0;
    std::uint64_t arrival = 0;
  };

  ImageTerminal(int rows, int columns, int cell_width_px, int cell_height_px,
                KittyStacking stacking = KittyStacking::by_id)
      : stacking_(stacking),
        text_(rows, columns),
        cell_width_px_(cell_width_px),
        cell_height_px_(cell_height_px),
        width_px_(columns * cell_width_px),
        height_px_(rows * cell_height_px),
        canvas_(static_cast<std::size_t>(width_px_) * static_cast<std::size_t>(height_px_),
                unpainted) {
    text_.on_string = [this](std::string_view string, int row, int column) {
      take_string(string, row, column);
    };
    text_.on_clear = [this] { clear_images(); };
  }

  static bool can_decode_sixel() { return testing_support::have_tool("sixel2png"); }

  void feed(std::string_view bytes) { text_.feed(bytes); }

  const VtScreen& text() const { return text_; }
  picture::Rgb at(int x, int y) const {
    const std::vector<picture::Rgb>& shown = kitty_.empty() ? canvas_ : stacked();
    return shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_px_) +
                 static_cast<std::size_t>(x)];
  }
  int sixels() const { return sixels_; }
  // The terminal pixels each image painted since the last forget_painted covered, in order.
  const std::vector<picture::PixelArea>& painted() const { return painted_; }
  // How many pixels those images set (a sixel's pixels without a bit are not).
  int painted_pixels() const { return painted_pixels_; }
  // The kitty images among them, as read.
  const std::vector<KittyImage>& kitty_painted() const { return kitty_painted_; }
  void forget_painted() {
    painted_.clear();
    painted_pixels_ = 0;
    kitty_painted_.clear();
  }
  int kitty_images() const { return kitty_images_; }
  int kitty_deletes() const { return kitty_deletes_; }
  // Kitty images held now, by id.
  std::size_t kitty_ids() const { return kitty_.size(); }
  bool holds_kitty_id(std::uint32_t id) const { return kitty_.contains(id); }
  // What went wrong reading an image; empty when all were read.
  const std::string& fault() const { return fault_; }

  // The first pixel (as "x,y: canvas RRGGBB, picture RRGGBB") where the canvas, from its
  // top left pixel, differs from the picture's top `lines` lines shown with each pixel as a
  // block of across x down; empty when all match. sixel: the picture's colours as sixel's
  // percentages carry them. Pixels right of and below the picture are not looked at.
  std::string differs_from(const picture::Picture& picture, int lines, int across, int down,
                           bool sixel) const {
    for (int y = 0; y < lines * down; ++y) {
      for (int x = 0; x < picture.width_px * across; ++x) {
        picture::Rgb want = picture.at(x / across, y / down);
        if (sixel) {
          want = through_percent(want);
        }
        if (at(x, y) != want) {
          return std::to_string(x) + "," + std::to_string(y) + ": canvas " + hex(at(x, y)) +
                 ", picture " + hex(want);
        }
      }
    }
    return {};
  }

  // A colour after it went through a sixel colour register: percentages of 0 to 100, which
  // the decoder turns back into 0 to 255.
  static picture::Rgb through_percent(picture::Rgb colour) {
    picture::Rgb result = 0;
    for (unsigned shift : {16U, 8U, 0U}) {
      const int component = static_cast<int>((colour >> shift) & 0xffU);
      const int percent = (component * 100 + 127) / 255;
      result |= static_cast<picture::Rgb>((percent * 255 + 50) / 100) << shift;
    }
    return result;
  }

 private:
  static std::string hex(picture::Rgb colour) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
      text += digits[(colour >> static_cast<unsigned>(shift)) & 15U];
    }
    return text.substr(colour == unpainted ? 0 : 2);
  }

  void take_string(std::string_view string, int row, int column) {
    if (string.starts_with("\x1bP")) {
      take_sixel(string, row, column);
    } else if (string.starts_with("\x1b_G")) {
      take_kitty(string.substr(3, string.size() - 5), row, column);
    }
  }

  void clear_images() {
    std::fill(canvas_.begin(), canvas_.end(), unpainted);
    kitty_.clear();
    stacked_valid_ = false;
  }

  // The canvas with the kitty images over it, the lowest first.
  const std::vector<picture::Rgb>& stacked() const {
    if (stacked_valid_) {
      return stacked_;
    }
    std::vector<const KittyImage*> order;
    for (const auto& [id, image] : kitty_) {
      order.push_back(&image);  // by id, the map's order
    }
    if (stacking_ == KittyStacking::newest_on_top) {
      std::sort(order.begin(), order.end(), [](const KittyImage* one, const KittyImage* other) {
        return one->arrival < other->arrival;
      });
    }
    stacked_ = canvas_;
    for (const KittyImage* image : order) {
      for (int y = 0; y < image->pixels.height_px && image->top_px + y < height_px_; ++y) {
        for (int x = 0; x < image->pixels.width_px && image->left_px + x < width_px_; ++x) {
          stacked_[static_cast<std::size_t>(image->top_px + y) *
                       static_cast<std::size_t>(width_px_) +
                   static_cast<std::size_t>(image->left_px + x)] = image->pixels.at(x, y);
        }
      }
    }
    stacked_valid_ = true;
    return stacked_;
  }

  // set: where given, the pixels (row by row, `width` a row) the image paints; the others stay.
  void paint(const picture::Picture& image, int row, int column, int width, int height,
             const std::vector<bool>* set = nullptr) {
    const int left = column * cell_width_px_;
    const int top = row * cell_height_px_;
    painted_.push_back({left, top, width, height});
    for (int y = 0; y < height && top + y < height_px_; ++y) {
      for (int x = 0; x < width && left + x < width_px_; ++x) {
        if (set != nullptr &&
            !(*set)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)]) {
          continue;
        }
        ++painted_pixels_;
        canvas_[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width_px_) +
                static_cast<std::size_t>(left + x)] = image.at(x, y);
      }
    }
  }

  // The size the raster attributes ("1;1;width;height) give; what the decoder makes of the
  // rows past the last band's end is not looked at.
  static std::optional<std::pair<int, int>> raster_size(std::string_view sixel) {
    const std::size_t quote = sixel.find('"');
    if (quote == std::string_view::npos) {
      return std::nullopt;
    }
    std::vector<int> numbers{0};
    for (std::size_t at = quote + 1; at < sixel.size(); ++at) {
      const char c = sixel[at];
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
      } else {
        break;
      }
    }
    if (numbers.size() < 4) {
      return std::nullopt;
    }
    return std::pair{numbers[2], numbers[3]};
  }

  void take_sixel(std::string_view sixel, int row, int column) {
    ++sixels_;
    const auto size = raster_size(sixel);
    if (!size) {
      fault_ = "a sixel without its size";
      return;
    }
    const std::filesystem::path in = folder_.write_text("in.six", std::string(sixel));
    const std::filesystem::path out = folder_.path() / "out.png";
    const auto run =
        testing_support::run_tool("sixel2png -i " + in.string() + " -o " + out.string() + " 2>&1");
    const auto decoded = picture::read_png(out);
    if (run.status != 0 || !decoded.ok()) {
      fault_ = "sixel2png: " + run.output + decoded.error;
      return;
    }
    if (decoded.value.width_px < size->first || decoded.value.height_px < size->second) {
      fault_ = "a sixel decoded smaller than its size";
      return;
    }
    // Pixels without a sixel bit stay as they are (the string's second parameter, 1).
    const std::vector<bool> set = sixel_bits(sixel, size->first, size->second);
    paint(decoded.value, row, column, size->first, size->second, &set);
  }

  // Which pixels of a sixel string of the given size hold a bit of some colour, read here: the
  // colours are sixel2png's to decode.
  static std::vector<bool> sixel_bits(std::string_view sixel, int width, int height) {
    std::vector<bool> set(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t start = sixel.find('q');
    int x = 0;
    int band = 0;
    int repeat = 1;
    for (std::size_t at = start + 1; at < sixel.size(); ++at) {
      const char c = sixel[at];
      if (c == '\x1b') {
        break;  // the string's end, whose backslash is no sixel
      }
      if (c == '"' || c == '#' || c == '!') {
        std::size_t end = at + 1;  // past its numbers and semicolons
        while (end < sixel.size() &&
               ((sixel[end] >= '0' && sixel[end] <= '9') || sixel[end] == ';')) {
          ++end;
        }
        repeat = c == '!' ? std::stoi(std::string(sixel.substr(at + 1, end - at - 1))) : 1;
        at = end - 1;
      } else if (c == '$') {
        x = 0;
      } else if (c == '-') {
        x = 0;
        band += 6;
      } else if (c >= '?' && c <= '~') {
        for (int n = 0; n < repeat; ++n, ++x) {
          for (int bit = 0; bit < 6; ++bit) {
            const int y = band + bit;
            if (((c - '?') >> bit & 1) != 0 && x < width && y < height) {
              set[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = true;
            }
          }
        }
        repeat = 1;
      }
    }
    return set;
  }

  // One command: "keys;payload". Chunks are gathered until the one with m=0.
  void take_kitty(std::string_view command, int row, int column) {
    const std::size_t semicolon = command.find(';');
    const std::string_view keys = command.substr(0, semicolon);
    const std::string_view payload =
        semicolon == std::string_view::npos ? std::string_view{} : command.substr(semicolon + 1);
    std::map<std::string, std::string> values;
    for (std::size_t start = 0; start < keys.size();) {
      const std::size_t comma = std::min(keys.find(',', start), keys.size());
      const std::string_view pair = keys.substr(start, comma - start);
      const std::size_t equals = pair.find('=');
      values[std::string(pair.substr(0, equals))] =
          equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
      start = comma + 1;
    }
    if (!gathering_) {
      if (values["a"] == "q") {
        return;  // a question, answered by the test itself
      }
      if (values["a"] == "d") {
        take_kitty_delete(values);
        return;
      }
      first_keys_ = values;
      data_.clear();
      at_row_ = row;
      at_column_ = column;
      gathering_ = true;
    } else if (values.size() != 1 || !values.contains("m")) {
      fault_ = "a later chunk with keys other than m";
    }
    data_ += payload;
    if (values["m"] != "1") {
      gathering_ = false;
      show_kitty();
    }
  }

  void take_kitty_delete(std::map<std::string, std::string>& values) {
    ++kitty_deletes_;
    stacked_valid_ = false;
    if (values["d"] == "A" || values["d"] == "a") {
      clear_images();
    } else if ((values["d"] == "I" || values["d"] == "i") && !values["i"].empty()) {
      if (kitty_.erase(static_cast<std::uint32_t>(std::stoul(values["i"]))) == 0) {
        fault_ = "a delete of an id the terminal does not hold: " + values["i"];
      }
    } else {
      fault_ = "a delete of a kind not read here: " + values["d"];
    }
  }

  // The keys an image may carry: the transmission, its size, id and placement, its offset
  // into the cell, the cursor kept, no answers; any other would be a kind of image not read.
  bool kitty_keys_known() {
    static const std::vector<std::string> known{"a", "f", "o", "s", "v", "i",
                                                "p", "X", "Y", "C", "q", "m"};
    return std::all_of(first_keys_.begin(), first_keys_.end(), [](const auto& key) {
      return std::find(known.begin(), known.end(), key.first) != known.end();
    });
  }

  void show_kitty() {
    ++kitty_images_;
    const int width = std::stoi(first_keys_["s"]);
    const int height = std::stoi(first_keys_["v"]);
    std::vector<std::uint8_t> bytes = base64_decoded(data_);
    if (first_keys_["o"] == "z") {
      std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height) * 3);
      uLongf size = raw.size();
      if (uncompress(raw.data(), &size, bytes.data(), bytes.size()) != Z_OK || size != raw.size()) {
        fault_ = "kitty data that does not inflate to its size";
        return;
      }
      bytes = std::move(raw);
    }
    const int offset_x = first_keys_.contains("X") ? std::stoi(first_keys_["X"]) : 0;
    const int offset_y = first_keys_.contains("Y") ? std::stoi(first_keys_["Y"]) : 0;
    if (first_keys_["a"] != "T" || first_keys_["f"] != "24" || first_keys_["C"] != "1" ||
        first_keys_["q"] != "2" || first_keys_["i"].empty() || !kitty_keys_known() ||
        (first_keys_.contains("p") && first_keys_["p"] != "1") || offset_x < 0 ||
        offset_x >= cell_width_px_ || offset_y < 0 || offset_y >= cell_height_px_ ||
        bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
      fault_ = "a kitty image not shown as expected";
      return;
    }
    KittyImage image;
    image.pixels.width_px = width;
    image.pixels.height_px = height;
    for (std::size_t at = 0; at + 2 < bytes.size(); at += 3) {
      image.pixels.pixels.push_back((static_cast<picture::Rgb>(bytes[at]) << 16U) |
                                    (static_cast<picture::Rgb>(bytes[at + 1]) << 8U) |
                                    bytes[at + 2]);
    }
    image.left_px = at_column_ * cell_width_px_ + offset_x;
    image.top_px = at_row_ * cell_height_px_ + offset_y;
    image.arrival = ++arrivals_;
    painted_.push_back({image.left_px, image.top_px, width, height});
    painted_pixels_ += width * height;
    kitty_painted_.push_back(image);
    kitty_[static_cast<std::uint32_t>(std::stoul(first_keys_["i"]))] = std::move(image);
    stacked_valid_ = false;
  }

  static std::vector<std::uint8_t> base64_decoded(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    unsigned group = 0;
    int bits = 0;
    for (const char c : text) {
      int value = -1;
      if (c >= 'A' && c <= 'Z') {
        value = c - 'A';
      } else if (c >= 'a' && c <= 'z') {
        value = c - 'a' + 26;
      } else if (c >= '0' && c <= '9') {
        value = c - '0' + 52;
      } else if (c == '+') {
        value = 62;
      } else if (c == '/') {
        value = 63;
      }
      if (value < 0) {
        continue;
      }
      group = (group << 6U) | static_cast<unsigned>(value);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<std::uint8_t>(group >> static_cast<unsigned>(bits)));
      }
    }
    return bytes;
  }

  KittyStacking stacking_;
  VtScreen text_;
  int cell_width_px_;
  int cell_height_px_;
  int width_px_;
  int height_px_;
  std::vector<picture::Rgb> canvas_;
  testing_support::TempFolder folder_;
  int sixels_ = 0;
  std::vector<picture::PixelArea> painted_;
  int painted_pixels_ = 0;
  int kitty_images_ = 0;
  int kitty_deletes_ = 0;
  std::map<std::uint32_t, KittyImage> kitty_;
  std::vector<KittyImage> kitty_painted_;
  std::uint64_t arrivals_ = 0;
  mutable std::vector<picture::Rgb> stacked_;
  mutable bool stacked_valid_ = false;
  bool gathering_ = false;
  std::map<std::string, std::string> first_keys_;
  std::string data_;
  int at_row_ = 0;
  int at_column_ = 0;
  std::string fault_;
};

}  // namespace pc::terminal
