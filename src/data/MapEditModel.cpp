/*
 * Carries out the map editor's operations on a map held by pointer, keeping backup copies of both
 * layers, a floating selection block and a byte mask beside it. A stroke or selection begins by
 * copying the map into the backup layers. Painting then writes into the current mode's layer
 * through PutChip, which in the lower layer works out border patterns from the kinds of the eight
 * neighbours. The shape and fill tools first mark cells in the mask and then paint them through
 * ApplyMask. Undo snapshots are taken at stroke end, on the first move of a lifted selection, and
 * before clearing or pasting. The window learns which cells to redraw, and that the map changed,
 * through the callbacks it plugs in.
 */
#include "data/MapEditModel.h"

#include <algorithm>
#include <cstdlib>

#include "core/Clipboard.h"
#include "data/ZD_MapTree.h"
#include "graphics/ChipId.h"

namespace {

// The eight neighbours in the order of their mask bits 1, 2, 4, ... 128.
constexpr int kNbDX[8] = {-1, 1, 1, -1, -1, 0, 1, 0};
constexpr int kNbDY[8] = {-1, -1, 1, 1, 0, -1, 0, 1};
// Names for the indices of the two tables above: the four diagonals first, then left, up, right
// and down, matching the offsets at each index.
enum { iUL, iUR, iDR, iDL, iL, iU, iR, iD };

// The bits of each neighbour that face the painted cell, same order.
constexpr uint8_t kFacing[8] = {4, 8, 1, 2, 70, 140, 25, 35};

// A remainder kept in 0..n-1 for positive n, where % alone gives negatives: Wrap(-1, 10) is -1 +
// 10 = 9, and Wrap(12, 10) is 2.
int32_t Wrap(int32_t v, int32_t n) {
  const int32_t r = v % n;
  return r < 0 ? r + n : r;
}

// A cell read without wrapping; outside the layer, the fill value.
uint16_t CellOrFill(const TZylMapLayer &layer, int32_t x, int32_t y) {
  // Lifting a selection that hangs off the map, and restoring from a backup, read through here, so
  // out-of-range cells yield FillValue instead of indexing past the vector.
  if (x < 0 || y < 0 || x >= layer.Width() || y >= layer.Height())
    return layer.FillValue;
  return layer.Cells()[static_cast<size_t>(x) +
                       static_cast<size_t>(y) * static_cast<size_t>(layer.Width())];
}

} // namespace

TZylMapEditModel::TZylMapEditModel() = default;

void TZylMapEditModel::SetMap(TZylMap *map, TZylMapTree *tree) {
  map_ = map;
  tree_ = tree;
  Selection = {};
  FreshlyLifted = false;
  shapeBounds_ = {};
  // The backup layers, undo store and mask all take the lower layer's size, because MaskIndex
  // multiplies by that width. A null map sizes them 0 x 0.
  const int32_t w = map ? map->Lower.Width() : 0, h = map ? map->Lower.Height() : 0;
  BackupLower.ResizeLayer(w, h);
  BackupUpper.ResizeLayer(w, h);
  UndoStore.Resize(w, h);
  UndoStore.Reset();
  mask_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  if (map)
    CopyMapToBackup();
  RebuildEventMap();
}

bool TZylMapEditModel::SetMode(int mode) {
  // Leaves the Selection alone when the mode is unchanged.
  if (mode == Mode)
    return false;
  Mode = mode;
  Selection = {};
  FreshlyLifted = false;
  return true;
}

void TZylMapEditModel::BrushChanged() {
  // Re-lifting rewrites the erase chip under the selection in the backup. This is done only before
  // the selection moved.
  if (FreshlyLifted)
    LiftSelection();
}

TZylMapLayer *TZylMapEditModel::EditLayer() {
  if (!map_)
    return nullptr;
  // Event and none modes have no layer, so PutChip, ApplyMask and PickUpBrush do nothing in them.
  if (Mode == emLower)
    return &map_->Lower;
  if (Mode == emUpper)
    return &map_->Upper;
  return nullptr;
}

