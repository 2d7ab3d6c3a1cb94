/*
 * Implements the map editor's helpers: arithmetic on half-open cell rectangles, the brush bounds
 * check, two tables between border patterns and neighbour masks, a three-slot ring of layer
 * snapshots for undo, the per-cell event map and the clipboard chip block codec. SnapshotFrom
 * writes the ring and Undo reads it back, both moving Next around kSlots. The event map must be
 * built before EventAt is read. Encoding and decoding the chip block walk cells in the same
 * column-major order, lower chip before upper.
 */
#include "data/MapEditUtils.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/Clipboard.h"
#include "data/ZD_MapTree.h"

// ---- rectangles

TCellRect UnionRect(const TCellRect &a, const TCellRect &b) {
  // An empty rectangle has no cells, so it is skipped wherever its coordinates lie; e.g. {5,5,5,9}
  // with {0,0,2,2} gives {0,0,2,2}.
  if (a.IsEmpty())
    return b;
  if (b.IsEmpty())
    return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TCellRect IntersectRect(const TCellRect &a, const TCellRect &b) {
  // Overlap of half-open ranges takes the larger start and the smaller end; disjoint inputs give
  // an inverted rectangle, which is turned into the zero rectangle below so callers can compare
  // against {}.
  TCellRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty())
    return {};
  return r;
}

TCellRect RectBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Ordering the corners lets a drag go in any direction, and +1 turns the inclusive far cell into
  // the exclusive edge; e.g. (3,4) to (1,2) gives {1,2,4,5}, a 3 x 3 block.
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

// ---- TZylCurrentChip

void TZylCurrentChip::OutOfRange() {
  throw std::out_of_range("brush cell outside 6 x 6");
}

void TZylCurrentChip::Reset() {
  chips_.fill(0);
  Width = 0;
  Height = 0;
}

// ---- pattern tables

namespace {

// Indexed by pattern number 0..49; the last three entries are 0, the same value PatternMask
// returns for numbers outside the table.
constexpr std::array<uint8_t, 50> kPatternMask = {
    0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 25,
    27, 29, 31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95, 175,
    59, 63, 103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// Classifies a mask by which side neighbours differ (left 1, up 2, right 4, down 8). A corner bit
// counts only when neither side next to that corner is set, so each case adds just its free
// corners. E.g. nbLeft|nbUpRight|nbDownRight (16+2+4 = 22) has sides 1 and gives 16 + 1 + 2 = 19.
constexpr uint8_t PatternOf(unsigned m) {
  const bool ul = m & nbUpLeft, ur = m & nbUpRight, dr = m & nbDownRight, dl = m & nbDownLeft;
  const bool l = m & nbLeft, u = m & nbUp, r = m & nbRight, d = m & nbDown;
  const int sides = (l ? 1 : 0) | (u ? 2 : 0) | (r ? 4 : 0) | (d ? 8 : 0);
  switch (sides) {
  case 0:
    return static_cast<uint8_t>(ul * 1 + ur * 2 + dr * 4 + dl * 8);
  case 1: // left
    return static_cast<uint8_t>(16 + ur * 1 + dr * 2);
  case 2: // up
    return static_cast<uint8_t>(20 + dr * 1 + dl * 2);
  case 4: // right
    return static_cast<uint8_t>(24 + dl * 1 + ul * 2);
  case 8: // down
    return static_cast<uint8_t>(28 + ul * 1 + ur * 2);
  case 1 | 4:
    return 32;
  case 2 | 8:
    return 33;
  case 2 | 1:
    return static_cast<uint8_t>(34 + dr);
  case 2 | 4:
    return static_cast<uint8_t>(36 + dl);
  case 8 | 4:
    return static_cast<uint8_t>(38 + ul);
  case 8 | 1:
    return static_cast<uint8_t>(40 + ur);
  case 2 | 1 | 4:
    return 42;
  case 2 | 8 | 1:
    return 43;
  case 8 | 1 | 4:
    return 44;
  case 2 | 8 | 4:
    return 45;
  // All four sides differ, so no corner matters.
  default:
    return 46;
  }
}

// Built at compile time. MaskPattern is then a single lookup that needs no range check, since
// every uint8_t is a valid index.
constexpr std::array<uint8_t, 256> MakeMaskPattern() {
  std::array<uint8_t, 256> t{};
  for (unsigned m = 0; m < 256; ++m)
    t[m] = PatternOf(m);
  return t;
}
constexpr std::array<uint8_t, 256> kMaskPattern = MakeMaskPattern();

} // namespace

uint8_t PatternMask(int32_t pattern) {
  // Negative or too large numbers give the empty mask instead of throwing.
  return pattern >= 0 && pattern < 50 ? kPatternMask[static_cast<size_t>(pattern)] : 0;
}

uint8_t MaskPattern(uint8_t mask) {
  return kMaskPattern[mask];
}

// ---- undo store

void CopyLayerCells(TZylMapLayer &dst, const TZylMapLayer &src) {
  // Same size: one contiguous copy of the row-major cells.
  if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
    if (!src.Cells().empty())
      std::memcpy(dst.Data(), src.Cells().data(), src.Cells().size() * sizeof(uint16_t));
    return;
  }
  // Different sizes: each row of the shared top-left part is copied, each layer using its own
  // width as stride; dst cells outside it keep their values. E.g. a 20 x 15 src into a 10 x 20 dst
  // copies 10 cells from each of the first 15 rows.
  const int32_t w = std::min(dst.Width(), src.Width()), h = std::min(dst.Height(), src.Height());
  for (int32_t y = 0; y < h; ++y)
    std::memcpy(dst.Data() + static_cast<size_t>(y) * static_cast<size_t>(dst.Width()),
                src.Cells().data() + static_cast<size_t>(y) * static_cast<size_t>(src.Width()),
                static_cast<size_t>(w) * sizeof(uint16_t));
}

