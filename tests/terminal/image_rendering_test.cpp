// Graphics screens drawn as sixel and kitty images on a model terminal that shows them: what
// the terminal shows is the composed picture of the screen, pointer included, pixel for pixel
// at the scale and aspect of the layout; changes go out as small pieces; a mode change clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/frame.h"
#include "pc/terminal/kitty_encoder.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "terminal/image_terminal.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;
constexpr CellSize cell{8, 16};

// The editor's kind of screen in screen mode 7 (320 x 200, 16 colours, 40 columns of 8 x 8
// cells, centred on the terminal as text): labels,
// a grid of dots, a box of pixels, a message on the last row.
void draw_editor_like(Video& video) {
  ASSERT_EQ(video.set_mode(7), 0);
  video.show_cursor(false);
  video.put_text(1, 2, "Cursor shape", 0x0e);
  for (int row = 3; row <= 18; ++row) {
    video.put_text(row, 2, std::string(16, '\xfa'), 0x07);
  }
  for (int x = 200; x < 240; ++x) {
    video.set_pixel(x, 40, 12);
    video.set_pixel(x, 79, 12);
  }
  for (int y = 40; y < 80; ++y) {
    video.set_pixel(200, y, 10);
    video.set_pixel(239, y, 10);
  }
  video.put_text(25, 1, "F2 save  Esc leave", 0x0f);
}

struct Session {
  explicit Session(ImageProtocol protocol)
      : capture("xterm-256color", rows, columns),
        shown(rows, columns, cell.width_px, cell.height_px) {
    capture.renderer().use_graphics(TerminalGraphics{protocol, cell});
    sixel = protocol == ImageProtocol::sixel;
  }
  // Renders and hands the output to the image terminal; returns how many bytes it was.
  std::size_t render(const Video& video, const Mouse& mouse) {
    capture.renderer().render(video, mouse);
    const std::string bytes = capture.take_output();
    shown.feed(bytes);
    return bytes.size();
  }
  // The image shows the picture's rows above the message line at twice its size each way.
  std::string differs(const Video& video, const Mouse& mouse) const {
    const picture::Picture picture = picture_of(video, mouse);
    return shown.differs_from(picture, picture.height_px - 8, 2, 2, sixel);
  }
  static picture::Picture picture_of(const Video& video, const Mouse& mouse) {
    picture::Picture picture;
    picture::compose_screen(video, mouse, {}, picture);
    return picture;
  }

  RenderCapture capture;
  ImageTerminal shown;
  bool sixel = false;
};

class ImageRendering : public testing::TestWithParam<ImageProtocol> {
 protected:
  void SetUp() override {
    if (GetParam() == ImageProtocol::sixel && !ImageTerminal::can_decode_sixel()) {
      GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
    }
  }
};

TEST_P(ImageRendering, TheTerminalShowsThePictureOfTheScreenPointerIncluded) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 210, 50);  // over the box
  session.render(video, mouse);
  ASSERT_EQ(session.shown.fault(), "");
  EXPECT_EQ(session.differs(video, mouse), "");
  // The message line is text on the last row; nothing of it is in the image.
  EXPECT_EQ(session.shown.text().text()[24], std::string(20, ' ') + "F2 save  Esc leave");
  EXPECT_EQ(session.shown.at(0, 24 * 16), ImageTerminal::unpainted);
  EXPECT_EQ(session.shown.text().text()[0], "") << "the labels are in the image only";
  EXPECT_FALSE(session.shown.text().cursor_visible());
}