TZylMapLayer *TZylMapEditModel::BackupLayer() {
  if (Mode == emLower)
    return &BackupLower;
  if (Mode == emUpper)
    return &BackupUpper;
  return nullptr;
}

TCellRect TZylMapEditModel::MapRect() const {
  if (!map_)
    return {};
  return {0, 0, map_->Lower.Width(), map_->Lower.Height()};
}

void TZylMapEditModel::RedrawCell(int32_t x, int32_t y) {
  if (OnRedrawCell)
    OnRedrawCell(x, y);
}

void TZylMapEditModel::RedrawRect(const TCellRect &r) {
  // Clipped to the map; an empty result is not passed on.
  const TCellRect c = IntersectRect(r, MapRect());
  if (OnRedrawRect && !c.IsEmpty())
    OnRedrawRect(c);
}

void TZylMapEditModel::Changed() {
  if (map_)
    map_->Modified = true;
  if (OnChange)
    OnChange();
}

void TZylMapEditModel::CopyMapToBackup() {
  // Precondition: map_ is set; every caller checks it. Each backup takes its own layer's size.
  BackupLower.ResizeLayer(map_->Lower.Width(), map_->Lower.Height());
  BackupUpper.ResizeLayer(map_->Upper.Width(), map_->Upper.Height());
  CopyLayerCells(BackupLower, map_->Lower);
  CopyLayerCells(BackupUpper, map_->Upper);
}

// ---- chips

int32_t TZylMapEditModel::BrushChipAt(int32_t x, int32_t y) const {
  const TZylCurrentChip &b = Brush();
  // A brush the palette has not filled yet paints its first chip.
  const int32_t w = std::clamp(b.Width, 1, TZylCurrentChip::kSide);
  const int32_t h = std::clamp(b.Height, 1, TZylCurrentChip::kSide);
  if (w == 1 && h == 1)
    return b.Chip(0, 0);
  // Tiling is measured from the Anchor, not from the cell where a stamp starts. With w = 3 and
  // Anchor.X = 5, cell x = 3 gives Wrap(-2, 3) = 1.
  return b.Chip(Wrap(x - Anchor.X, w), Wrap(y - Anchor.Y, h));
}

int32_t TZylMapEditModel::EraseChip() const {
  int32_t id = Brushes[emLower].Chip(0, 0);
  // Ids below 5000 carry a pattern in id % 50, which is dropped: 1237 becomes 1200.
  if (id < 5000)
    id -= id % 50;
  return id;
}

int32_t TZylMapEditModel::LowerKindAt(int32_t x, int32_t y) const {
  return ChipKind(map_->Lower.GetCell(x, y));
}

bool TZylMapEditModel::Linked(int32_t k, int32_t e) const {
  // Only autotiles carry a link; asking for other kinds gives nothing.
  return LinkedKind && IsAutotileKind(e) && LinkedKind(e) == k;
}

