#include "pc/terminal/image_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/terminal/sixel_encoder.h"
#include "pc/terminal/terminal_output.h"

namespace pc::terminal {
namespace {

// Colour numbers of an image in the order their colours first appear.
class ColourNumbers {
 public:
  explicit ColourNumbers(std::vector<picture::Rgb>& colours) : colours_(colours) {}

  std::uint8_t number_of(picture::Rgb colour) {
    // Runs of one colour skip the search. The check for an empty list matters because last_colour_
    // starts at 0, which would otherwise match a first pixel of colour 0 before that colour is in
    // the list.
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

// The terminal pixels of a rectangle of the image's cells, cut at the image's edges.
picture::PixelArea cell_pixels(const ImageLayout& layout, const CellRect& cells) {
  const int left_px = cells.left * layout.cell.width_px;
  const int top_px = cells.top * layout.cell.height_px;
  const int right_px = std::min((cells.right + 1) * layout.cell.width_px, layout.width_px);
  const int bottom_px = std::min((cells.bottom + 1) * layout.cell.height_px, layout.height_px);
  return {left_px, top_px, std::max(0, right_px - left_px), std::max(0, bottom_px - top_px)};
}

// Kitty image ids: the tiles' from first_tile_id on, row by row; the patches' above them all.
std::uint32_t first_patch_id(const ImageLayout& layout) {
  const int per_row = (layout.columns + ImageScreen::tile_width - 1) / ImageScreen::tile_width;
  return ImageScreen::first_tile_id + static_cast<std::uint32_t>(layout.rows * per_row);
}

// Pieces near each other as one, their bounding rectangle, where it holds at most four times
// their pixels: the pixels between them pack into fewer bytes than a second image's keys.
std::vector<picture::PixelArea> joined_when_near(std::vector<picture::PixelArea> pieces) {
  constexpr std::int64_t near_most = 4;
  const auto pixels = [](const picture::PixelArea& area) {
    return static_cast<std::int64_t>(area.width_px) * area.height_px;
  };
  for (std::size_t one = 0; one < pieces.size(); ++one) {
    for (std::size_t other = one + 1; other < pieces.size(); ++other) {
      const picture::PixelArea& a = pieces[one];
      const picture::PixelArea& b = pieces[other];
      const int left = std::min(a.left_px, b.left_px);
      const int top = std::min(a.top_px, b.top_px);
      const picture::PixelArea both{left, top,
                                    std::max(a.left_px + a.width_px, b.left_px + b.width_px) - left,
                                    std::max(a.top_px + a.height_px, b.top_px + b.height_px) - top};
      if (pixels(both) <= near_most * (pixels(a) + pixels(b))) {
        pieces[one] = both;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(other));
        other = one;  // the larger one may now be near one it was not near before
      }
    }
  }
  return pieces;
}

}  // namespace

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
  if (everything) {
    patches_.forget();  // the terminal shows none of the images
  }
  if (everything || !same_size) {
    std::vector<std::uint8_t> all(
        static_cast<std::size_t>(layout.rows) * static_cast<std::size_t>(layout.columns), 1);
    send(picture, layout, std::move(all), out);
  } else {
    send(picture, layout, changed_cells(shown_, picture, layout), out);
  }
  std::swap(shown_, picture);
}

void ImageScreen::send(const picture::Picture& picture, const ImageLayout& layout,
                       std::vector<std::uint8_t> changed, TerminalOutput& out) {
  const bool kitty = protocol_ == ImageProtocol::kitty;
  // Above a tile sent again, a patch over a change would still show the pixels of before.
  const std::vector<std::uint32_t> removed =
      kitty ? patches_.remove_under(changed, layout) : std::vector<std::uint32_t>{};
  const std::vector<CellRect> pieces =
      kitty ? changed_tiles(changed, layout.rows, layout.columns, tile_width, tile_numbers_)
            : changed_rectangles(changed, layout.rows, layout.columns, rectangle_gap);
  for (std::size_t at = 0; at < pieces.size(); ++at) {
    const CellRect& cells = pieces[at];
    const picture::PixelArea area = cell_pixels(layout, cells);
    if (area.empty()) {
      continue;
    }
    bytes_.clear();
    if (kitty) {
      const KittyPlace place{first_tile_id + static_cast<std::uint32_t>(tile_numbers_[at])};
      kitty_.append_area(bytes_, place, picture, layout.repeat, area, KittyPacking::fast);
    } else {
      append_sixel(bytes_, cut_pixels(picture, layout, area));
    }
    out.move_to(layout.top + cells.top, layout.left + cells.left);
    // A sixel leaves the cursor below or beside it, as the terminal sees fit.
    out.put_raw(bytes_, !kitty);
  }
  // Gone only now: the tiles under them show the picture already.
  bytes_.clear();
  for (const std::uint32_t id : removed) {
    append_kitty_delete(bytes_, id);
  }
  out.put_raw(bytes_, false);
}

void ImageScreen::update_areas(const std::vector<picture::PixelArea>& areas,
                               const ImageLayout& layout, TerminalOutput& out) {
  if (protocol_ == ImageProtocol::kitty) {
    send_patches(areas, layout, out);
    before_kept_ = false;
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

void ImageScreen::send_patches(const std::vector<picture::PixelArea>& areas,
                               const ImageLayout& layout, TerminalOutput& out) {
  // A kitty image covers what is below it whole: the rectangle of the changed pixels is all
  // it takes, placed at its own pixel.
  std::vector<picture::PixelArea> changed;
  changed.reserve(areas.size());
  for (const picture::PixelArea& area : areas) {
    changed.push_back(changed_part(area));
  }
  for (const picture::PixelArea& piece :
       joined_when_near(move_pieces(changed, layout, PieceStart::any_pixel))) {
    const picture::PixelArea in_picture{
        piece.left_px / layout.repeat.across, piece.top_px / layout.repeat.down,
        piece.width_px / layout.repeat.across, piece.height_px / layout.repeat.down};
    const std::uint32_t id = patches_.add(in_picture, first_patch_id(layout));
    const KittyPlace place{id, piece.left_px % layout.cell.width_px,
                           piece.top_px % layout.cell.height_px};
    bytes_.clear();
    kitty_.append_area(bytes_, place, shown_, layout.repeat, piece, KittyPacking::small);
    out.move_to(layout.top + piece.top_px / layout.cell.height_px,
                layout.left + piece.left_px / layout.cell.width_px);
    out.put_raw(bytes_, false);
  }
  if (patches_.too_many()) {
    // The tiles under them all again, and the patches gone: what stays live is bounded.
    send(shown_, layout, cells_under_areas(patches_.areas(), layout), out);
  }
}

picture::PixelArea ImageScreen::changed_part(const picture::PixelArea& area) const {
  if (!before_kept_) {
    return area;
  }
  const picture::PixelArea& was = before_area_;
  const int left = std::max(area.left_px, was.left_px);
  const int top = std::max(area.top_px, was.top_px);
  const int right = std::min(area.left_px + area.width_px, was.left_px + was.width_px);
  const int bottom = std::min(area.top_px + area.height_px, was.top_px + was.height_px);
  int changed_left = right;
  int changed_top = bottom;
  int changed_right = left;
  int changed_bottom = top;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (before_.at(x - was.left_px, y - was.top_px) != shown_.at(x, y)) {
        changed_left = std::min(changed_left, x);
        changed_right = std::max(changed_right, x + 1);
        changed_top = std::min(changed_top, y);
        changed_bottom = std::max(changed_bottom, y + 1);
      }
    }
  }
  if (changed_right <= changed_left) {
    return {};
  }
  return {changed_left, changed_top, changed_right - changed_left, changed_bottom - changed_top};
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