// Moving the pointer, changing a cell of the grid and a pixel of the box each send a small
// piece; the terminal shows the new picture whole afterwards.
TEST_P(ImageRendering, ChangesSendOnlyTheirPiece) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 210, 50);  // inside the box, where nothing hides it
  const std::size_t whole = session.render(video, mouse);
  const int pieces_before = session.shown.sixels() + session.shown.kitty_images();

  struct Step {
    const char* what;
    void (*change)(Video&, Mouse&);
  };
  const std::vector<Step> steps{
      {"a pointer move", [](Video& v, Mouse& m) { m.move_to_pixel(v.mode(), 214, 51); }},
      {"a grid cell set", [](Video& v, Mouse&) { v.put_text(9, 6, "\xdb", 0x0f); }},
      {"a pixel of the box", [](Video& v, Mouse&) { v.set_pixel(230, 70, 14); }},
      {"the message changed", [](Video& v, Mouse&) { v.put_text(25, 1, "SAVED  ", 0x0c); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(video, mouse);
    const std::size_t bytes = session.render(video, mouse);
    ASSERT_EQ(session.shown.fault(), "");
    EXPECT_LE(bytes, 4096U);
    EXPECT_LT(bytes * 10, whole);
    EXPECT_EQ(session.differs(video, mouse), "");
  }
  EXPECT_EQ(session.shown.text().text()[24], std::string(20, ' ') + "SAVED    Esc leave");
  const int pieces = session.shown.sixels() + session.shown.kitty_images() - pieces_before;
  EXPECT_LE(pieces, 8);
  if (GetParam() == ImageProtocol::kitty) {
    // Tiles replace tiles: never more than the image has (24 rows of ten), and the move's
    // patch over them.
    EXPECT_LE(session.shown.kitty_ids(), 241U);
  }
}

// The terminal colour a PC colour appears in on a sixteen-colour terminal.
int terminal_colour(int pc_colour) {
  constexpr std::array<int, 8> order{0, 4, 2, 6, 1, 5, 3, 7};
  return order.at(static_cast<std::size_t>(pc_colour & 7)) + (pc_colour & 8);
}

// The first column (as "column N: ...") where the message line on the terminal's last row
// differs from the screen's last row as text with the pointer over it; empty when all match.
std::string message_line_differs(const VtScreen& shown, const Video& video, const Mouse& mouse) {
  Frame frame = compose_frame(video);
  show_pointer(frame, video, mouse);
  const int left = (columns - frame.columns) / 2;
  for (int column = 1; column <= frame.columns; ++column) {
    const Glyph& glyph = frame.at(frame.rows, column);
    const VtScreen::Cell& cell = shown.cell(rows - 1, left + column - 1);
    if (cell.character != glyph.character || cell.background != terminal_colour(glyph.background)) {
      return "column " + std::to_string(column) + ": U+" +
             std::to_string(static_cast<int>(cell.character)) + " on " +
             std::to_string(cell.background) + ", the screen's U+" +
             std::to_string(static_cast<int>(glyph.character)) + " on " +
             std::to_string(terminal_colour(glyph.background));
    }
  }
  return {};
}

// A pointer that only moves is composed again where it was and where it is: along a walk
// over text, pixels, the screen's corners and edges, onto the message line and off it, hidden,
// shown and given another shape, the terminal shows no trail and no piece missing.
TEST_P(ImageRendering, APointerWalkLeavesNoTrail) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 100, 100);
  session.render(video, mouse);
  PointerShape block;
  block.hot_spot_x = 8;
  block.hot_spot_y = 8;
  block.cursor_mask.fill(0xffff);
  struct Step {
    const char* what;
    void (*change)(const ModeInfo&, Mouse&, const PointerShape&);
  };
  const std::vector<Step> steps{
      {"a pixel right", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 101, 100); }},
      {"over the labels", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 30, 4); }},
      {"over the grid", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 40, 60); }},
      {"the top left corner", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 0, 0); }},
      {"the right edge", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 319, 90); }},
      {"onto the message line", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 40, 196); }},
      {"just above it", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 44, 185); }},
      {"the bottom right corner", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 319, 199); }},
      {"hidden", [](auto&, Mouse& p, auto&) { p.show(false); }},
      {"moved while hidden", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 210, 50); }},
      {"shown again", [](auto&, Mouse& p, auto&) { p.show(true); }},
      {"another shape", [](auto&, Mouse& p, const PointerShape& s) { p.set_shape(s); }},
      {"the shape moved", [](auto& m, Mouse& p, auto&) { p.move_to_pixel(m, 12, 30); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(video.mode(), mouse, block);
    EXPECT_LE(session.render(video, mouse), 4096U);
    ASSERT_EQ(session.shown.fault(), "");
    EXPECT_EQ(session.differs(video, mouse), "");
    EXPECT_EQ(message_line_differs(session.shown.text(), video, mouse), "");
  }
}

// The terminal pixels a move's sixel must cover: each box at the image's scale (2 x 2) from the
// corner of the cell its top left pixel is in to its own right and bottom edge; the two as one
// where they meet.
std::vector<picture::PixelArea> move_needs(picture::PixelArea before, picture::PixelArea after) {
  std::vector<picture::PixelArea> needs;
  for (const picture::PixelArea& box : {before, after}) {
    const int left = box.left_px * 2 / cell.width_px * cell.width_px;
    const int top = box.top_px * 2 / cell.height_px * cell.height_px;
    const int right = std::min(box.left_px + box.width_px, 320) * 2;
    const int bottom = std::min(box.top_px + box.height_px, 192) * 2;
    needs.push_back({left, top, right - left, bottom - top});
  }
  const picture::PixelArea& one = needs[0];
  const picture::PixelArea& other = needs[1];
  if (one.left_px <= other.left_px + other.width_px &&
      other.left_px <= one.left_px + one.width_px && one.top_px <= other.top_px + other.height_px &&
      other.top_px <= one.top_px + one.height_px) {
    const int left = std::min(one.left_px, other.left_px);
    const int top = std::min(one.top_px, other.top_px);
    const int right = std::max(one.left_px + one.width_px, other.left_px + other.width_px);
    const int bottom = std::max(one.top_px + one.height_px, other.top_px + other.height_px);
    return {{left, top, right - left, bottom - top}};
  }
  return needs;
}