int32_t TZylMapEditModel::Resolve(int32_t x, int32_t y, uint8_t allowed, int32_t id) const {
  // u is the pattern the chip carries now; only the bits outside allowed are taken from it.
  const int32_t k = ChipKind(id);
  const uint8_t u = id < 5000 ? PatternMask(id % 50) : 0;
  int32_t e[8];
  unsigned m = 0;
  const TZylMapLayer &lower = map_->Lower;
  const int32_t w = lower.Width();
  // Away from the edges nothing wraps: read the cells straight.
  const bool interior = x > 0 && y > 0 && x < w - 1 && y < lower.Height() - 1;
  const uint16_t *at = interior ? lower.Cells().data() + static_cast<size_t>(x) +
                                      static_cast<size_t>(y) * static_cast<size_t>(w)
                                : nullptr;
  for (int i = 0; i < 8; ++i) {
    e[i] =
        interior ? ChipKind(at[kNbDX[i] + kNbDY[i] * w]) : LowerKindAt(x + kNbDX[i], y + kNbDY[i]);
    // Bit i is set when neighbour i borders differently. A neighbour outside the layer counts as
    // different only while Ctrl is held.
    const bool different = e[i] == -1 ? CtrlDown : !Joins(k, e[i]);
    if (different)
      m |= 1u << i;
  }
  // Bits in allowed come from the neighbours, the rest from the present pattern. PaintCell uses
  // this to let a neighbour change only the bits facing the painted cell.
  m = ((m & allowed) | (u & ~unsigned(allowed))) & 0xFF;
  // The result starts from the kind's base chip, whatever pattern the incoming id had.
  id = KindBaseChip(k);
  if (id < 5000)
    id += MaskPattern(static_cast<uint8_t>(m));
  // Kinds 0 to 2 add a corner value in 0..15 on top, in steps of 50. A corner counts when its
  // diagonal and both adjoining sides meet the test below. Example: c true at UL, U and L only
  // gives bits 1, so id grows by 50.
  if (k <= 2) {
    bool c[8];
    for (int i = 0; i < 8; ++i) {
      if (k == 2)
        c[i] = e[i] < 2; // shallow sea, or outside the map
      else if (i >= iL)
        c[i] = e[i] == 2;
      else
        c[i] = (m & (1u << i)) == 0;
    }
    int bits = 0;
    if (c[iUL] && c[iU] && c[iL])
      bits |= 1;
    if (c[iUR] && c[iU] && c[iR])
      bits |= 2;
    if (c[iDL] && c[iD] && c[iL])
      bits |= 4;
    if (c[iDR] && c[iD] && c[iR])
      bits |= 8;
    id += 50 * bits;
  }
  return id;
}

void TZylMapEditModel::PutChip(int32_t x, int32_t y, bool redraw, bool resolve, uint8_t allowed,
                               int32_t id) {
  TZylMapLayer *layer = EditLayer();
  if (!layer || id < 0)
    return;
  const int32_t w = layer->Width(), h = layer->Height();
  // On a wrapping layer, coordinates fold round first; anything still outside is dropped.
  if (layer->WrapX && w > 0)
    x = Wrap(x, w);
  if (layer->WrapY && h > 0)
    y = Wrap(y, h);
  if (x < 0 || y < 0 || x >= w || y >= h)
    return;
  if (Mode == emLower) {
    // Pattern 49 in a brush asks for the pattern to be worked out.
    if (id < 5000 && id % 50 == 49)
      id -= 49;
    if (!ShiftDown && resolve)
      id = Resolve(x, y, allowed, id);
  }
  // An unchanged cell is neither written nor redrawn, so PaintCell's pass over the neighbours
  // redraws only those whose border really changed.
  if (id == layer->GetCell(x, y))
    return;
  layer->SetCell(x, y, static_cast<uint16_t>(id));
  if (redraw)
    RedrawCell(x, y);
}

void TZylMapEditModel::PaintCell(int32_t x, int32_t y) {
  if (!map_)
    return;
  // The brush chip always gets a full resolve (allowed 255).
  PutChip(x, y, true, true, 255, BrushChipAt(x, y));
  if (Mode != emLower)
    return;
  for (int i = 0; i < 8; ++i) {
    const int32_t nx = x + kNbDX[i], ny = y + kNbDY[i];
    // A negative value from GetCell is skipped, so a neighbour off the map is never rewritten.
    const int32_t id = map_->Lower.GetCell(nx, ny);
    if (id >= 0)
      PutChip(nx, ny, true, true, kFacing[i], id);
  }
}

void TZylMapEditModel::StampBrush(int32_t x, int32_t y) {
  if (!map_)
    return;
  const TZylCurrentChip &b = Brush();
  // A width or height of 0 here stamps nothing. BrushChipAt clamps to at least 1 instead.
  const int32_t w = std::clamp(b.Width, 0, TZylCurrentChip::kSide);
  const int32_t h = std::clamp(b.Height, 0, TZylCurrentChip::kSide);
  const TCellRect in = MapRect();
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i)
      if (in.Contains(x + i, y + j))
        PaintCell(x + i, y + j);
}

