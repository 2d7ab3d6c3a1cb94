/*
 * Converts replacement chip ids to grid numbers and back. It also moves an event graphic value
 * between character sheets and tile pages, clamping each page or number into range.
 */
#include "project/TileChoice.h"

#include <algorithm>

namespace {
constexpr int32_t kLowerBase = 5000;
constexpr int32_t kUpperBase = 10000;
constexpr int kChipCount = kReplChipColumns * kReplChipRows;
} // namespace

int ReplChipNumber(int32_t id, bool upper) {
  // Example: upper id 10007 gives 7, while lower id 5200 gives 200, which is outside 0..143 and so
  // returns -1.
  const int32_t n = id - (upper ? kUpperBase : kLowerBase);
  return n >= 0 && n < kChipCount ? static_cast<int>(n) : -1;
}

int32_t ReplChipID(int number, bool upper) {
  return (upper ? kUpperBase : kLowerBase) + std::clamp(number, 0, kChipCount - 1);
}

int TilePageOf(int32_t tileNumber) {
  return std::clamp(tileNumber / kTilesPerPage, 0, kTilePageCount - 1);
}

void ChooseSheet(TEvCharValue &value, const std::string &name) {
  // A tile's index is a tile number, so a sheet chosen after a tile starts at block 0.
  if (value.IsTile())
    value.Index = 0;
  value.Name = name;
}

void ChooseTilePage(TEvCharValue &value, int page) {
  page = std::clamp(page, 0, kTilePageCount - 1);
  if (value.IsTile()) {
    // Keeps row and column: index 53 (page 1, cell 5) moved to page 2 becomes 101. A negative
    // index starts at cell 0.
    const int32_t cell = value.Index >= 0 ? value.Index % kTilesPerPage : 0;
    value.Index = page * kTilesPerPage + cell;
  } else {
    value.Index = page * kTilesPerPage;
  }
  // An empty name is what marks the value as a tile.
  value.Name.clear();
}