// Every slot exists from the start, so SnapshotFrom and Undo may index any of the kSlots entries.
TZylMapEditUndoManager::TZylMapEditUndoManager() {
  for (int i = 0; i < kSlots; ++i) {
    lower_.emplace_back(kLowerFill);
    upper_.emplace_back(kUpperFill);
  }
}

void TZylMapEditUndoManager::Resize(int32_t width, int32_t height) {
  for (int i = 0; i < kSlots; ++i) {
    lower_[static_cast<size_t>(i)].ResizeLayer(width, height);
    upper_[static_cast<size_t>(i)].ResizeLayer(width, height);
  }
}

void TZylMapEditUndoManager::Snapshot(const TZylMap &map) {
  SnapshotFrom(map, map.Lower, map.Upper);
}

void TZylMapEditUndoManager::SnapshotFrom(const TZylMap &map, const TZylMapLayer &lower,
                                          const TZylMapLayer &upper) {
  // Next is the slot to overwrite; once all three are used, it holds the oldest snapshot.
  auto &l = lower_[static_cast<size_t>(Next)];
  auto &u = upper_[static_cast<size_t>(Next)];
  // A slot always takes the map's size, so an undo never changes it.
  l.ResizeLayer(map.Lower.Width(), map.Lower.Height());
  u.ResizeLayer(map.Upper.Width(), map.Upper.Height());
  CopyLayerCells(l, lower);
  CopyLayerCells(u, upper);
  // Count stops at kSlots, so after four snapshots only the last three can be undone.
  Next = (Next + 1) % kSlots;
  Count = std::min(Count + 1, kSlots);
}

bool TZylMapEditUndoManager::Undo(TZylMap &map) {
  if (Count <= 0)
    return false;
  // Steps back to the most recently written slot; adding kSlots keeps the modulo non-negative,
  // e.g. Next 0 becomes 2.
  Next = (Next + kSlots - 1) % kSlots;
  --Count;
  CopyLayerCells(map.Lower, lower_[static_cast<size_t>(Next)]);
  CopyLayerCells(map.Upper, upper_[static_cast<size_t>(Next)]);
  return true;
}