void TZylMapEditModel::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // An integer line stamping every step along the longer axis, n + 1 cells in all. For (0,0) to
  // (4,2): n = 4, d = 2 and err starts at 2. The stamps fall on (0,0), (1,0), (2,1), (3,1) and
  // (4,2), because y steps whenever err drops below 0.
  const int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int32_t sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  const bool alongX = dx >= dy;
  const int32_t n = alongX ? dx : dy, d = alongX ? dy : dx;
  int32_t err = n / 2, x = x0, y = y0;
  for (int32_t step = 0; step <= n; ++step) {
    StampBrush(x, y);
    if (alongX)
      x += sx;
    else
      y += sy;
    err -= d;
    if (err < 0) {
      err += n;
      if (alongX)
        y += sy;
      else
        x += sx;
    }
  }
}

// ---- strokes

void TZylMapEditModel::BeginStroke(int32_t anchorX, int32_t anchorY) {
  if (!map_)
    return;
  // The backup taken before the first change is what CancelStroke restores, what EndStroke hands
  // the undo store, and what FillRegion reads.
  CopyMapToBackup();
  Anchor = {anchorX, anchorY};
}

void TZylMapEditModel::EndStroke() {
  if (!map_)
    return;
  // The undo store receives the map together with the backups of its state before the stroke.
  UndoStore.SnapshotFrom(*map_, BackupLower, BackupUpper);
  Changed();
}

void TZylMapEditModel::CancelStroke() {
  if (!map_)
    return;
  CopyLayerCells(map_->Lower, BackupLower);
  CopyLayerCells(map_->Upper, BackupUpper);
  RedrawRect(MapRect());
  // The cells may now differ from what was last saved.
  Changed();
}

// ---- masks

void TZylMapEditModel::ClearMask() {
  std::fill(mask_.begin(), mask_.end(), 0);
}

uint8_t TZylMapEditModel::MaskAt(int32_t x, int32_t y) const {
  if (!map_ || !MapRect().Contains(x, y))
    return 0;
  return mask_[MaskIndex(x, y)];
}

void TZylMapEditModel::MarkRect(const TCellRect &r) {
  const TCellRect c = IntersectRect(r, MapRect());
  for (int32_t y = c.Top; y < c.Bottom; ++y)
    for (int32_t x = c.Left; x < c.Right; ++x)
      mask_[MaskIndex(x, y)] = 1;
}

void TZylMapEditModel::MarkEllipse(const TCellRect &r) {
  // The sizes are int64_t, so w*w*h*h cannot overflow for large rectangles.
  const int64_t w = r.Width(), h = r.Height();
  if (w <= 2 || h <= 2) {
    MarkRect(r);
    return;
  }
  // Cells whose centre lies inside the ellipse that touches the rectangle's
  // sides, in units of half a cell.
  const TCellRect in = MapRect();
  for (int64_t j = 0; j < h; ++j)
    for (int64_t i = 0; i < w; ++i) {
      // Offsets from the centre in half cells. For a 4 x 4 rectangle px and py take the values -3,
      // -1, 1 and 3, and the test reduces to px² + py² <= 16. The four corners, at 18, fall out,
      // leaving 12 cells.
      const int64_t px = 2 * i + 1 - w, py = 2 * j + 1 - h;
      const int32_t x = r.Left + static_cast<int32_t>(i), y = r.Top + static_cast<int32_t>(j);
      if (px * px * h * h + py * py * w * w <= w * w * h * h && in.Contains(x, y))
        mask_[MaskIndex(x, y)] = 1;
    }
}

