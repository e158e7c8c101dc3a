#include "pc/web/web_front_end.h"

#include "pc/picture/screen_picture.h"
#include "pc/video.h"
#include "pc/web/web_keys.h"
#include "pc/web/web_page.h"

namespace pc {
namespace {

// How long a wait gives the page at most before it looks again (the cursor's blink); the
// user's events end it sooner.
constexpr int page_turn_ms = 16;
// The text cursor's half period, as in the window.
constexpr double blink_half_period_ms = 500;

bool cursor_lit(const Video& video) {
  return !video.cursor_visible() ||
         static_cast<long long>(web::now_ms() / blink_half_period_ms) % 2 == 0;
}

std::string screen_text(const Video& video) {
  std::string text;
  for (const std::string& row : video.text_rows()) {
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace

std::optional<Key> WebFrontEnd::next_key() {
  const web::PointerGrid grid{picture_.cell_width_px, picture_.cell_height_px, graphics_};
  for (web::PageEvent event = web::take_event(); event.kind != web::PageEventKind::none;
       event = web::take_event()) {
    if (std::optional<Key> key = web::key_of_event(event, grid)) {
      return key;
    }
  }
  return std::nullopt;
}

std::optional<Key> WebFrontEnd::poll_key() {
  return next_key();
}

// Only a screen, pointer or cursor phase that changed is composed and sent again; the text only
// when it reads otherwise, so the live region speaks each change once.
void WebFrontEnd::show(const Video& video, const Mouse& mouse, bool lit) {
  if (shown_video_ == video.generation() && shown_mouse_ == mouse.generation() && lit_ == lit) {
    return;
  }
  lit_ = lit;
  picture::compose_screen(video, mouse, picture::PictureOptions{lit}, picture_);
  web::show_pixels(picture_.pixels, picture_.width_px, picture_.height_px, picture_.line_repeat,
                   picture_.column_repeat);
  graphics_ = video.mode().graphics;
  shown_mouse_ = mouse.generation();
  if (shown_video_ != video.generation()) {
    shown_video_ = video.generation();
    std::string text = screen_text(video);
    if (text != shown_text_) {
      shown_text_ = std::move(text);
      web::show_text(shown_text_);
    }
  }
}

Key WebFrontEnd::wait_key(const Video& video, const Mouse& mouse) {
  // Whatever the program wrote before it waits goes to the browser's storage.
  web::save_drive();
  // The user's events are taken before the screen is shown, so that a pointer move, which
  // is no key, is drawn at once and not after the next wait.
  for (;;) {
    if (std::optional<Key> key = next_key()) {
      return *key;
    }
    show(video, mouse, cursor_lit(video));
    web::wait_for_event(page_turn_ms);
  }
}

void WebFrontEnd::tone(int frequency_hz, int duration_ms) {
  web::play_tone(frequency_hz, duration_ms);
}

}  // namespace pc
