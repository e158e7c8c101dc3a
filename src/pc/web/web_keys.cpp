#include "pc/web/web_keys.h"

#include "pc/cp437.h"
#include "pc/key_table.h"

namespace pc::web {
namespace {

std::optional<Key> pointer_key(KeyName name, const PageEvent& event, const PointerGrid& grid) {
  if (event.x_px < 0 || event.y_px < 0) {
    // Let go beside the screen, a button still ends what its press began.
    return name == KeyName::mouse_release ? std::optional(Key::release(0, 0, event.buttons))
                                          : std::nullopt;
  }
  Key key = Key::move(event.y_px / grid.cell_height_px + 1, event.x_px / grid.cell_width_px + 1,
                      event.buttons);
  key.name = name;
  if (grid.graphics) {
    key.x_px = event.x_px;
    key.y_px = event.y_px;
  }
  return key;
}

std::optional<Key> character_key(const PageEvent& event) {
  const std::optional<std::uint8_t> code = unicode_to_cp437(event.code_point);
  if (!code || *code < 0x20) {
    return std::nullopt;
  }
  return event.alt ? Key::with_alt(*code) : Key::character(*code);
}

}  // namespace

std::optional<Key> key_of_event(const PageEvent& event, const PointerGrid& grid) {
  switch (event.kind) {
    case PageEventKind::named:
      return key_of_script_token(event.token);
    case PageEventKind::text:
      return character_key(event);
    case PageEventKind::press:
      if (event.buttons != left_button && event.buttons != right_button) {
        return std::nullopt;
      }
      return pointer_key(KeyName::mouse_click, event, grid);
    case PageEventKind::release:
      return pointer_key(KeyName::mouse_release, event, grid);
    case PageEventKind::move:
      return pointer_key(KeyName::mouse_move, event, grid);
    case PageEventKind::none:
      break;
  }
  return std::nullopt;
}

}  // namespace pc::web
