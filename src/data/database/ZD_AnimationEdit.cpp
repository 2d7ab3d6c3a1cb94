/*
 * Edits one battle animation in place through its frame, cell and timing catalogs. Frame moves
 * copy cell lists between positions and shift timing frame numbers to match. Cell commands work on
 * slot positions, where empty slots keep later cells' drawing order. Interpolation and the batch
 * tools rewrite fields across ranges of frames.
 */
#include "data/database/ZD_AnimationEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"

namespace anim_edit {

namespace {

TZylAnimationCellItem *CellAt(TZylAnimationPatternItem &frame, int index) {
  return frame.Cells.Item(index);
}

// Exchanges the contents of two cells; their IDs stay with their places.
void SwapCells(TZylAnimationPatternItem &frame, int a, int b) {
  TZylAnimationCellItem *x = CellAt(frame, a);
  TZylAnimationCellItem *y = CellAt(frame, b);
  if (!x || !y)
    return;
  TZylAnimationCellItem tmp(0);
  tmp.Assign(*x);
  x->Assign(*y);
  y->Assign(tmp);
}

void ShiftTimings(TZylAnimationItem &anim, int32_t from, int32_t delta) {
  for (int i = 0; i < anim.Timings.Count(); ++i) {
    TZylAnimationTimingItem *t = anim.Timings.Item(i);
    if (t->Frame >= from)
      t->Frame += delta;
  }
}

int32_t Interpolate(int64_t t, int64_t from, int64_t to, int64_t span) {
  // The product in integers, the division in floating point; nearbyint
  // rounds halves to even in the default rounding mode.
  const double v =
      static_cast<double>(t * (to - from)) / static_cast<double>(span) + static_cast<double>(from);
  // Example: t = 1, from = 0, to = 1, span = 2 gives 0.5, rounded to 0. With to = 3 it gives 1.5,
  // rounded to 2.
  return static_cast<int32_t>(std::nearbyint(v));
}

TZylAnimationCellItem *UsedCell(TZylAnimationPatternItem *frame, int h) {
  TZylAnimationCellItem *cell = frame ? frame->Cells.Item(h) : nullptr;
  // Returns null for a missing frame, a position past its slots, or an empty slot, so Complement
  // skips all three.
  return cell && cell->InUse ? cell : nullptr;
}

} // namespace

TZylAnimationPatternItem *FrameAt(TZylAnimationItem &anim, int pos) {
  return anim.Frames.Item(pos);
}

bool CanTakeCell(const TZylAnimationPatternItem &frame) {
  if (frame.Cells.Count() < TZylAnimationPatternItem::kMaxCells)
    return true;
  for (int i = 0; i < frame.Cells.Count(); ++i)
    if (frame.Cells.Item(i)->InUse == 0)
      return true;
  return false;
}

void InsertFrame(TZylAnimationItem &anim, int pos) {
  const int n = anim.FrameCount();
  if (pos < 0 || pos >= n || n >= TZylAnimationItem::kMaxFrames)
    return;
  anim.Frames.AddItem();
  // Copies from the end backwards, so each list is read before it is overwritten. The frame at pos
  // keeps its cells, leaving two equal frames.
  for (int i = n; i > pos; --i)
    anim.Frames.Item(i)->Cells.Assign(anim.Frames.Item(i - 1)->Cells);
  // Example: pos = 2 is frame 3, so timings at frame 3 and later move to frame 4 and later.
  ShiftTimings(anim, pos + 1, 1);
  anim.MarkChanged();
}

void DeleteFrame(TZylAnimationItem &anim, int pos) {
  const int n = anim.FrameCount();
  if (pos < 0 || pos >= n || n <= 1)
    return;
  for (int i = pos; i + 1 < n; ++i)
    anim.Frames.Item(i)->Cells.Assign(anim.Frames.Item(i + 1)->Cells);
  anim.Frames.Delete(anim.Frames.Item(n - 1)->ID);
  // Example: pos = 2 deletes frame 3. Timings at frame 4 and later move back one. Those at frame 3
  // stay and now fire on what was frame 4.
  ShiftTimings(anim, pos + 2, -1);
  anim.MarkChanged();
}

void CopyPreviousFrame(TZylAnimationItem &anim, int pos) {
  if (pos < 1 || pos >= anim.FrameCount())
    return;
  anim.Frames.Item(pos)->Cells.Assign(anim.Frames.Item(pos - 1)->Cells);
  anim.MarkChanged();
}

int32_t SnapCoord(int32_t v, int32_t step) {
  if (step <= 1)
    return std::clamp(v, -kCellRange, kCellRange);
  // e is the remainder made non-negative, so negative values round the same way. An e above step/2
  // rounds up instead. Example with step 16: 24 gives 16, 25 gives 32, and -24 gives -32.
  int32_t e = ((v % step) + step) % step;
  if (e > step / 2)
    e -= step;
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(v) - e, -kCellRange, kCellRange));
}

