// A pointer move on a kitty terminal: one small patch image of the pixels that changed, placed
// at its own pixel over the tiles, read back here by the test's own reader of the protocol
// (base64, zlib's inflate, the keys); patches that go stale go, and the images the terminal
// holds stay bounded. Each terminal here is read twice: with images of one z-index stacked by
// id, as the protocol says, and with the image sent last on top, as a terminal that numbers
// images its own way would show them; both must show the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/kitty_patches.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "terminal/image_terminal.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;
constexpr CellSize cell{8, 16};
constexpr std::size_t tiles = 240;  // 24 rows of ten: every tile of the image once

// Screen mode 7 (320 x 200 shown 640 x 400, each pixel 2 x 2): text, stripes of colour
// and a box, so that what a patch shows is never one flat colour.
void draw_busy_screen(Video& video) {
  ASSERT_EQ(video.set_mode(7), 0);
  video.show_cursor(false);
  for (int row = 1; row <= 24; ++row) {
    video.put_text(row, 1, std::string(40, static_cast<char>('A' + row % 26)),
                   static_cast<std::uint8_t>(1 + row % 15));
  }
  for (int x = 100; x < 300; ++x) {
    for (int y = 40; y < 180; y += 3) {
      video.set_pixel(x, y, (x / 7 + y) % 16);
    }
  }
  video.put_text(25, 1, "F2 save  Esc leave", 0x0f);
}

picture::Picture picture_of(const Video& video, const Mouse& mouse) {
  picture::Picture picture;
  picture::compose_screen(video, mouse, {}, picture);
  return picture;
}

// The renderer's output read by two terminals that stack kitty images each its own way.
struct Session {
  Session()
      : capture("xterm-256color", rows, columns),
        by_id(rows, columns, cell.width_px, cell.height_px, KittyStacking::by_id),
        newest_on_top(rows, columns, cell.width_px, cell.height_px, KittyStacking::newest_on_top) {
    capture.renderer().use_graphics(TerminalGraphics{ImageProtocol::kitty, cell});
  }
  std::string render(const Video& video, const Mouse& mouse) {
    capture.renderer().render(video, mouse);
    std::string bytes = capture.take_output();
    by_id.feed(bytes);
    newest_on_top.feed(bytes);
    return bytes;
  }
  void forget_painted() {
    by_id.forget_painted();
    newest_on_top.forget_painted();
  }
  // Where either terminal's image differs from the screen's rows above the message line.
  std::string differs(const Video& video, const Mouse& mouse) const {
    const picture::Picture picture = picture_of(video, mouse);
    for (const ImageTerminal* terminal : {&by_id, &newest_on_top}) {
      if (!terminal->fault().empty()) {
        return terminal->fault();
      }
      const std::string where = terminal->differs_from(picture, 192, 2, 2, false);
      if (!where.empty()) {
        return (terminal == &by_id ? "stacked by id, " : "newest on top, ") + where;
      }
    }
    return {};
  }

  RenderCapture capture;
  ImageTerminal by_id;
  ImageTerminal newest_on_top;
};