// A pointer move's sixel covers the pointer's old and new boxes and nothing more than their
// cell corners add, and sets only the pixels that changed; the terminal then shows the
// picture whole.
TEST(ImageRendering, APointerMoveSendsOnlyTheBoxesItNeeds) {
  if (!ImageTerminal::can_decode_sixel()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  Session session(ImageProtocol::sixel);
  Video video;
  draw_editor_like(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 101, 99);
  session.render(video, mouse);
  struct Move {
    const char* what;
    int x;
    int y;
  };
  const std::vector<Move> moves{
      {"a pixel right", 102, 99},
      {"a pixel down", 102, 100},
      {"up and left", 90, 93},
      {"twenty right", 110, 93},
      {"far off", 250, 150},
      {"at the right edge", 318, 20},
      {"near the message line", 60, 188},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    const picture::PixelArea before = picture::pointer_area(video, mouse);
    const picture::Picture was = Session::picture_of(video, mouse);
    mouse.move_to_pixel(video.mode(), move.x, move.y);
    const picture::Picture now = Session::picture_of(video, mouse);
    int changed = 0;
    constexpr std::size_t message_line_pixels = std::size_t{8} * 320;
    for (std::size_t at = 0; at < now.pixels.size() - message_line_pixels; ++at) {
      changed += was.pixels[at] != now.pixels[at] ? 4 : 0;  // shown 2 x 2
    }
    session.shown.forget_painted();
    session.render(video, mouse);
    ASSERT_EQ(session.shown.fault(), "");
    EXPECT_EQ(session.shown.painted(), move_needs(before, picture::pointer_area(video, mouse)));
    EXPECT_EQ(session.shown.painted_pixels(), changed);
    EXPECT_EQ(session.differs(video, mouse), "");
  }
}

TEST_P(ImageRendering, ALeftoverChangeOfNothingSendsNothing) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  Mouse mouse;
  session.render(video, mouse);
  video.set_pixel(0, 0, video.pixel(0, 0));  // touched, the same
  EXPECT_EQ(session.render(video, mouse), 0U);
}

// Back to a text mode the images go and the text is drawn as characters; a resize sends the
// whole image again at the new place.
TEST_P(ImageRendering, ModeChangeAndResizeClearTheImages) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  const Mouse mouse;
  session.render(video, mouse);
  ASSERT_NE(session.shown.at(20, 20), ImageTerminal::unpainted);

  ASSERT_EQ(video.set_mode(0), 0);
  video.print("C:\\>", false);
  session.render(video, mouse);
  EXPECT_EQ(session.shown.at(20, 20), ImageTerminal::unpainted);
  EXPECT_EQ(session.shown.text().text()[0], "C:\\>");
  EXPECT_FALSE(session.capture.renderer().showing_image());

  draw_editor_like(video);
  session.render(video, mouse);
  EXPECT_EQ(session.differs(video, mouse), "");
  session.capture.resize(rows, columns);
  session.shown.feed("\x1b[H\x1b[2J");  // a terminal that clears on resize
  session.render(video, mouse);
  EXPECT_EQ(session.differs(video, mouse), "");
}

// Ctrl-Z gives the terminal back without the images; after fg all of it comes again. A new
// cell size (a font change) lays the image out again.
TEST_P(ImageRendering, StopContinueAndANewCellSizeDrawTheImageAgain) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  const Mouse mouse;
  session.render(video, mouse);
  session.capture.renderer().suspend();
  const std::string given_back = session.capture.take_output();
  session.shown.feed(given_back);
  if (GetParam() == ImageProtocol::kitty) {
    EXPECT_NE(given_back.find(kitty_delete_all), std::string::npos);
    EXPECT_EQ(session.shown.at(20, 20), ImageTerminal::unpainted);
  }
  session.shown.feed("\x1b[H\x1b[2J");  // the shell's own screen meanwhile
  session.capture.renderer().resume();
  session.render(video, mouse);
  EXPECT_EQ(session.differs(video, mouse), "");

  session.capture.renderer().set_cell_size(CellSize{10, 20});
  session.capture.renderer().render(video, mouse);
  ImageTerminal larger(rows, columns, 10, 20);
  larger.feed(session.capture.take_output());
  ASSERT_EQ(larger.fault(), "");
  EXPECT_EQ(larger.differs_from(Session::picture_of(video, mouse), 192, 2, 2, session.sixel), "");
}