void SnapCell(TZylAnimationCellItem &cell, int32_t step) {
  cell.X = SnapCoord(cell.X, step);
  cell.Y = SnapCoord(cell.Y, step);
}

void DragToward(int32_t &drag, int32_t &cell, int32_t target, int32_t step) {
  step = std::max(step, 1);
  // drag moves by whole steps, so it keeps its offset from the cell. Example: step 8, drag 0,
  // target 13 takes two steps to 16, and then 3 is within 4. With step 1, step/2 is 0, so the loop
  // runs until drag reaches target.
  while (std::abs(static_cast<int64_t>(target) - drag) > step / 2) {
    const int32_t dir = target > drag ? step : -step;
    const int64_t next = static_cast<int64_t>(cell) + dir;
    if (next < -kCellRange + 1 || next > kCellRange)
      break;
    drag += dir;
    cell = static_cast<int32_t>(next);
  }
}

int PasteCell(TZylAnimationPatternItem &frame, const TZylAnimationCellItem &cell, int32_t x,
              int32_t y, int32_t step) {
  TZylAnimationCellItem *slot = frame.TakeCellSlot();
  if (!slot)
    return -1;
  slot->Assign(cell);
  // Set after Assign, so the slot is used whatever InUse the source held.
  slot->InUse = 1;
  slot->X = x;
  slot->Y = y;
  SnapCell(*slot, step);
  int32_t cx = slot->X, cy = slot->Y;
  auto taken = [&] {
    for (int i = 0; i < frame.Cells.Count(); ++i) {
      const TZylAnimationCellItem *other = frame.Cells.Item(i);
      if (other != slot && other->InUse && other->X == cx && other->Y == cy &&
          other->Zoom == slot->Zoom)
        return true;
    }
    return false;
  };
  // At most seven other cells can be in the way.
  for (int guard = 0; guard < TZylAnimationPatternItem::kMaxCells && taken(); ++guard) {
    cx += 8;
    cy += 8;
  }
  // The bumped place is snapped again, back onto the grid and into -320..320.
  slot->X = cx;
  slot->Y = cy;
  SnapCell(*slot, step);
  return frame.Cells.IndexOf(slot->ID);
}

int DeleteCell(TZylAnimationPatternItem &frame, int index) {
  frame.DeleteCell(index);
  return frame.Cells.Count() - 1;
}

int RaiseCell(TZylAnimationPatternItem &frame, int index) {
  if (index < 0 || index >= TZylAnimationPatternItem::kMaxCells - 1 || index >= frame.Cells.Count())
    return index;
  // The top cell gets an empty slot above it to swap with. Example: [A] raised from 0 becomes
  // [empty, A], so A is drawn later.
  if (index == frame.Cells.Count() - 1)
    frame.Cells.AddItem()->InUse = 0;
  SwapCells(frame, index, index + 1);
  return index + 1;
}

int LowerCell(TZylAnimationPatternItem &frame, int index) {
  if (index <= 0 || index >= frame.Cells.Count())
    return index;
  SwapCells(frame, index, index - 1);
  const int last = frame.Cells.Count() - 1;
  // An empty slot swapped to the end is dropped, undoing the one RaiseCell may add. Example:
  // [empty, A] lowered from 1 gives [A].
  if (frame.Cells.Item(last)->InUse == 0)
    frame.Cells.Delete(frame.Cells.Item(last)->ID);
  return index - 1;
}