// The terminal pixels that differ between two pictures, in the image (above the message line):
// their bounding rectangle.
picture::PixelArea changed_terminal_pixels(const picture::Picture& was,
                                           const picture::Picture& now) {
  int left = now.width_px;
  int top = 192;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < now.width_px; ++x) {
      if (was.at(x, y) != now.at(x, y)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  return {left * 2, top * 2, (right - left) * 2, (bottom - top) * 2};
}

// Each move that stays near the pointer sends one patch: the rectangle of the terminal pixels
// that changed, no more, which the reader inflates to exactly the screen's pixels there. No
// delete goes with it.
TEST(KittyPatches, AMoveSendsTheChangedPixelsAsOnePatch) {
  Session session;
  Video video;
  draw_busy_screen(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 101, 99);
  session.render(video, mouse);
  struct Move {
    const char* what;
    int from_x;
    int from_y;
    int x;
    int y;
  };
  const std::vector<Move> moves{
      {"a pixel right", 101, 99, 102, 99},     {"a pixel down", 102, 99, 102, 100},
      {"up and left", 102, 100, 90, 93},       {"twenty right", 90, 93, 110, 93},
      {"down the stripes", 110, 93, 120, 104}, {"at the right edge", 310, 24, 318, 20},
      {"at the top left", 4, 6, 0, 0},         {"half onto the message line", 64, 180, 60, 188},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    mouse.move_to_pixel(video.mode(), move.from_x, move.from_y);
    session.render(video, mouse);
    const picture::Picture was = picture_of(video, mouse);
    mouse.move_to_pixel(video.mode(), move.x, move.y);
    const picture::Picture now = picture_of(video, mouse);
    session.forget_painted();
    const std::string bytes = session.render(video, mouse);
    ASSERT_EQ(session.differs(video, mouse), "");
    EXPECT_EQ(bytes.find("a=d"), std::string::npos) << "a move deletes nothing";
    const picture::PixelArea changed = changed_terminal_pixels(was, now);
    ASSERT_EQ(session.by_id.kitty_painted().size(), 1U);
    const ImageTerminal::KittyImage& patch = session.by_id.kitty_painted()[0];
    EXPECT_EQ(session.by_id.painted(), std::vector<picture::PixelArea>{changed});
    for (int y = 0; y < patch.pixels.height_px; ++y) {
      for (int x = 0; x < patch.pixels.width_px; ++x) {
        ASSERT_EQ(patch.pixels.at(x, y), now.at((patch.left_px + x) / 2, (patch.top_px + y) / 2))
            << x << "," << y;
      }
    }
  }
}

// A far jump: the two boxes apart, each its own patch, each of its own changed pixels.
TEST(KittyPatches, AFarJumpSendsAPatchForEachBox) {
  Session session;
  Video video;
  draw_busy_screen(video);
  Mouse mouse;
  mouse.show(true);
  mouse.move_to_pixel(video.mode(), 20, 20);
  session.render(video, mouse);
  const picture::PixelArea was = picture::pointer_area(video, mouse);
  mouse.move_to_pixel(video.mode(), 250, 150);
  const picture::PixelArea now = picture::pointer_area(video, mouse);
  session.forget_painted();
  session.render(video, mouse);
  ASSERT_EQ(session.differs(video, mouse), "");
  const std::vector<picture::PixelArea>& painted = session.by_id.painted();
  ASSERT_EQ(painted.size(), 2U);
  for (std::size_t at = 0; at < 2; ++at) {
    const picture::PixelArea box = at == 0 ? was : now;
    EXPECT_GE(painted[at].left_px, box.left_px * 2);
    EXPECT_GE(painted[at].top_px, box.top_px * 2);
    EXPECT_LE(painted[at].left_px + painted[at].width_px, (box.left_px + box.width_px) * 2);
    EXPECT_LE(painted[at].top_px + painted[at].height_px, (box.top_px + box.height_px) * 2);
  }
}

// A walk of the pointer's positions, the same each run: steps of 1 to 24 pixels in all
// directions, a jump across the screen now and then, kept on the screen.
std::vector<std::array<int, 2>> long_walk(int steps) {
  std::vector<std::array<int, 2>> walk;
  std::uint32_t noise = 2463534242U;  // xorshift
  int x = 160;
  int y = 100;
  for (int step = 0; step < steps; ++step) {
    noise ^= noise << 13U;
    noise ^= noise >> 17U;
    noise ^= noise << 5U;
    const bool jump = noise % 23 == 0;
    x = jump ? static_cast<int>(noise >> 8U) % 320 : x + static_cast<int>(noise % 49) - 24;
    y = jump ? static_cast<int>(noise >> 16U) % 200 : y + static_cast<int>((noise >> 6U) % 49) - 24;
    x = std::clamp(x, 0, 319);
    y = std::clamp(y, 0, 199);
    walk.push_back({x, y});
  }
  return walk;
}

// However long the pointer walks, the terminal holds the tiles and at most so many patches,
// and shows the screen all along.
TEST(KittyPatches, ALongWalkKeepsTheImagesBounded) {
  Session session;
  Video video;
  draw_busy_screen(video);
  Mouse mouse;
  mouse.show(true);
  session.render(video, mouse);
  ASSERT_EQ(session.by_id.kitty_ids(), tiles);
  std::size_t most = 0;
  int step = 0;
  for (const auto& [x, y] : long_walk(800)) {
    mouse.move_to_pixel(video.mode(), x, y);
    session.render(video, mouse);
    most = std::max(most, session.by_id.kitty_ids());
    ASSERT_LE(session.by_id.kitty_ids(), tiles + KittyPatches::live_most) << "step " << step;
    if (++step % 40 == 0) {
      ASSERT_EQ(session.differs(video, mouse), "") << "step " << step;
    }
  }
  EXPECT_EQ(session.differs(video, mouse), "");
  EXPECT_GT(most, tiles + KittyPatches::live_most / 2) << "the walk reached the bound";
  EXPECT_GT(session.by_id.kitty_deletes(), 0) << "and patches went";
}

// A change of the screen under patches: the patches under it go, and so do the older ones
// they overlap, whose pixels hidden below them are old; the tiles under them all come again.
TEST(KittyPatches, AChangeUnderPatchesTakesThemAway) {
  // The three moves' patches cover pixels 99 to 111, 104 to 118 and 109 to 123 across, on
  // cells (of 4 pixels) 24 to 27, 26 to 29 and 27 to 30.
  struct Change {
    const char* what;
    int column;  // of the text cell set (8 pixels across), 1-based, on row 13
  };
  const std::vector<Change> changes{
      {"under the newest patch alone, the one before below it", 16},  // pixels 120 to 127
      {"under the oldest patch", 13},                                 // pixels 96 to 103
      {"under all of them", 14},                                      // pixels 104 to 111
      {"under none, beside them", 3},                                 // pixels 16 to 23
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Session session;
    Video video;
    draw_busy_screen(video);
    Mouse mouse;
    mouse.show(true);
    mouse.move_to_pixel(video.mode(), 100, 92);
    session.render(video, mouse);
    // Three moves to the right, each patch over part of the one before.
    for (const int x : {104, 110, 116}) {
      mouse.move_to_pixel(video.mode(), x, 92);
      session.render(video, mouse);
    }
    ASSERT_GT(session.by_id.kitty_ids(), tiles);
    video.put_text(13, change.column, "\xdb", 0x0c);
    session.render(video, mouse);
    EXPECT_EQ(session.differs(video, mouse), "");
    mouse.move_to_pixel(video.mode(), 40, 40);  // and away: nothing stale shows
    session.render(video, mouse);
    EXPECT_EQ(session.differs(video, mouse), "");
  }
}

// A change of every pixel sends every tile again and takes every patch away; a new layout
// (a resize) deletes all images and sends the tiles alone.
TEST(KittyPatches, AWholeRedrawTakesEveryPatchAway) {
  Session session;
  Video video;
  draw_busy_screen(video);
  Mouse mouse;
  mouse.show(true);
  session.render(video, mouse);
  const auto walk = long_walk(30);
  for (const auto& [x, y] : walk) {
    mouse.move_to_pixel(video.mode(), x, y);
    session.render(video, mouse);
  }
  ASSERT_GT(session.by_id.kitty_ids(), tiles + 10);
  for (int row = 1; row <= 24; ++row) {
    video.put_text(row, 1, std::string(40, '#'), 0x2e);
  }
  session.render(video, mouse);
  EXPECT_EQ(session.differs(video, mouse), "");
  EXPECT_EQ(session.by_id.kitty_ids(), tiles);

  for (const auto& [x, y] : walk) {
    mouse.move_to_pixel(video.mode(), x, y);
    session.render(video, mouse);
  }
  ASSERT_GT(session.by_id.kitty_ids(), tiles + 10);
  session.capture.resize(rows, columns);
  session.render(video, mouse);
  EXPECT_EQ(session.differs(video, mouse), "");
  EXPECT_EQ(session.by_id.kitty_ids(), tiles);
}

}  // namespace
}  // namespace pc::terminal