void TZylMapEditModel::ApplyMask(const TCellRect &area, bool restore) {
  TZylMapLayer *layer = EditLayer();
  if (!layer)
    return;
  const TCellRect a = IntersectRect(area, MapRect());
  if (a.IsEmpty())
    return;
  const int32_t w = layer->Width(), h = layer->Height();
  // Inside (2) when all eight neighbours are marked, reading round the
  // map's edges; else edge (1).
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    // Row pointers into the mask for the rows above and below, wrapped vertically. Turning a 1
    // into a 2 keeps it non-zero, so the classification does not depend on the order in which
    // cells are visited.
    const uint8_t *up = &mask_[MaskIndex(0, Wrap(y - 1, h))];
    const uint8_t *row = &mask_[MaskIndex(0, y)];
    const uint8_t *down = &mask_[MaskIndex(0, Wrap(y + 1, h))];
    for (int32_t x = a.Left; x < a.Right; ++x) {
      uint8_t &v = mask_[MaskIndex(x, y)];
      if (!v)
        continue;
      // Horizontal neighbours wrap round the map's sides, as the rows do.
      const int32_t l = x > 0 ? x - 1 : w - 1, r = x < w - 1 ? x + 1 : 0;
      const bool inside =
          up[l] && up[x] && up[r] && row[l] && row[r] && down[l] && down[x] && down[r];
      v = inside ? 2 : 1;
    }
  }
  const TZylMapLayer *backup = BackupLayer();
  for (int32_t y = a.Top; y < a.Bottom; ++y)
    for (int32_t x = a.Left; x < a.Right; ++x) {
      if (mask_[MaskIndex(x, y)]) {
        // In the upper layer, marked cells are written only in the last pass.
        if (Mode != emLower)
          continue;
        // Give the cell its new kind first, so that its neighbours already
        // resolve against it.
        const int32_t d = ChipKind(BrushChipAt(x, y));
        if (d != LowerKindAt(x, y))
          layer->SetCell(x, y,
                         static_cast<uint16_t>(KindBaseChip(d) + (d < kFirstPlainKind ? 48 : 0)));
      } else if (restore) {
        // Cells dropped from a shrinking shape return to their pre-stroke chip.
        layer->SetCell(x, y, CellOrFill(*backup, x, y));
      }
    }
  for (int32_t y = a.Top; y < a.Bottom; ++y)
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const uint8_t v = mask_[MaskIndex(x, y)];
      // Edge cells also update their neighbours' borders and redraw. Inside cells need only their
      // own pattern, because all their neighbours are painted too; they are redrawn by the
      // RedrawRect below.
      if (v == 1)
        PaintCell(x, y);
      else if (v == 2)
        PutChip(x, y, false, true, 255, BrushChipAt(x, y));
    }
  RedrawRect(a);
}

void TZylMapEditModel::BeginShape(int32_t x, int32_t y, bool ellipse) {
  shapeStart_ = {x, y};
  shapeEllipse_ = ellipse;
  shapeBounds_ = {};
  ClearMask();
  ShapeTo(x, y);
}

void TZylMapEditModel::ShapeTo(int32_t x, int32_t y) {
  if (!map_)
    return;
  const TCellRect shape = RectBetween(shapeStart_.X, shapeStart_.Y, x, y);
  // The union with the previous shape is cleared and repainted, so cells the old shape covered are
  // restored. It is grown by one cell because PaintCell changed the borders of cells one step
  // outside the shape.
  const TCellRect area = IntersectRect(UnionRect(shapeBounds_, shape).Grown(1), MapRect());
  for (int32_t yy = area.Top; yy < area.Bottom; ++yy)
    std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(MaskIndex(area.Left, yy)), area.Width(),
                uint8_t{0});
  if (shapeEllipse_)
    MarkEllipse(shape);
  else
    MarkRect(shape);
  ApplyMask(area, true);
  shapeBounds_ = shape;
}

