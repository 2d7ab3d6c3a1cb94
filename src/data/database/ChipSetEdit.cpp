/*
 * Implements the tileset page's grid editing as pure functions on a chip set record. SlotAt and
 * EdgeAt turn a pointer position into a slot and a cell edge. Press applies the current mode to
 * that slot: painting or picking terrain, cycling block states, toggling edge bits, or toggling
 * the counter bit. DragTerrain then continues a painting stroke. CellMarks and TerrainDigits
 * describe the overlays a cell shows for the record's current values.
 */
#include "data/database/ChipSetEdit.h"

namespace chipset_edit {

// Lower slots map onto irregular chip ranges. Slots 0 and 1 give 49 and 1049, slot 2 gives 2049,
// slots 3 to 5 give 3000 to 3100 in steps of 50, slots 6 to 17 give 4049 to 4599 in steps of 50,
// and slot 18 onward give 5000 upward one by one.
int32_t LowerSlotChip(int slot) {
  if (slot < 0 || slot >= TZylChipSetItem::kLowerSlots)
    return -1;
  if (slot <= 1)
    return slot * 1000 + 49;
  if (slot == 2)
    return 2049;
  if (slot <= 5)
    return 3000 + 50 * (slot - 3);
  if (slot <= 17)
    return 4049 + 50 * (slot - 6);
  return slot + 4982;
}

int32_t UpperSlotChip(int slot) {
  if (slot < 0 || slot >= TZylChipSetItem::kUpperSlots)
    return -1;
  return 10000 + slot;
}

// Negative positions are rejected before dividing, because integer division truncates toward zero:
// -5 / 32 is 0 and would wrongly land in cell 0. For example, (70, 40) is column 2, row 1, which
// is slot 8.
int SlotAt(int x, int y, bool upper) {
  if (x < 0 || y < 0)
    return -1;
  const int c = x / kCell, r = y / kCell;
  if (c >= kColumns || r >= Rows(upper))
    return -1;
  return c + kColumns * r;
}

// The diagonals are y = x and y = 32 - x. For example, (16, 2) is Top and (30, 16) is Right.
// Points lying exactly on a diagonal fall to the later cases.
TEdge EdgeAt(int x, int y) {
  if (y < x && y < kCell - x)
    return TEdge::Top;
  if (y < x)
    return TEdge::Right;
  if (y < kCell - x)
    return TEdge::Left;
  return TEdge::Bottom;
}

uint8_t EdgeBit(TEdge edge) {
  switch (edge) {
  case TEdge::Bottom:
    return 0x01;
  case TEdge::Left:
    return 0x02;
  case TEdge::Right:
    return 0x04;
  case TEdge::Top:
    return 0x08;
  }
  return 0;
}

// Bit 0x20 marks square, 0x10 star, and an empty low nibble blocked. Traced from 0x0F with a left
// press: blocked 0x00, then star 0x1F, then square 0x30 (or passable 0x0F when squares are not
// allowed), then passable 0x0F. Any partly set nibble, such as 0x05, also goes to blocked on a
// left press.
uint8_t BlockCycle(uint8_t value, TButton button, bool squareAllowed) {
  const bool left = button == TButton::Left;
  auto with = [value](uint8_t set, uint8_t clear) {
    return static_cast<uint8_t>((value | set) & ~clear);
  };
  if (value & 0x20)
    return left ? with(0x0F, 0x30) : with(0x1F, 0x20);
  if (value & 0x10) {
    if (left)
      return squareAllowed ? with(0x30, 0x0F) : with(0, 0x10);
    return with(0, 0x1F);
  }
  if ((value & 0x0F) == 0)
    return left ? with(0x1F, 0) : with(0x0F, 0);
  if (left)
    return with(0, 0x0F);
  return squareAllowed ? with(0x30, 0x0F) : with(0x10, 0);
}

// Edge bits come from the cell-relative point. Squares are allowed only on lower slots 6 to 17 and
// never on the upper grid. A left terrain press without a selected terrain returns before Changed
// is set.
TPressResult Press(TZylChipSetItem &record, TMode mode, int x, int y, TButton button,
                   int32_t paintTerrain) {
  TPressResult result;
  const bool upper = IsUpper(mode);
  const int slot = SlotAt(x, y, upper);
  if (slot < 0 || (upper && slot == 0))
    return result;
  const uint8_t edge = EdgeBit(EdgeAt(x % kCell, y % kCell));
  switch (mode) {
  case TMode::Terrain:
    if (button == TButton::Right) {
      result.PickTerrain = record.Terrain(slot);
    } else {
      if (paintTerrain <= 0)
        return result;
      record.SetTerrain(slot, paintTerrain);
      result.StartDrag = true;
    }
    break;
  case TMode::LowerBlock:
    record.SetLowerPass(slot, BlockCycle(record.LowerPass(slot), button, slot >= 6 && slot <= 17));
    break;
  case TMode::LowerFourWay:
    record.SetLowerPass(slot, record.LowerPass(slot) ^ edge);
    break;
  case TMode::UpperBlock:
    record.SetUpperPass(slot, BlockCycle(record.UpperPass(slot), button, false));
    break;
  case TMode::UpperFourWay:
    record.SetUpperPass(slot, record.UpperPass(slot) ^ edge);
    break;
  case TMode::Counter:
    record.SetUpperPass(slot, record.UpperPass(slot) ^ 0x40);
    break;
  }
  result.Changed = true;
  return result;
}

// The drag always uses the lower grid, because terrain belongs to lower slots only.
bool DragTerrain(TZylChipSetItem &record, int x, int y, int32_t paintTerrain) {
  const int slot = SlotAt(x, y, false);
  if (slot < 0 || paintTerrain <= 0)
    return false;
  record.SetTerrain(slot, paintTerrain);
  return true;
}

void SetAllTerrain(TZylChipSetItem &record, int32_t terrain) {
  for (int slot = 0; slot < TZylChipSetItem::kLowerSlots; ++slot)
    record.SetTerrain(slot, terrain);
}

// The digits are centred in the 32-pixel cell, eight pixels each. For example, 345 has three
// digits starting at x = 4: 3 at 4, 4 at 12 and 5 at 20, all at y = 8. IDs of 1000 or more show
// four digits, taken from the thousands place down.
std::vector<TMark> TerrainDigits(int32_t terrain) {
  std::vector<TMark> marks;
  if (terrain <= 0)
    return marks;
  int count = 1, x = 12;
  if (terrain >= 1000) {
    count = 4;
    x = 0;
  } else if (terrain >= 100) {
    count = 3;
    x = 4;
  } else if (terrain >= 10) {
    count = 2;
    x = 8;
  }
  int divisor = 1;
  for (int k = 1; k < count; ++k)
    divisor *= 10;
  for (int k = 0; k < count; ++k, x += 8, divisor /= 10)
    marks.push_back({true, static_cast<int>(terrain / divisor % 10), x, 8, false});
  return marks;
}

// Block icons take priority in the order square, star, blocked, passable. The four-way case
// returns early so that only the edge under the pointer is highlighted, while the loop at the end
// highlights every mark of the other modes.
std::vector<TMark> CellMarks(const TZylChipSetItem &record, TMode mode, int slot, bool pointer,
                             int px, int py) {
  std::vector<TMark> marks;
  const bool upper = IsUpper(mode);
  const uint8_t pass = upper ? record.UpperPass(slot) : record.LowerPass(slot);
  switch (mode) {
  case TMode::Terrain:
    marks = TerrainDigits(record.Terrain(slot));
    break;
  case TMode::LowerBlock:
  case TMode::UpperBlock: {
    int icon = iconPassable;
    if (pass & 0x20)
      icon = iconSquare;
    else if (pass & 0x10)
      icon = iconStar;
    else if ((pass & 0x0F) == 0)
      icon = iconBlocked;
    marks.push_back({false, icon, 8, 8, false});
    break;
  }
  case TMode::LowerFourWay:
  case TMode::UpperFourWay: {
    const TEdge under = EdgeAt(px, py);
    struct TWay {
      TEdge Edge;
      int Icon, X, Y;
    };
    for (const TWay &w : {TWay{TEdge::Bottom, iconDown, 8, 16}, TWay{TEdge::Left, iconLeft, 0, 8},
                          TWay{TEdge::Right, iconRight, 16, 8}, TWay{TEdge::Top, iconUp, 8, 0}})
      marks.push_back({false, (pass & EdgeBit(w.Edge)) ? w.Icon : iconDot, w.X, w.Y,
                       pointer && under == w.Edge});
    return marks;
  }
  case TMode::Counter:
    marks.push_back({false, (pass & 0x40) ? iconCounter : iconDot, 8, 8, false});
    break;
  }
  for (TMark &m : marks)
    m.Highlight = pointer;
  return marks;
}

} // namespace chipset_edit