int BaseLineFactor(int oldScope, int oldBase, int newScope, int newBase) {
  // Within the target scope, k is the difference of base lines, and the screen scope shifts
  // nothing. Between the two scopes, the screen scope counts as base 1. Example: target scope,
  // base 2 to base 0, gives k = 2.
  if (oldScope == newScope)
    return oldScope == 0 ? oldBase - newBase : 0;
  if (oldScope == 1 && newScope == 0)
    return 1 - oldBase;
  if (oldScope == 0 && newScope == 1)
    return oldBase - 1;
  return 0;
}

void ShiftCells(TZylAnimationItem &anim, int32_t height, int k) {
  // Division truncates toward zero. Example: height 47 with k = 1 adds 23, and with k = -1
  // subtracts 23. Height 48 with k = 2 adds 48.
  const int64_t dy = static_cast<int64_t>(height) * k / 2;
  if (dy == 0)
    return;
  for (int f = 0; f < anim.FrameCount(); ++f) {
    TZylAnimationPatternItem *frame = anim.Frames.Item(f);
    for (int c = 0; c < frame->Cells.Count(); ++c) {
      TZylAnimationCellItem *cell = frame->Cells.Item(c);
      // Only the int32 range bounds y here, not the cell range, and empty slots shift too.
      cell->Y = static_cast<int32_t>(std::clamp<int64_t>(cell->Y + dy, INT32_MIN, INT32_MAX));
    }
  }
}

void SetScope(TZylAnimationItem &anim, uint8_t scope, int32_t height) {
  if (scope == anim.Scope)
    return;
  ShiftCells(anim, height, BaseLineFactor(anim.Scope, anim.VerticalBase, scope, anim.VerticalBase));
  anim.Scope = scope;
  anim.MarkChanged();
}

void SetVerticalBase(TZylAnimationItem &anim, uint8_t base, int32_t height) {
  if (base == anim.VerticalBase)
    return;
  ShiftCells(anim, height, BaseLineFactor(anim.Scope, anim.VerticalBase, anim.Scope, base));
  anim.VerticalBase = base;
  anim.MarkChanged();
}

int32_t ResolveFrame(int32_t value, int count) {
  // A count of 0 still gives frame 1. Example with 12 frames: kLastFrame gives 12, 40 gives 12,
  // and 0 gives 1.
  if (value == kLastFrame)
    return std::max(count, 1);
  return std::clamp(value, 1, std::max(count, 1));
}

bool Complement(TZylAnimationItem &anim, const TComplement &c) {
  const int n = anim.FrameCount();
  const int32_t f1 = ResolveFrame(c.FirstFrame, n), f2 = ResolveFrame(c.LastFrame, n);
  // a and b are 0-based positions in order, whichever way round they were entered. The cell
  // numbers are put in order and clamped to 1..8 the same way.
  const int a = std::min(f1, f2) - 1, b = std::max(f1, f2) - 1;
  const int c1 = std::clamp(std::min(c.FirstCell, c.LastCell), 1, 8) - 1;
  const int c2 = std::clamp(std::max(c.FirstCell, c.LastCell), 1, 8) - 1;
  if (b <= a)
    return false;
  bool changed = false;
  for (int h = c1; h <= c2; ++h) {
    const TZylAnimationCellItem *s = UsedCell(FrameAt(anim, a), h);
    const TZylAnimationCellItem *t = UsedCell(FrameAt(anim, b), h);
    if (!s || !t)
      continue;
    // Frame a is rewritten from its own values: keep them apart first.
    TZylAnimationCellItem from(0), to(0);
    from.Assign(*s);
    to.Assign(*t);
    // Frames a to b-1 are written. k = 0 reproduces frame a, and frame b is left alone. Example: X
    // going from 0 at a to 10 at b = a + 4 gives 0, 2, 5, 8.
    for (int k = 0; k < b - a; ++k) {
      TZylAnimationPatternItem *frame = FrameAt(anim, a + k);
      while (frame->Cells.Count() < h + 1)
        frame->Cells.AddItem()->InUse = 0;
      TZylAnimationCellItem *cell = frame->Cells.Item(h);
      cell->InUse = 1;
      auto mix = [&](int32_t TZylAnimationCellItem::*field) {
        cell->*field = Interpolate(k, from.*field, to.*field, b - a);
      };
      if (c.Pattern)
        mix(&TZylAnimationCellItem::Pattern);
      if (c.Position) {
        mix(&TZylAnimationCellItem::X);
        mix(&TZylAnimationCellItem::Y);
        mix(&TZylAnimationCellItem::Zoom);
      }
      if (c.Tone) {
        mix(&TZylAnimationCellItem::Red);
        mix(&TZylAnimationCellItem::Green);
        mix(&TZylAnimationCellItem::Blue);
        mix(&TZylAnimationCellItem::Saturation);
        mix(&TZylAnimationCellItem::Transparency);
      }
      changed = true;
    }
  }
  if (changed)
    anim.MarkChanged();
  return changed;
}