void TZylMapEditModel::FillRegion(int32_t x, int32_t y) {
  if (!map_ || (Mode != emLower && Mode != emUpper) || !MapRect().Contains(x, y))
    return;
  const bool lower = Mode == emLower;
  // The region is read from the backup, so it matches the layer as it was when the stroke began,
  // not cells already painted.
  const TZylMapLayer &src = lower ? BackupLower : BackupUpper;
  const int32_t w = src.Width(), h = src.Height();
  const std::vector<uint16_t> &cells = src.Cells();
  const size_t n = cells.size();
  // The lower layer compares kinds, whatever the border pattern; the upper layer compares exact
  // chips.
  auto key = [&](size_t i) -> int32_t { return lower ? ChipKind(cells[i]) : cells[i]; };
  const int32_t ref = key(MaskIndex(x, y));
  std::vector<uint8_t> candidate(n);
  for (size_t i = 0; i < n; ++i)
    candidate[i] = key(i) == ref;
  ClearMask();
  // Scanline flood through sides only, never round the edges.
  auto open = [&](int32_t cx, int32_t cy) {
    const size_t i = MaskIndex(cx, cy);
    return candidate[i] && !mask_[i];
  };
  // Each popped seed spreads left and right into a run. The run is marked, and one seed is pushed
  // for every open stretch on the rows above and below. Marked cells count as closed, so no cell
  // is filled twice.
  std::vector<TCellPoint> todo{{x, y}};
  while (!todo.empty()) {
    const TCellPoint p = todo.back();
    todo.pop_back();
    if (!open(p.X, p.Y))
      continue;
    int32_t l = p.X, r = p.X;
    while (l > 0 && open(l - 1, p.Y))
      --l;
    while (r < w - 1 && open(r + 1, p.Y))
      ++r;
    std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(MaskIndex(l, p.Y)), r - l + 1,
                uint8_t{1});
    for (const int32_t ny : {p.Y - 1, p.Y + 1}) {
      if (ny < 0 || ny >= h)
        continue;
      bool inRun = false;
      for (int32_t cx = l; cx <= r; ++cx) {
        const bool o = open(cx, ny);
        if (o && !inRun)
          todo.push_back({cx, ny});
        inRun = o;
      }
    }
  }
  // Without restore, unmarked cells keep what the stroke already painted.
  ApplyMask(MapRect(), false);
}

// ---- selection

void TZylMapEditModel::SelectAll() {
  if (!map_)
    return;
  // A fresh backup is taken first, because LiftSelection writes the erase chips into it.
  CopyMapToBackup();
  Selection = MapRect();
  LiftSelection();
}

void TZylMapEditModel::LiftSelection() {
  FreshlyLifted = false;
  if (!map_ || Selection.IsEmpty())
    return;
  const TCellRect s = Selection;
  // The floating layers never wrap, so the block keeps its exact shape when written elsewhere.
  FloatLower.WrapX = FloatLower.WrapY = FloatUpper.WrapX = FloatUpper.WrapY = false;
  FloatLower.ResizeLayer(s.Width(), s.Height());
  FloatUpper.ResizeLayer(s.Width(), s.Height());
  const uint16_t erase = static_cast<uint16_t>(EraseChip());
  for (int32_t y = s.Top; y < s.Bottom; ++y)
    for (int32_t x = s.Left; x < s.Right; ++x) {
      FloatLower.SetCell(x - s.Left, y - s.Top, CellOrFill(map_->Lower, x, y));
      FloatUpper.SetCell(x - s.Left, y - s.Top, CellOrFill(map_->Upper, x, y));
      // Only the backup gets the erase chip and the empty upper fill. The map keeps the lifted
      // cells until the selection moves or is cleared.
      BackupLower.SetCell(x, y, erase);
      BackupUpper.SetCell(x, y, map_->Upper.FillValue);
    }
  FreshlyLifted = true;
}

void TZylMapEditModel::BeginSelectionDrag() {
  if (!map_ || !FreshlyLifted)
    return;
  // One snapshot per lift: clearing FreshlyLifted keeps later moves from adding more.
  UndoStore.Snapshot(*map_);
  FreshlyLifted = false;
  Changed();
}

