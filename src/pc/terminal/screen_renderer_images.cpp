// The graphics screens a terminal shows as images: the picture at the layout's place, the
// message line as text below it, the area around it blank.
#include "pc/terminal/screen_renderer.h"

#include <algorithm>

#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"
#include "pc/video.h"

namespace pc::terminal {

bool ScreenRenderer::draw_image(const Video& video, const Mouse& mouse) {
  if (graphics_.protocol == ImageProtocol::none || !video.mode().graphics) {
    return false;
  }
  const picture::PixelArea pointer_now = picture::pointer_area(video, mouse);
  const bool pointer_only =
      image_valid_ && generations_shown_ && generations_shown_->video == video.generation();
  ImageLayout layout = image_layout_;
  bool everything = false;
  if (pointer_only) {
    // The screen is as shown: the pointer's old and new rectangles are composed again in
    // place, and only their cells go out.
    picture::Picture& shown = images_.shown_picture();
    images_.keep_before({pointer_shown_, pointer_now});
    picture::compose_screen_area(video, mouse, picture::PictureOptions{}, pointer_shown_, shown);
    picture::compose_screen_area(video, mouse, picture::PictureOptions{}, pointer_now, shown);
    images_.update_areas({pointer_shown_, pointer_now}, layout, terminal_);
  } else {
    picture::compose_screen(video, mouse, picture::PictureOptions{}, picture_);
    layout = lay_out_image(terminal_rows_, terminal_columns_, graphics_.cell, video.rows(),
                           video.columns(), picture_);
    if (!layout.fits) {
      return false;
    }
    everything = !image_valid_ || layout != image_layout_;
    if (everything) {
      clear_screen();
      draw_around_image(layout);
    }
    images_.update(picture_, layout, everything, terminal_);
  }
  pointer_shown_ = pointer_now;
  const Frame& frame = message_frame_of(video, mouse, pointer_now);
  draw_message_line(frame, layout, everything);
  const bool cursor_on_message_line = frame.cursor_visible && frame.cursor_row == frame.rows;
  if (cursor_on_message_line) {
    terminal_.move_to(layout.message_row,
                      layout.message_left + std::clamp(frame.cursor_column, 1, frame.columns) - 1);
  }
  terminal_.show_cursor(cursor_on_message_line);
  send();
  image_layout_ = layout;
  image_valid_ = true;
  image_on_screen_ = true;
  shown_valid_ = false;
  message_shown_ = false;
  too_small_ = false;
  return true;
}

const Frame& ScreenRenderer::message_frame_of(const Video& video, const Mouse& mouse,
                                              picture::PixelArea pointer) {
  // The message line alone, the image showing the rows above it; made again when the screen
  // changes, and with the pointer only while the pointer is over it.
  if (message_frame_generation_ != video.generation()) {
    message_frame_ = compose_frame(video, video.rows());
    message_frame_generation_ = video.generation();
  }
  const int message_top_px = (video.rows() - 1) * video.mode().cell_height_px;
  if (pointer.empty() || pointer.top_px + pointer.height_px <= message_top_px) {
    return message_frame_;
  }
  pointer_frame_ = message_frame_;
  show_pointer(pointer_frame_, video, mouse);
  return pointer_frame_;
}

void ScreenRenderer::draw_message_line(const Frame& frame, const ImageLayout& layout,
                                       bool everything) {
  const auto columns = static_cast<std::size_t>(frame.columns);
  if (message_line_shown_.size() != columns) {
    everything = true;
    message_line_shown_.assign(columns, Glyph{});
  }
  for (int column = 1; column <= frame.columns; ++column) {
    const Glyph& glyph = frame.at(frame.rows, column);
    Glyph& shown = message_line_shown_[static_cast<std::size_t>(column - 1)];
    if (everything || glyph != shown) {
      put_glyph_at(layout.message_row, layout.message_left + column - 1, glyph);
      shown = glyph;
    }
  }
}

void ScreenRenderer::draw_around_image(const ImageLayout& layout) {
  // The screen's area is black where the image does not reach, as on the PC, whatever the
  // terminal's own background. A cell the image covers in part shows the terminal's cell
  // below and beside the image's edge, so it is made black too (before the image goes out).
  const Glyph blank{};
  const int covered_rows = layout.height_px / layout.cell.height_px;
  const int covered_columns = layout.width_px / layout.cell.width_px;
  for (int row = layout.top; row < layout.message_row; ++row) {
    const bool beside = row - layout.top < covered_rows;
    for (int column = layout.left + (beside ? covered_columns : 0);
         column < layout.left + layout.area_columns; ++column) {
      put_glyph_at(row, column, blank);
    }
  }
  for (int column = layout.left; column < layout.left + layout.area_columns; ++column) {
    const bool message =
        column >= layout.message_left && column < layout.message_left + layout.screen_columns;
    if (!message) {
      put_glyph_at(layout.message_row, column, blank);
    }
  }
}

void ScreenRenderer::use_graphics(const TerminalGraphics& graphics) {
  if (graphics == graphics_) {
    return;
  }
  if (image_on_screen_) {
    // The image goes by its own protocol's delete; the cells under it are drawn again.
    terminal_.put_raw(images_.clear_sequence(), false);
    image_on_screen_ = false;
    forget_shown();
  }
  graphics_ = graphics;
  images_ = ImageScreen(graphics.protocol);
  // A text screen shown stays as it is; a graphics screen is drawn again by the new way.
  image_valid_ = false;
  generations_shown_.reset();
}

void ScreenRenderer::set_cell_size(CellSize cell) {
  if (cell.known() && graphics_.protocol != ImageProtocol::none && cell != graphics_.cell) {
    graphics_.cell = cell;
    generations_shown_.reset();  // the image is laid out again
  }
}

}  // namespace pc::terminal