// ---- event map

void TZylEventMap::Build(const TZylMapTree *tree, const TZylMap &map) {
  // The event map follows the lower layer's size; a negative size counts as 0 and leaves no cells.
  width_ = std::max(map.Lower.Width(), 0);
  height_ = std::max(map.Lower.Height(), 0);
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  built_ = true;
  // Positions outside the map are ignored, so an off-map event or start leaves no mark and cannot
  // index past cells_.
  auto put = [&](int32_t x, int32_t y, uint16_t v) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)] = v;
  };
  for (int i = 0; i < map.Events.Count(); ++i) {
    const TZylEventItem *ev = map.Events.Item(i);
    // An ID that could be read as a start mark (or as nothing) comes only
    // from a damaged file; such an event is left off rather than misread.
    if (ev->ID >= 1 && ev->ID < kPartyStart)
      put(ev->X, ev->Y, static_cast<uint16_t>(ev->ID));
  }
  // Start positions are kept by map ID; the map shown is the one that
  // counts, also while one of its areas is selected in the tree.
  if (!tree)
    return;
  const TZylMapStartPosition &sp = tree->StartPositions;
  // Start marks are written after the events, so a start overwrites an event on the same cell; a
  // map ID of 0 never matches.
  for (int v = 0; v < 4; ++v)
    if (map.ID != 0 && sp.StartMapID(v) == map.ID)
      put(sp.StartX(v), sp.StartY(v), static_cast<uint16_t>(kPartyStart + v));
}

int32_t TZylEventMap::EventAt(int32_t x, int32_t y) const {
  // Throwing keeps an unbuilt map apart from a built empty one, where every cell reads 0.
  if (!built_)
    throw std::logic_error("event map read before it was built");
  // -1 tells outside the map apart from an empty cell (0).
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return -1;
  return cells_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

// ---- clipboard block

std::vector<uint8_t> EncodeMapChipBlock(const TZylMapLayer &lower, const TZylMapLayer &upper) {
  // Only the part both layers share is read, and the size is clamped to fit the 16-bit header.
  const int32_t w = std::clamp(std::min(lower.Width(), upper.Width()), 0, 0xFFFF);
  const int32_t h = std::clamp(std::min(lower.Height(), upper.Height()), 0, 0xFFFF);
  std::vector<uint8_t> out;
  // 4 header bytes plus 2 bytes per chip, two chips per cell.
  out.reserve(4 + 4 * static_cast<size_t>(w) * static_cast<size_t>(h));
  PutLE16(out, static_cast<uint16_t>(w));
  PutLE16(out, static_cast<uint16_t>(h));
  // x outer, y inner: DecodeMapChipBlock reads in the same order.
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < h; ++y) {
      PutLE16(out, static_cast<uint16_t>(lower.GetCell(x, y)));
      PutLE16(out, static_cast<uint16_t>(upper.GetCell(x, y)));
    }
  return out;
}

bool DecodeMapChipBlock(const std::vector<uint8_t> &block, TZylMapLayer &lower,
                        TZylMapLayer &upper) {
  if (block.size() < 4)
    return false;
  const int32_t w = GetLE16(block.data()), h = GetLE16(block.data() + 2);
  // The size must match exactly, e.g. a 2 x 3 block is 4 + 4 * 6 = 28 bytes, and a zero side is
  // refused. The layers are only touched once the block is known to be whole.
  if (w == 0 || h == 0 || block.size() != 4 + 4 * static_cast<size_t>(w) * static_cast<size_t>(h))
    return false;
  // A pasted block is a plain rectangle, so wrapping is off on both layers.
  lower.WrapX = lower.WrapY = upper.WrapX = upper.WrapY = false;
  lower.ResizeLayer(w, h);
  upper.ResizeLayer(w, h);
  const uint8_t *p = block.data() + 4;
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < h; ++y, p += 4) {
      lower.SetCell(x, y, GetLE16(p));
      upper.SetCell(x, y, GetLE16(p + 2));
    }
  return true;
}