void ApplyManyCell(TZylAnimationItem &anim, const TManyCell &m) {
  const int n = std::min<int>(anim.FrameCount(), static_cast<int>(m.Frames.size()));
  for (int f = 0; f < n; ++f) {
    // Only frames whose flag is nonzero are touched. Frames beyond the frame count or the flag
    // list are ignored.
    if (!m.Frames[static_cast<size_t>(f)])
      continue;
    TZylAnimationPatternItem *frame = anim.Frames.Item(f);
    for (int h = 0; h < 8 && h < frame->Cells.Count(); ++h) {
      TZylAnimationCellItem *cell = frame->Cells.Item(h);
      if (!cell->InUse || !m.Cells[static_cast<size_t>(h)])
        continue;
      if (m.UsePattern)
        cell->Pattern = m.Pattern - 1;
      if (m.UseZoom)
        cell->Zoom = m.Zoom;
      if (m.UseTransparency)
        cell->Transparency = m.Transparency;
      if (m.UseTone) {
        cell->Red = m.Red;
        cell->Green = m.Green;
        cell->Blue = m.Blue;
        cell->Saturation = m.Saturation;
      }
    }
  }
  anim.MarkChanged();
}

void ApplyFrameTool(TZylAnimationItem &anim, const TFrameTool &t) {
  const int n = anim.FrameCount();
  int first = ResolveFrame(t.FirstFrame, n) - 1, last = ResolveFrame(t.LastFrame, n) - 1;
  if (first > last)
    std::swap(first, last);
  if (t.Operation == TFrameTool::opClear) {
    for (int i = first; i <= last; ++i)
      anim.Frames.Item(i)->Cells.Clear();
  } else {
    const int dest = ResolveFrame(t.Destination, n) - 1;
    // Example: frames 2 to 4 onto frame 3 copy 4 to 5, then 3 to 4, then 2 to 3. In ascending
    // order, frame 2's cells would spread on. When first equals dest, nothing is copied.
    if (first > dest) {
      for (int i = 0; i <= last - first; ++i)
        anim.Frames.Item(dest + i)->Cells.Assign(anim.Frames.Item(first + i)->Cells);
    } else if (first < dest) {
      for (int i = last - first; i >= 0; --i)
        if (dest + i < n)
          anim.Frames.Item(dest + i)->Cells.Assign(anim.Frames.Item(first + i)->Cells);
    }
  }
  anim.MarkChanged();
}

bool ReadClipRecord(int format, TCatalogBaseItem &scratch) {
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(format, raw) || !ParseRecordBlock(raw, block) || block.Count < 1)
    return false;
  try {
    TMemoryStream m(std::move(block.Data));
    scratch.LoadFromStream(m);
  } catch (const std::exception &) {
    return false;
  }
  return true;
}

int SortTimings(TZylAnimationItem &anim, const TZylAnimationTimingItem *edited) {
  anim.Timings.Sort();
  anim.MarkChanged();
  // The edited timing is found by address after sorting. The result is -1 when edited is null or
  // not in the list.
  for (int i = 0; i < anim.Timings.Count(); ++i)
    if (anim.Timings.Item(i) == edited)
      return i;
  return -1;
}

int AddTiming(TZylAnimationItem &anim, const TZylAnimationTimingItem &timing) {
  if (anim.Timings.Count() >= TZylAnimationTiming::kMaxTimings)
    return -1;
  TZylAnimationTimingItem *added = anim.Timings.AddItem();
  added->Assign(timing);
  return SortTimings(anim, added);
}

} // namespace anim_edit
