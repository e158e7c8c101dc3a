#include "pc/web/web_page.h"

#include <emscripten.h>

#include <array>

// The page's side of each call is Module.qvPage, which page/qvmouse.js sets up before the
// program starts; the drive's folder is the file system's own (IDBFS), which starts to load in
// drive_start.js before the program does.

// NOLINTBEGIN: the bridge to the page is JavaScript
// clang-format off
EM_JS(void, qv_page_show,
      (const std::uint32_t* pixels, int count, int width, int height, int line_repeat,
       int column_repeat),
      {
        Module.qvPage.show(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + count), width, height,
                           line_repeat, column_repeat);
      });

EM_JS(void, qv_page_text, (const char* text), { Module.qvPage.text(UTF8ToString(text)); });

EM_JS(void, qv_page_tone, (int frequency, int duration),
      { Module.qvPage.tone(frequency, duration); });

EM_JS(int, qv_page_take_event, (int* fields, char* token, int token_size), {
  const event = Module.qvPage.takeEvent();
  if (!event) {
    return 0;
  }
  HEAP32[fields >> 2] = event.codePoint || 0;
  HEAP32[(fields >> 2) + 1] = event.alt ? 1 : 0;
  HEAP32[(fields >> 2) + 2] = event.x === undefined ? -1 : event.x;
  HEAP32[(fields >> 2) + 3] = event.y === undefined ? -1 : event.y;
  HEAP32[(fields >> 2) + 4] = event.buttons || 0;
  stringToUTF8(event.token || "", token, token_size);
  return event.kind;
});

EM_ASYNC_JS(void, qv_page_wait, (int milliseconds), {
  await Module.qvPage.waitForEvent(milliseconds);
});

EM_ASYNC_JS(void, qv_page_load_drive, (const char* folder), {
  const path = UTF8ToString(folder);
  await Module.qvStartDrive(path);
  Module.qvPage.driveLoaded(path);
});

EM_JS(void, qv_page_save_drive, (), { Module.qvPage.saveDrive(); });

EM_JS(void, qv_page_ended, (int status), { Module.qvPage.ended(status); });
// clang-format on
// NOLINTEND

namespace pc::web {

void show_pixels(std::span<const std::uint32_t> pixels, int width_px, int height_px,
                 int line_repeat, int column_repeat) {
  qv_page_show(pixels.data(), static_cast<int>(pixels.size()), width_px, height_px, line_repeat,
               column_repeat);
}

void show_text(const std::string& text) {
  qv_page_text(text.c_str());
}

void play_tone(int frequency_hz, int duration_ms) {
  qv_page_tone(frequency_hz, duration_ms);
}

PageEvent take_event() {
  std::array<int, 5> fields{};
  std::array<char, 16> token{};
  const int kind = qv_page_take_event(fields.data(), token.data(), static_cast<int>(token.size()));
  PageEvent event;
  if (kind <= 0 || kind > static_cast<int>(PageEventKind::move)) {
    return event;
  }
  event.kind = static_cast<PageEventKind>(kind);
  event.token = token.data();
  event.code_point = static_cast<char32_t>(fields[0]);
  event.alt = fields[1] != 0;
  event.x_px = fields[2];
  event.y_px = fields[3];
  event.buttons = static_cast<std::uint8_t>(fields[4] & 7);
  return event;
}

void wait_for_event(int milliseconds) {
  qv_page_wait(milliseconds);
}

double now_ms() {
  return emscripten_get_now();
}

void load_drive(const char* folder) {
  qv_page_load_drive(folder);
}

void save_drive() {
  qv_page_save_drive();
}

void program_ended(int status) {
  qv_page_ended(status);
}

}  // namespace pc::web