void TZylMapEditModel::WriteFloat(const TCellRect &at) {
  for (int32_t j = 0; j < FloatLower.Height(); ++j)
    for (int32_t i = 0; i < FloatLower.Width(); ++i) {
      map_->Lower.SetCell(at.Left + i, at.Top + j, static_cast<uint16_t>(FloatLower.GetCell(i, j)));
      map_->Upper.SetCell(at.Left + i, at.Top + j, static_cast<uint16_t>(FloatUpper.GetCell(i, j)));
    }
}

void TZylMapEditModel::MoveSelection(int32_t dx, int32_t dy) {
  if (!map_ || Selection.IsEmpty() || (dx == 0 && dy == 0))
    return;
  // A view that skipped the press still gets its undo point.
  BeginSelectionDrag();
  const TCellRect from = Selection, to = Selection.Offset(dx, dy);
  const TCellRect bare = IntersectRect(from, MapRect());
  for (int32_t y = bare.Top; y < bare.Bottom; ++y)
    for (int32_t x = bare.Left; x < bare.Right; ++x)
      if (!to.Contains(x, y)) {
        map_->Lower.SetCell(x, y, CellOrFill(BackupLower, x, y));
        map_->Upper.SetCell(x, y, CellOrFill(BackupUpper, x, y));
      }
  WriteFloat(to);
  Selection = to;
  RedrawRect(from);
  RedrawRect(to);
  // Every move changes cells, also one after a save.
  Changed();
}

void TZylMapEditModel::ClearSelection() {
  if (!map_ || Selection.IsEmpty())
    return;
  // Unlike a move, every clear takes its own snapshot.
  UndoStore.Snapshot(*map_);
  const TCellRect s = IntersectRect(Selection, MapRect());
  for (int32_t y = s.Top; y < s.Bottom; ++y)
    for (int32_t x = s.Left; x < s.Right; ++x) {
      map_->Lower.SetCell(x, y, CellOrFill(BackupLower, x, y));
      map_->Upper.SetCell(x, y, CellOrFill(BackupUpper, x, y));
    }
  RedrawRect(s);
  Selection = {};
  FreshlyLifted = false;
  Changed();
}

void TZylMapEditModel::CopySelection() const {
  if (Selection.IsEmpty())
    return;
  // The floating layers are copied, not the map, so a pasted or lifted block copies as it was
  // taken.
  ZylClipboard().SetData(cfMapChips, EncodeMapChipBlock(FloatLower, FloatUpper));
}

void TZylMapEditModel::CutSelection() {
  // The order matters: ClearSelection empties the Selection, after which CopySelection would do
  // nothing.
  CopySelection();
  ClearSelection();
}

bool TZylMapEditModel::CanPaste() {
  // This checks only that the format is present; PasteBlock may still fail to decode the data.
  return ZylClipboard().HasFormat(cfMapChips);
}

TCellPoint TZylMapEditModel::PasteOrigin(int32_t cellSize, int32_t visibleWidth,
                                         int32_t visibleHeight, int32_t scrollX, int32_t scrollY,
                                         int32_t w, int32_t h) {
  // Guarded against a zero cell size. With s = 16, visibleWidth 320, scrollX 160 and w = 5, X is
  // (160 + 160) / 16 - 2 = 18.
  const int32_t s = std::max(cellSize, 1);
  return {(visibleWidth / 2 + scrollX) / s - w / 2, (visibleHeight / 2 + scrollY) / s - h / 2};
}

bool TZylMapEditModel::PasteBlock(int32_t left, int32_t top) {
  if (!map_)
    return false;
  std::vector<uint8_t> bytes;
  if (!ZylClipboard().GetData(cfMapChips, bytes))
    return false;
  TZylMapLayer lower(kLowerFill), upper(kUpperFill);
  // The block is decoded into temporaries first, so a bad block leaves the floating layers and the
  // map untouched.
  if (!DecodeMapChipBlock(bytes, lower, upper))
    return false;
  FloatLower.AssignLayer(lower);
  FloatUpper.AssignLayer(upper);
  // The backup is refreshed before the block is written, so moving or clearing the pasted
  // selection brings back the cells it covered.
  CopyMapToBackup();
  UndoStore.Snapshot(*map_);
  Selection = {left, top, left + lower.Width(), top + lower.Height()};
  // A pasted block is not a fresh lift, so BrushChanged will not re-lift it.
  FreshlyLifted = false;
  WriteFloat(Selection);
  RedrawRect(Selection);
  Changed();
  return true;
}