// A font change to cells no terminal has (a hostile report on a resize) draws blocks at once;
// cells of a usable size again bring the whole image back.
TEST_P(ImageRendering, AnUnusableCellSizeDrawsBlocksUntilAUsableOneComes) {
  Session session(GetParam());
  Video video;
  draw_editor_like(video);
  const Mouse mouse;
  session.render(video, mouse);
  for (const CellSize unusable : {CellSize{1000, 1000}, CellSize{10000, 10000}, CellSize{2, 3}}) {
    session.capture.renderer().set_cell_size(unusable);
    session.render(video, mouse);
    EXPECT_FALSE(session.capture.renderer().showing_image());
    EXPECT_EQ(session.shown.at(20, 20), ImageTerminal::unpainted) << "the image went";
    EXPECT_EQ(session.capture.screen().text()[0], std::string(21, ' ') + "Cursor shape");
    session.capture.renderer().set_cell_size(cell);
    session.render(video, mouse);
    EXPECT_TRUE(session.capture.renderer().showing_image());
    EXPECT_EQ(session.differs(video, mouse), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, ImageRendering,
                         testing::Values(ImageProtocol::sixel, ImageProtocol::kitty),
                         [](const testing::TestParamInfo<ImageProtocol>& info) {
                           return std::string(info.param == ImageProtocol::sixel ? "sixel"
                                                                                 : "kitty");
                         });

// On larger cells the image covers part of the area; the rest is the screen's black, whatever
// the terminal's own background, the cells it covers in part included (their uncovered pixels
// would show the terminal's background as a strip), and the cells wholly under it are never
// written.
TEST(ImageRendering, TheAreaAroundTheImageIsBlack) {
  RenderCapture capture("xterm-256color", rows, columns);
  capture.renderer().use_graphics(TerminalGraphics{ImageProtocol::kitty, CellSize{10, 20}});
  Video video;
  draw_editor_like(video);
  capture.renderer().render(video, Mouse{});
  capture.take_output();
  // 640 x 384 on 10 x 20 cells: 64 columns, 20 rows (the last in part).
  const VtScreen& screen = capture.screen();
  EXPECT_EQ(screen.cell(5, 64).background, 0) << "right of the image";
  EXPECT_EQ(screen.cell(20, 0).background, 0) << "below it";
  EXPECT_EQ(screen.cell(24, 0).background, 0) << "beside the message line";
  EXPECT_EQ(screen.cell(24, 79).background, 0);
  EXPECT_EQ(screen.cell(19, 0).background, 0) << "the last row, 4 of its 20 pixels covered";
  EXPECT_EQ(screen.cell(19, 63).background, 0);
  EXPECT_EQ(screen.cell(18, 63).background, -1) << "under the image, as the clear left it";
  EXPECT_EQ(screen.cell(0, 0).background, -1);
}

// On 9 x 18 cells, 640 x 384 covers 71 columns and 21 rows wholly, and a part of the next ones.
TEST(ImageRendering, CellsTheImageCoversInPartAreBlack) {
  RenderCapture capture("xterm-256color", rows, columns);
  capture.renderer().use_graphics(TerminalGraphics{ImageProtocol::sixel, CellSize{9, 18}});
  Video video;
  draw_editor_like(video);
  capture.renderer().render(video, Mouse{});
  capture.take_output();
  const VtScreen& screen = capture.screen();
  EXPECT_EQ(screen.cell(5, 71).background, 0) << "the last column, in part";
  EXPECT_EQ(screen.cell(21, 0).background, 0) << "the last row, in part";
  EXPECT_EQ(screen.cell(21, 71).background, 0);
  EXPECT_EQ(screen.cell(20, 70).background, -1) << "wholly under the image";
}

// Where the image does not fit (cells too small for 640 x 384) the screen is drawn in blocks.
TEST(ImageRendering, AnImageThatDoesNotFitFallsBackToBlocks) {
  RenderCapture capture("xterm-256color", rows, columns);
  capture.renderer().use_graphics(TerminalGraphics{ImageProtocol::sixel, CellSize{6, 13}});
  Video video;
  draw_editor_like(video);
  capture.renderer().render(video, Mouse{});
  const std::string bytes = capture.take_output();
  EXPECT_EQ(bytes.find("\x1bP"), std::string::npos);
  EXPECT_FALSE(capture.renderer().showing_image());
  EXPECT_EQ(capture.screen().text()[0], std::string(21, ' ') + "Cursor shape");
}

}  // namespace
}  // namespace pc::terminal
