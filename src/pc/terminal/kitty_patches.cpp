#include "pc/terminal/kitty_patches.h"

#include <algorithm>
#include <optional>

#include "pc/terminal/image_changes.h"

namespace pc::terminal {
namespace {

// Far below the 2^32 ids kitty takes: a live run of patches never wraps round.
constexpr std::uint32_t ids_most = 1U << 24U;

bool overlap(const picture::PixelArea& one, const picture::PixelArea& other) {
  return one.left_px < other.left_px + other.width_px &&
         other.left_px < one.left_px + one.width_px &&
         one.top_px < other.top_px + other.height_px && other.top_px < one.top_px + one.height_px;
}

bool any_changed(const std::vector<std::uint8_t>& changed, const CellRect& cells, int columns) {
  for (int row = cells.top; row <= cells.bottom; ++row) {
    const auto begin = changed.begin() + static_cast<std::ptrdiff_t>(row) * columns;
    if (std::find(begin + cells.left, begin + cells.right + 1, 1) != begin + cells.right + 1) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint32_t KittyPatches::add(const picture::PixelArea& area, std::uint32_t first_id) {
  if (live_.empty()) {
    next_ = 0;
  }
  for (Patch& patch : live_) {
    cover(patch, area);
  }
  const std::uint32_t id = id_for(area, first_id);
  const auto pixels =
      static_cast<std::size_t>(area.width_px) * static_cast<std::size_t>(area.height_px);
  live_.push_back(Patch{id, area, std::vector<std::uint8_t>(pixels, 1), pixels});
  return id;
}

std::uint32_t KittyPatches::id_for(const picture::PixelArea& area, std::uint32_t first_id) {
  std::uint32_t overlapped_most = 0;
  auto hidden = live_.end();
  for (auto patch = live_.begin(); patch != live_.end(); ++patch) {
    if (patch->showing_count == 0 && (hidden == live_.end() || patch->id > hidden->id)) {
      hidden = patch;
    }
    if (overlap(patch->area, area)) {
      overlapped_most = std::max(overlapped_most, patch->id);
    }
  }
  if (hidden != live_.end() && hidden->id >= overlapped_most) {
    const std::uint32_t id = hidden->id;
    live_.erase(hidden);
    return id;
  }
  return first_id + next_++;
}

bool KittyPatches::cover(Patch& patch, const picture::PixelArea& area) {
  const picture::PixelArea& own = patch.area;
  const int left = std::max(own.left_px, area.left_px);
  const int top = std::max(own.top_px, area.top_px);
  const int right = std::min(own.left_px + own.width_px, area.left_px + area.width_px);
  const int bottom = std::min(own.top_px + own.height_px, area.top_px + area.height_px);
  if (right <= left || bottom <= top) {
    return false;
  }
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      std::uint8_t& showing = patch.showing[static_cast<std::size_t>(y - own.top_px) *
                                                static_cast<std::size_t>(own.width_px) +
                                            static_cast<std::size_t>(x - own.left_px)];
      patch.showing_count -= showing;
      showing = 0;
    }
  }
  return true;
}

std::vector<std::uint32_t> KittyPatches::remove_under(std::vector<std::uint8_t>& changed,
                                                      const ImageLayout& layout) {
  std::vector<Patch> removed;
  for (auto patch = live_.begin(); patch != live_.end();) {
    const std::optional<CellRect> cells = cells_under_area(patch->area, layout);
    if (!cells || any_changed(changed, *cells, layout.columns)) {
      removed.push_back(std::move(*patch));
      patch = live_.erase(patch);
    } else {
      ++patch;
    }
  }
  // Below a patch that goes, an older one would show its old pixels where it was hidden.
  for (std::size_t at = 0; at < removed.size(); ++at) {
    for (auto patch = live_.begin(); patch != live_.end();) {
      if (patch->id < removed[at].id && overlap(patch->area, removed[at].area)) {
        removed.push_back(std::move(*patch));
        patch = live_.erase(patch);
      } else {
        ++patch;
      }
    }
  }
  std::vector<std::uint32_t> ids;
  for (const Patch& patch : removed) {
    ids.push_back(patch.id);
    const std::optional<CellRect> cells = cells_under_area(patch.area, layout);
    for (int row = cells ? cells->top : 0; cells && row <= cells->bottom; ++row) {
      const auto begin = changed.begin() + static_cast<std::ptrdiff_t>(row) * layout.columns;
      std::fill(begin + cells->left, begin + cells->right + 1, 1);
    }
  }
  return ids;
}

bool KittyPatches::too_many() const {
  return live_.size() > live_most || next_ >= ids_most;
}

std::vector<picture::PixelArea> KittyPatches::areas() const {
  std::vector<picture::PixelArea> areas;
  areas.reserve(live_.size());
  for (const Patch& patch : live_) {
    areas.push_back(patch.area);
  }
  return areas;
}

}  // namespace pc::terminal
