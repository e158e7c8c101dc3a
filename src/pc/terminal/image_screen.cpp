#include "pc/terminal/image_screen.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "pc/terminal/sixel_encoder.h"
#include "pc/terminal/terminal_output.h"

namespace pc::terminal {
namespace {

// Colour numbers of an image in the order their colours first appear.
class ColourNumbers {
 public:
  explicit ColourNumbers(std::vector<picture::Rgb>& colours) : colours_(colours) {}

  std::uint8_t number_of(picture::Rgb colour) {
    if (colour == last_colour_ && !colours_.empty()) {
      return last_number_;
    }
    const auto found = std::find(colours_.begin(), colours_.end(), colour);
    if (found == colours_.end()) {
      // No screen has more than 256 colours; were there more, the last would stand for them.
      if (colours_.size() < colours_max) {
        colours_.push_back(colour);
      }
      last_number_ = static_cast<std::uint8_t>(colours_.size() - 1);
    } else {
      last_number_ = static_cast<std::uint8_t>(found - colours_.begin());
    }
    last_colour_ = colour;
    return last_number_;
  }

 private:
  static constexpr std::size_t colours_max = 256;
  std::vector<picture::Rgb>& colours_;
  picture::Rgb last_colour_ = 0;
  std::uint8_t last_number_ = 0;
};

}  // namespace

IndexedImage cut_image(const picture::Picture& picture, const ImageLayout& layout,
                       const CellRect& cells) {
  const int left_px = cells.left * layout.cell.width_px;
  const int top_px = cells.top * layout.cell.height_px;
  const int right_px = (cells.right + 1) * layout.cell.width_px;
  const int bottom_px = (cells.bottom + 1) * layout.cell.height_px;
  return cut_pixels(picture, layout, {left_px, top_px, right_px - left_px, bottom_px - top_px});
}

IndexedImage cut_pixels(const picture::Picture& picture, const ImageLayout& layout,
                        const picture::PixelArea& area) {
  const int left_px = area.left_px;
  const int top_px = area.top_px;
  const int right_px = std::min(area.left_px + area.width_px, layout.width_px);
  const int bottom_px = std::min(area.top_px + area.height_px, layout.height_px);
  IndexedImage image;
  image.width_px = std::max(0, right_px - left_px);
  image.height_px = std::max(0, bottom_px - top_px);
  image.pixels.resize(static_cast<std::size_t>(image.width_px) *
                      static_cast<std::size_t>(image.height_px));
  ColourNumbers numbers(image.colours);
  const auto width = static_cast<std::size_t>(image.width_px);
  int made_from_line = -1;  // the picture line the last row was made from
  for (int y = 0; y < image.height_px; ++y) {
    std::uint8_t* row = image.row(y);
    const int line = (top_px + y) / layout.repeat.down;
    if (line == made_from_line) {
      std::copy_n(row - width, width, row);
      continue;
    }
    made_from_line = line;
    for (int x = 0; x < image.width_px;) {
      const int column = (left_px + x) / layout.repeat.across;
      const int end = std::min(image.width_px, (column + 1) * layout.repeat.across - left_px);
      std::fill(row + x, row + end, numbers.number_of(picture.at(column, line)));
      x = end;
    }
  }
  return image;
}

void ImageScreen::update(picture::Picture& picture, const ImageLayout& layout, bool everything,
                         TerminalOutput& out) {
  const bool same_size =
      shown_.width_px == picture.width_px && shown_.height_px == picture.height_px;
  if (everything || !same_size) {
    const std::vector<std::uint8_t> all(
        static_cast<std::size_t>(layout.rows) * static_cast<std::size_t>(layout.columns), 1);
    send(picture, layout, all, out);
  } else {
    send(picture, layout, changed_cells(shown_, picture, layout), out);
  }
  std::swap(shown_, picture);
}

void ImageScreen::send(const picture::Picture& picture, const ImageLayout& layout,
                       const std::vector<std::uint8_t>& changed, TerminalOutput& out) {
  const bool kitty = protocol_ == ImageProtocol::kitty;
  const std::vector<CellRect> pieces =
      kitty ? changed_tiles(changed, layout.rows, layout.columns, tile_width, tile_numbers_)
            : changed_rectangles(changed, layout.rows, layout.columns, rectangle_gap);
  for (std::size_t at = 0; at < pieces.size(); ++at) {
    const CellRect& cells = pieces[at];
    const IndexedImage image = cut_image(picture, layout, cells);
    if (image.width_px == 0 || image.height_px == 0) {
      continue;
    }
    bytes_.clear();
    if (kitty) {
      kitty_.append_image(bytes_, first_tile_id + static_cast<std::uint32_t>(tile_numbers_[at]),
                          image);
    } else {
      append_sixel(bytes_, image);
    }
    out.move_to(layout.top + cells.top, layout.left + cells.left);
    // A sixel leaves the cursor below or beside it, as the terminal sees fit.
    out.put_raw(bytes_, !kitty);
  }
}

void ImageScreen::update_areas(const std::vector<picture::PixelArea>& areas,
                               const ImageLayout& layout, TerminalOutput& out) {
  if (protocol_ == ImageProtocol::kitty) {
    send(shown_, layout, cells_under_areas(areas, layout), out);
    return;
  }
  // A sixel draws over what is below it, so the pixels the move changed are all it takes.
  for (const picture::PixelArea& piece : move_pieces(areas, layout)) {
    IndexedImage image = cut_pixels(shown_, layout, piece);
    if (image.width_px == 0 || image.height_px == 0) {
      continue;
    }
    if (before_kept_) {
      mark_kept(piece, layout, image);
      if (image.colours.empty()) {
        continue;  // nothing under it changed
      }
    }
    bytes_.clear();
    append_sixel(bytes_, image);
    out.move_to(layout.top + piece.top_px / layout.cell.height_px,
                layout.left + piece.left_px / layout.cell.width_px);
    out.put_raw(bytes_, true);
  }
  before_kept_ = false;  // good for one move
}

void ImageScreen::keep_before(const std::vector<picture::PixelArea>& areas) {
  int left = shown_.width_px;
  int top = shown_.height_px;
  int right = 0;
  int bottom = 0;
  for (const picture::PixelArea& area : areas) {
    if (!area.empty()) {
      left = std::min(left, std::max(area.left_px, 0));
      top = std::min(top, std::max(area.top_px, 0));
      right = std::max(right, std::min(area.left_px + area.width_px, shown_.width_px));
      bottom = std::max(bottom, std::min(area.top_px + area.height_px, shown_.height_px));
    }
  }
  before_area_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  before_.width_px = before_area_.width_px;
  before_.height_px = before_area_.height_px;
  before_.pixels.clear();
  for (int y = top; y < bottom; ++y) {
    const auto row = shown_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * shown_.width_px;
    before_.pixels.insert(before_.pixels.end(), row + left, row + right);
  }
  before_kept_ = true;
}

void ImageScreen::mark_kept(const picture::PixelArea& piece, const ImageLayout& layout,
                            IndexedImage& image) {
  image.kept.assign(image.pixels.size(), 1);
  std::vector<int> colour_of(image.colours.size(), -1);  // the old number's new one
  std::vector<picture::Rgb> colours;
  const picture::PixelArea& was = before_area_;
  for (int y = 0; y < image.height_px; ++y) {
    const int line = (piece.top_px + y) / layout.repeat.down;
    for (int x = 0; x < image.width_px; ++x) {
      const int column = (piece.left_px + x) / layout.repeat.across;
      const bool inside = column >= was.left_px && column < was.left_px + was.width_px &&
                          line >= was.top_px && line < was.top_px + was.height_px;
      if (!inside ||
          before_.at(column - was.left_px, line - was.top_px) == shown_.at(column, line)) {
        continue;  // outside both boxes nothing changed
      }
      const std::size_t at = image.index(x, y);
      std::uint8_t& number = image.pixels[at];
      if (colour_of[number] < 0) {
        colour_of[number] = static_cast<int>(colours.size());
        colours.push_back(image.colours[number]);
      }
      number = static_cast<std::uint8_t>(colour_of[number]);
      image.kept[at] = 0;
    }
  }
  for (std::size_t at = 0; at < image.pixels.size(); ++at) {
    image.pixels[at] = image.kept[at] != 0 ? 0 : image.pixels[at];
  }
  image.colours = std::move(colours);
}

std::string ImageScreen::clear_sequence() const {
  return protocol_ == ImageProtocol::kitty ? std::string(kitty_delete_all) : std::string();
}

}  // namespace pc::terminal
