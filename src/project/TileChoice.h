#pragma once
// The tile arithmetic of the chip replacement and event graphic selectors,
// free of windows.
//
// Replacement chip: a grid of 6 columns x 24 rows; number n = row x 6 +
// column stands for chip 5000 + n (lower layer) or 10000 + n (upper).
//
// Event graphic: a page's graphic is a character sheet (name, block index,
// direction, pattern) or, with an empty name, upper tile 10000 + index. The
// selector shows the tiles as three pages of 48 (6 columns x 8 rows): tile
// number k x 48 + row x 6 + column.
#include <cstdint>
#include <string>

inline constexpr int kReplChipColumns = 6;
inline constexpr int kReplChipRows = 24;

// The number (0..143) of chip id on the given layer, or -1 when id is not
// a plain chip of that layer.
int ReplChipNumber(int32_t id, bool upper);
int32_t ReplChipID(int number, bool upper);

inline constexpr int kTilePageCount = 3;
inline constexpr int kTilesPerPage = 48;
inline constexpr int kTilePageColumns = 6;
inline constexpr int kTilePageRows = 8;
inline constexpr int kCharBlockCount = 8;
inline constexpr int kDirectionCount = 4;
inline constexpr int kPatternCount = 3;

// What the event graphic selector edits.
struct TEvCharValue {
  std::string Name; // empty: an upper tile
  int32_t Index = 0;
  int32_t Direction = 2; // down
  int32_t Pattern = 1;   // middle
  bool IsTile() const { return Name.empty(); }
};

// The tile page (0..2) the value's tile lies on; out-of-range tiles give
// the nearest page.
int TilePageOf(int32_t tileNumber);

// Choosing another entry of the list. Direction and pattern are never
// touched: a tile keeps them for when a sheet is chosen again, and values
// outside their ranges stay as stored until the user picks others. The
// index keeps its place where the new choice has the same kind of grid (one
// sheet to another; one tile page to another: same row and column) and
// starts at the first cell when the kind changes.
void ChooseSheet(TEvCharValue &value, const std::string &name);
void ChooseTilePage(TEvCharValue &value, int page);
