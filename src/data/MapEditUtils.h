#pragma once
// The pieces the map editor paints with: the brush, the border pattern
// tables, the three-step undo store, the event map (what stands on each
// cell) and the clipboard block of map chips.
#include <array>
#include <cstdint>
#include <vector>

#include "data/ZD_Map.h"

class TZylMapTree;

// A rectangle of cells: columns Left..Right - 1, rows Top..Bottom - 1.
struct TCellRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t x, int32_t y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  TCellRect Offset(int32_t dx, int32_t dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  TCellRect Grown(int32_t n) const { return {Left - n, Top - n, Right + n, Bottom + n}; }
  bool operator==(const TCellRect &) const = default;
};
// The smallest rectangle holding both; an empty one adds nothing.
TCellRect UnionRect(const TCellRect &a, const TCellRect &b);
TCellRect IntersectRect(const TCellRect &a, const TCellRect &b);
// The cells between two corner cells, both included.
TCellRect RectBetween(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The chips the user paints with: up to 6 x 6, tiled from the stroke's
// start. Identifiers are held as the unsigned 16-bit values a map stores.
class TZylCurrentChip {
public:
  static constexpr int kSide = 6;
  // Column and row 0..5; anything else is a programming error and throws.
  uint16_t &Chip(int col, int row) { return chips_[Index(col, row)]; }
  uint16_t Chip(int col, int row) const { return chips_[Index(col, row)]; }
  // All zero, 0 x 0.
  void Reset();

  int32_t Width = 0;
  int32_t Height = 0;

private:
  static size_t Index(int col, int row) {
    if (col < 0 || col >= kSide || row < 0 || row >= kSide)
      OutOfRange();
    return static_cast<size_t>(col) + static_cast<size_t>(row) * kSide;
  }
  [[noreturn]] static void OutOfRange();
  std::array<uint16_t, kSide * kSide> chips_{};
};

// Neighbour bits: a set bit means that neighbour is of a different kind.
enum : uint8_t {
  nbUpLeft = 1,
  nbUpRight = 2,
  nbDownRight = 4,
  nbDownLeft = 8,
  nbLeft = 16,
  nbUp = 32,
  nbRight = 64,
  nbDown = 128,
};
// The neighbour mask a border pattern (0..49) stands for; 0 for others.
uint8_t PatternMask(int32_t pattern);
// The border pattern (0..46) for a neighbour mask.
uint8_t MaskPattern(uint8_t mask);

// Keeps the map's two layers as they were before each of the last three
// edits. There is no redo.
class TZylMapEditUndoManager {
public:
  static constexpr int kSlots = 3;
  TZylMapEditUndoManager();
  // Sizes every slot to the map (on opening a map); forgets nothing by
  // itself, Reset does.
  void Resize(int32_t width, int32_t height);
  void Reset() { Count = 0; }
  void Snapshot(const TZylMap &map);
  // The same from two layers of the map's size (the layers as they were
  // before a stroke).
  void SnapshotFrom(const TZylMap &map, const TZylMapLayer &lower, const TZylMapLayer &upper);
  // Puts the latest snapshot back; false when there is none.
  bool Undo(TZylMap &map);

  int Next = 0;
  int Count = 0;

private:
  std::vector<TZylMapLayer> lower_;
  std::vector<TZylMapLayer> upper_;
};

// Copies the cells of src into dst over the part both share, keeping dst's
// size, wrap flags and fill value.
void CopyLayerCells(TZylMapLayer &dst, const TZylMapLayer &src);

// What stands on each cell of a map: an event ID, a start position mark,
// or nothing.
class TZylEventMap {
public:
  static constexpr uint16_t kPartyStart = 60001; // + vehicle index 0..3
  static constexpr uint16_t kLastStart = 60004;

  // Events in list order (a later one on the same cell wins), then the start
  // positions on this map, which hide events. Without a tree there are no
  // start marks.
  void Build(const TZylMapTree *tree, const TZylMap &map);
  // The cell value, -1 outside the map. Calling it before Build throws.
  int32_t EventAt(int32_t x, int32_t y) const;
  bool Built() const { return built_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const std::vector<uint16_t> &Cells() const { return cells_; }

private:
  bool built_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> cells_;
};

// The clipboard block of map chips (format 562): width and height as 16-bit
// values, then per column, per row, the lower and the upper chip.
std::vector<uint8_t> EncodeMapChipBlock(const TZylMapLayer &lower, const TZylMapLayer &upper);
// False, leaving the layers alone, when the block is shorter than its
// header, empty, or its size does not match its width and height.
bool DecodeMapChipBlock(const std::vector<uint8_t> &block, TZylMapLayer &lower,
                        TZylMapLayer &upper);
