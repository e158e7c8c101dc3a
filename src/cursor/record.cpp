#include "cursor/record.h"

namespace cursor {
namespace {

void put_word(Record& record, std::size_t offset, std::uint16_t word) {
  record.at(offset) = static_cast<std::uint8_t>(word & 0xFFU);
  record.at(offset + 1) = static_cast<std::uint8_t>(word >> 8U);
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8U));
}

Grid grid_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  Grid grid;
  for (std::size_t row = 0; row < grid.rows.size(); ++row) {
    grid.rows.at(row) = word_at(bytes, offset + 2 * row);
  }
  return grid;
}

}  // namespace

Record to_record(const Shape& shape) {
  Record record{};
  auto words = record_words_of(shape);
  for (std::size_t i = 0; i < words.size(); ++i) {
    put_word(record, 2 * i, words.at(i));
  }
  return record;
}

Shape from_record(std::span<const std::uint8_t, record_size> record) {
  Shape shape;
  shape.hot_spot.x = static_cast<std::int16_t>(word_at(record, hot_spot_x_offset));
  shape.hot_spot.y = static_cast<std::int16_t>(word_at(record, hot_spot_y_offset));
  shape.screen_mask = grid_at(record, screen_mask_offset);
  shape.cursor_mask = grid_at(record, cursor_mask_offset);
  return shape;
}

std::array<std::uint16_t, record_words> record_words_of(const Shape& shape) {
  std::array<std::uint16_t, record_words> words{};
  words.at(0) = static_cast<std::uint16_t>(shape.hot_spot.x);
  words.at(1) = static_cast<std::uint16_t>(shape.hot_spot.y);
  for (std::size_t row = 0; row < shape.screen_mask.rows.size(); ++row) {
    words.at(2 + row) = shape.screen_mask.rows.at(row);
    words.at(2 + side + row) = shape.cursor_mask.rows.at(row);
  }
  return words;
}

Shape shape_from_words(std::span<const std::uint16_t, record_words> words) {
  Shape shape;
  shape.hot_spot = {static_cast<std::int16_t>(words[0]), static_cast<std::int16_t>(words[1])};
  for (std::size_t row = 0; row < side; ++row) {
    shape.screen_mask.rows.at(row) = words[2 + row];
    shape.cursor_mask.rows.at(row) = words[2 + side + row];
  }
  return shape;
}

Grid mask_from_bytes(std::span<const std::uint8_t, mask_size> bytes) {
  return grid_at(bytes, 0);
}

Grid screen_mask_for(const Grid& pixels) {
  Grid mask;
  for (std::size_t row = 0; row < pixels.rows.size(); ++row) {
    unsigned here = pixels.rows.at(row);
    unsigned above = row > 0 ? pixels.rows.at(row - 1) : 0U;
    unsigned below = row + 1 < pixels.rows.size() ? pixels.rows.at(row + 1) : 0U;
    // Each row is its own word, so the side neighbours never wrap into the next row.
    unsigned covered = here | (here << 1U) | (here >> 1U) | above | below;
    mask.rows.at(row) = static_cast<std::uint16_t>(~covered & 0xFFFFU);
  }
  return mask;
}

Shape editor_shape(const Grid& pixels, HotSpot hot_spot) {
  Shape shape;
  shape.hot_spot = hot_spot;
  shape.screen_mask = screen_mask_for(pixels);
  shape.cursor_mask = pixels;
  return shape;
}

}  // namespace cursor