bool TZylMapEditModel::PasteCentred(int32_t cellSize, int32_t visibleWidth, int32_t visibleHeight,
                                    int32_t scrollX, int32_t scrollY) {
  std::vector<uint8_t> bytes;
  if (!ZylClipboard().GetData(cfMapChips, bytes) || bytes.size() < 4)
    return false;
  // The first two little-endian 16-bit values are read as the block's width and height, for
  // centring only. PasteBlock fetches and decodes the whole block again.
  const TCellPoint at = PasteOrigin(cellSize, visibleWidth, visibleHeight, scrollX, scrollY,
                                    GetLE16(bytes.data()), GetLE16(bytes.data() + 2));
  return PasteBlock(at.X, at.Y);
}

bool TZylMapEditModel::Undo() {
  if (!map_ || !UndoStore.Undo(*map_))
    return false;
  // The floating block no longer matches the restored map, so the selection is dropped.
  Selection = {};
  FreshlyLifted = false;
  RedrawRect(MapRect());
  Changed();
  return true;
}

// ---- event mode

void TZylMapEditModel::RebuildEventMap() {
  if (map_)
    EventMap.Build(tree_, *map_);
}

bool TZylMapEditModel::MoveMark(TCellPoint from, TCellPoint to) {
  // The target cell must be empty on a built event map.
  if (!map_ || !EventMap.Built() || EventMap.EventAt(to.X, to.Y) != 0)
    return false;
  const int32_t v = EventMap.EventAt(from.X, from.Y);
  // Start marks occupy a range of values, and the offset from kPartyStart gives the index passed
  // to StartPositions.
  if (v >= TZylEventMap::kPartyStart && v <= TZylEventMap::kLastStart) {
    if (!tree_)
      return false;
    const int vehicle = v - TZylEventMap::kPartyStart;
    tree_->StartPositions.SetStartX(vehicle, to.X);
    tree_->StartPositions.SetStartY(vehicle, to.Y);
  } else if (v > 0) {
    // Other positive values are looked up in the map's event list.
    TZylEventItem *ev = map_->Events.FindItem(v);
    if (!ev)
      return false;
    ev->X = to.X;
    ev->Y = to.Y;
  } else {
    return false;
  }
  // Rebuilt after the move, so the next EventAt sees the mark in its new cell.
  RebuildEventMap();
  RedrawRect(MapRect());
  Changed();
  return true;
}

// ---- pick-up

bool TZylMapEditModel::PickUpBrush(const TCellRect &r) {
  const TZylMapLayer *layer = EditLayer();
  if (!layer)
    return false;
  TCellRect c = IntersectRect(r, MapRect());
  if (c.IsEmpty())
    return false;
  // Cut from the top-left corner: a rectangle 10 wide keeps its first kSide columns.
  c.Right = std::min(c.Right, c.Left + TZylCurrentChip::kSide);
  c.Bottom = std::min(c.Bottom, c.Top + TZylCurrentChip::kSide);
  TZylCurrentChip &b = Brush();
  b.Reset();
  b.Width = c.Width();
  b.Height = c.Height();
  for (int32_t y = c.Top; y < c.Bottom; ++y)
    for (int32_t x = c.Left; x < c.Right; ++x) {
      int32_t id = layer->GetCell(x, y);
      // Ids below 5000 become their kind's base + 49, which PutChip turns back into a resolved
      // pattern when the brush paints.
      if (Mode == emLower && !ShiftDown && id < 5000)
        id = KindBaseChip(ChipKind(id)) + 49;
      b.Chip(x - c.Left, y - c.Top) = static_cast<uint16_t>(id);
    }
  return true;
}
