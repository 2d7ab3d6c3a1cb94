#pragma once
// The tileset page's editing rules without a window: which chip a grid cell
// shows, which edge of a cell lies under the pointer, how a press changes
// the slot under it, and which marks a cell carries in each edit mode.
//
// Grids are six cells of 32 pixels per row; cell (c, r) stands for slot
// c + 6 r. The lower grid has 27 rows, the upper one 24.
#include <cstdint>
#include <vector>

#include "data/database/ZD_ChipSet.h"

namespace chipset_edit {

constexpr int kCell = 32;
constexpr int kColumns = 6;
constexpr int kLowerRows = 27;
constexpr int kUpperRows = 24;

enum class TMode { Terrain, LowerBlock, LowerFourWay, UpperBlock, UpperFourWay, Counter };
enum class TEdge { Top, Right, Left, Bottom };
enum class TButton { Left, Right };

inline bool IsUpper(TMode mode) {
  return mode == TMode::UpperBlock || mode == TMode::UpperFourWay || mode == TMode::Counter;
}
inline int Rows(bool upper) {
  return upper ? kUpperRows : kLowerRows;
}

// The chip identifier a lower or upper grid cell draws for its slot.
int32_t LowerSlotChip(int slot);
int32_t UpperSlotChip(int slot);

// The slot under grid pixel (x, y), or -1 outside the grid's columns and
// rows (negative positions included).
int SlotAt(int x, int y, bool upper);

// The edge of a cell under a point (x, y) inside it (0..31 each): the two
// diagonals split the cell into four triangles.
TEdge EdgeAt(int x, int y);
// The passability bit of an edge: bottom 0x01, left 0x02, right 0x04, top 0x08.
uint8_t EdgeBit(TEdge edge);

// One click of the block mode: left runs passable, blocked, star, square
// (when allowed), passable; right the other way round. Bits 0x40 and 0x80
// stay as they are.
uint8_t BlockCycle(uint8_t value, TButton button, bool squareAllowed);

// What a press did.
struct TPressResult {
  bool Changed = false;     // the page reports a change
  bool StartDrag = false;   // a left press in terrain mode: paint while dragging
  int32_t PickTerrain = -1; // a right press in terrain mode: the slot's terrain ID
};

// A press of button at grid pixel (x, y) in mode. paintTerrain is the
// terrain ID a left press paints (the selected terrain line), 0 when no
// line is selected: then the press does nothing. Presses outside the grid
// and on upper slot 0 change nothing and report nothing.
TPressResult Press(TZylChipSetItem &record, TMode mode, int x, int y, TButton button,
                   int32_t paintTerrain);

// A drag step of terrain painting: sets the terrain of the lower slot under
// (x, y) when the point lies on the grid; true when it did.
bool DragTerrain(TZylChipSetItem &record, int x, int y, int32_t paintTerrain);

// Sets every lower slot's terrain.
void SetAllTerrain(TZylChipSetItem &record, int32_t terrain);

// A mark drawn over a cell, relative to the cell's top left corner.
struct TMark {
  bool Digit = false; // a digit glyph of 8 × 16, else an icon of 16 × 16
  int Index = 0;      // the digit or the icon number
  int X = 0, Y = 0;
  bool Highlight = false;
  friend bool operator==(const TMark &, const TMark &) = default;
};

// Icons of the mark pictures.
enum TIcon {
  iconPassable,
  iconBlocked,
  iconStar,
  iconSquare,
  iconCounter,
  iconDown,
  iconLeft,
  iconRight,
  iconUp,
  iconDot
};

// The marks of a slot in mode. pointer tells whether the pointer lies in
// the cell, and (px, py) where inside it.
std::vector<TMark> CellMarks(const TZylChipSetItem &record, TMode mode, int slot, bool pointer,
                             int px, int py);
// The digits of a terrain ID as drawn in a cell (nothing for 0 or less).
std::vector<TMark> TerrainDigits(int32_t terrain);

} // namespace chipset_edit
