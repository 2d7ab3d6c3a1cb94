/*
 * Keeps an off-screen board in step with a scrolled view of a map by drawing whole cells into it
 * on demand. ScrollTo reuses the pixels that stay visible by swapping the front and back boards
 * and copying across, then draws only the exposed bands; Advance redraws only the sea and animated
 * cells whose frame changed. Every path reaches DrawCell through DrawPixels or PlaceCell, which
 * place a cell at column times cellSize_ minus scrollX_, rows likewise. Size and option changes
 * only set needFull_, which turns the next SetView or ScrollTo into RedrawAll.
 */
#include "graphics/MapRender.h"

#include <algorithm>
#include <cstdlib>

#include "data/ZD_Map.h"
#include "project/RuntimeData.h"

namespace {

// Rounds toward minus infinity for positive b, so pixels left of or above the map give negative
// cells: FloorDiv(-1, 16) = -1 and FloorDiv(-17, 16) = -2, where plain division would give 0 and
// -1.
int32_t FloorDiv(int32_t a, int32_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Identifiers that DrawChip paints completely over an opaque lower layer.
bool DrawsLowerChip(const TZylChipSetGraphic &g, int32_t id) {
  return g.ChipSet() &&
         (IsSeaChip(id) || IsAnimatedChip(id) || IsAutotileChip(id) || IsPlainChip(id));
}

constexpr uint16_t kWhite = 0xFFFF;

} // namespace

TZylMapRender::TZylMapRender()
    : front_(std::make_unique<TOrvaneBoard>()), back_(std::make_unique<TOrvaneBoard>()) {
  chipBoard_.SetSize(16, 16);
  panorama_.AutoSize = true;
}

TZylMapRender::~TZylMapRender() = default;

void TZylMapRender::SetMap(const TZylMap *map, TZylChipSetGraphic *graphic,
                           const TZylEventMap *eventMap) {
  map_ = map;
  graphic_ = graphic;
  eventMap_ = eventMap;
}

int32_t TZylMapRender::MapWidth() const {
  return map_ ? map_->Lower.Width() : 0;
}
int32_t TZylMapRender::MapHeight() const {
  return map_ ? map_->Lower.Height() : 0;
}

void TZylMapRender::LoadMapGraphics() {
  if (map_)
    CharGraphic().Refresh(*map_);
  // The old panorama goes before any early return, so a map without one never shows the previous
  // map's image.
  panorama_.FreeImage();
  panoramaOk_ = false;
  if (!map_ || !map_->PanoramaUsed || map_->PanoramaName.empty())
    return;
  const std::string path = ResolveMaterialPath(map_->PanoramaName, "Panorama", ImageExtensions());
  if (path.empty() || path == map_->PanoramaName)
    return;
  panorama_.LoadFromFile(path, false);
  // Usable only at exactly 16 pixels a cell and without looping: a 20 x 15 map needs a 320 x 240
  // image.
  panoramaOk_ = panorama_.Width() == MapWidth() * 16 && panorama_.Height() == MapHeight() * 16 &&
                panorama_.Width() > 0 && !map_->PanoramaLoopH && !map_->PanoramaLoopV;
}

void TZylMapRender::SetCellSize(int32_t size) {
  if (size != 16 && size != 8 && size != 4)
    size = 32;
  if (size == cellSize_)
    return;
  cellSize_ = size;
  needFull_ = true;
}

void TZylMapRender::SetOptions(const TMapRenderOptions &options) {
  if (options == options_)
    return;
  options_ = options;
  needFull_ = true;
}

void TZylMapRender::SetView(int32_t scrollX, int32_t scrollY, int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width != front_->Width() || height != front_->Height() || needFull_) {
    if (width != front_->Width() || height != front_->Height()) {
      front_->SetSize(width, height);
      back_->SetSize(width, height);
    }
    scrollX_ = scrollX;
    scrollY_ = scrollY;
    RedrawAll();
    return;
  }
  ScrollTo(scrollX, scrollY);
}

void TZylMapRender::ScrollTo(int32_t scrollX, int32_t scrollY) {
  const int32_t dx = scrollX - scrollX_, dy = scrollY - scrollY_;
  if (dx == 0 && dy == 0)
    return;
  scrollX_ = scrollX;
  scrollY_ = scrollY;
  const int32_t w = front_->Width(), h = front_->Height();
  if (std::abs(dx) >= w || std::abs(dy) >= h || needFull_) {
    RedrawAll();
    return;
  }
  // What stays visible moves over from the old board.
  std::swap(front_, back_);
  // After the swap back_ holds the old picture; copying it shifted by (-dx, -dy) puts each map
  // pixel where it now belongs, e.g. with dx = 10 old column 10 lands in column 0.
  front_->CopyFrom(-dx, -dy, back_->BoundsRect(), *back_);
  // The strips that came into view: a column band and a row band.
  if (dx > 0)
    DrawPixels(*front_, {w - dx, 0, w, h});
  else if (dx < 0)
    DrawPixels(*front_, {0, 0, -dx, h});
  // The row band leaves out the pixel columns the column band already covered: with dx = 10 and w
  // = 100 it spans columns 0 to 89.
  const int32_t l = dx > 0 ? 0 : -dx, r = dx > 0 ? w - dx : w;
  if (dy > 0)
    DrawPixels(*front_, {l, h - dy, r, h});
  else if (dy < 0)
    DrawPixels(*front_, {l, 0, r, -dy});
}

void TZylMapRender::RedrawAll() {
  needFull_ = false;
  front_->Clear();
  DrawPixels(*front_, front_->BoundsRect());
}

TRect TZylMapRender::CellsToBoard(const TCellRect &cells) const {
  const int32_t s = cellSize_;
  // Cell edges times the cell size minus the scroll: cells 2 to 4 at size 16 with scrollX_ = 20
  // give pixels 12 to 44 before clipping.
  TRect r{cells.Left * s - scrollX_, cells.Top * s - scrollY_, cells.Right * s - scrollX_,
          cells.Bottom * s - scrollY_};
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, front_->Width());
  r.Bottom = std::min(r.Bottom, front_->Height());
  if (r.IsEmpty())
    return {};
  return r;
}

TRect TZylMapRender::RedrawCells(const TCellRect &cells) {
  const TRect r = CellsToBoard(cells);
  if (!r.IsEmpty())
    DrawPixels(*front_, r);
  return r;
}

void TZylMapRender::DrawPixels(TOrvaneBoard &board, const TRect &pixels) {
  if (pixels.IsEmpty() || !map_)
    return;
  const int32_t s = cellSize_;
  // Beyond the map's edge the board is black.
  if (pixels.Left < -scrollX_ || pixels.Top < -scrollY_ ||
      pixels.Right > MapWidth() * s - scrollX_ || pixels.Bottom > MapHeight() * s - scrollY_)
    board.FillRect(pixels, 0);
  // Every cell touching the pixel range, kept inside the map: pixels 0 to 15 with scrollX_ = 8 at
  // size 16 give columns 0 to 1 (c1 = 2).
  const int32_t c0 = std::max(FloorDiv(pixels.Left + scrollX_, s), 0);
  const int32_t r0 = std::max(FloorDiv(pixels.Top + scrollY_, s), 0);
  const int32_t c1 = std::min(FloorDiv(pixels.Right - 1 + scrollX_, s) + 1, MapWidth());
  const int32_t r1 = std::min(FloorDiv(pixels.Bottom - 1 + scrollY_, s) + 1, MapHeight());
  for (int32_t row = r0; row < r1; ++row)
    for (int32_t col = c0; col < c1; ++col)
      PlaceCell(board, col, row);
}

void TZylMapRender::PlaceCell(TOrvaneBoard &board, int32_t col, int32_t row) {
  DrawCell(board, col, row, col * cellSize_ - scrollX_, row * cellSize_ - scrollY_);
}

TRect TZylMapRender::Advance(int32_t ticks) {
  const int32_t before = frame_;
  frame_ += ticks;
  if (!map_ || !graphic_ || !graphic_->ChipSet() || ticks == 0)
    return {};
  const TZylChipSetItem &cs = *graphic_->ChipSet();
  const bool sea = TZylChipSetGraphic::SeaFrameColumn(before, cs.SeaOrder, cs.SeaSpeed) !=
                   TZylChipSetGraphic::SeaFrameColumn(frame_, cs.SeaOrder, cs.SeaSpeed);
  // Animated chips change every 6 ticks through 4 steps: going from 5 to 6 switches step 0 to 1,
  // going from 6 to 11 stays at step 1.
  const bool anim = (before / 6) % 4 != (frame_ / 6) % 4;
  if (!sea && !anim)
    return {};
  const int32_t s = cellSize_, w = MapWidth();
  const int32_t c0 = std::max(FloorDiv(scrollX_, s), 0);
  const int32_t r0 = std::max(FloorDiv(scrollY_, s), 0);
  const int32_t c1 = std::min(FloorDiv(scrollX_ + front_->Width() - 1, s) + 1, w);
  const int32_t r1 = std::min(FloorDiv(scrollY_ + front_->Height() - 1, s) + 1, MapHeight());
  const uint16_t *cells = map_->Lower.Cells().data();
  TCellRect dirty{c1, r1, c0, r0};
  for (int32_t row = r0; row < r1; ++row) {
    const uint16_t *line = cells + static_cast<size_t>(row) * static_cast<size_t>(w);
    for (int32_t col = c0; col < c1; ++col) {
      const uint16_t id = line[col];
      // Only the lower layer's identifier decides: below 3000 on a sea change, 3000 to 3999 on an
      // animation step.
      if ((sea && id < 3000) || (anim && id >= 3000 && id < 4000)) {
        PlaceCell(*front_, col, row);
        dirty.Left = std::min(dirty.Left, col);
        dirty.Right = std::max(dirty.Right, col + 1);
        dirty.Top = std::min(dirty.Top, row);
        dirty.Bottom = std::max(dirty.Bottom, row + 1);
      }
    }
  }
  return dirty.IsEmpty() ? TRect{} : CellsToBoard(dirty);
}

void TZylMapRender::DrawCell(TOrvaneBoard &board, int32_t col, int32_t row, int32_t px,
                             int32_t py) {
  ++cellsDrawn_;
  const int32_t s = cellSize_;
  const size_t i =
      static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(MapWidth());
  const int32_t lower = map_->Lower.Cells()[i];
  const int32_t upper = map_->Upper.Cells()[i];
  TZylChipSetGraphic *g = graphic_;
  // The background is the panorama's 16 x 16 block for this cell scaled to the cell size, or black
  // unless the lower chip covers the cell itself.
  if (panoramaOk_) {
    board.StretchDrawSheet(Bounds(px, py, s, s), panorama_, Bounds(col * 16, row * 16, 16, 16));
  } else if (!g || !DrawsLowerChip(*g, lower)) {
    board.FillRect(Bounds(px, py, s, s), 0);
  }
  if (g) {
    // Over a panorama the lower chip is drawn transparent so the panorama shows through; the upper
    // chip is always transparent, with the dim sheet at opacity 160, which is reset to 255
    // afterwards.
    g->SetTransparent(panoramaOk_);
    g->DimSheet().Opacity = 255;
    g->DrawChip(board, px, py, lower, options_.DimLower, s, frame_);
    g->SetTransparent(true);
    g->DimSheet().Opacity = 160;
    g->DrawChip(board, px, py, upper, options_.DimUpper, s, frame_);
    g->DimSheet().Opacity = 255;
  }
  if (options_.Grid) {
    board.FillRect(Bounds(px, py + s - 1, s, 1), 0);
    board.FillRect(Bounds(px + s - 1, py, 1, s), 0);
  }
  if (eventMap_ && eventMap_->Built() && eventMap_->Width() == MapWidth() &&
      eventMap_->Height() == MapHeight()) {
    const int32_t v = eventMap_->Cells()[i];
    if (v > 0)
      DrawMark(board, v, px, py);
  }
}

void TZylMapRender::DrawMark(TOrvaneBoard &board, int32_t value, int32_t px, int32_t py) {
  const int32_t s = cellSize_;
  const bool half = !options_.EventMode;
  int icon = TStartPosMark::kEventIcon;
  // Start positions always draw as their own icon, counted from kPartyStart; other events become
  // pictures only in event mode at cell size 16 or more, else the general event icon.
  if (value >= TZylEventMap::kPartyStart && value <= TZylEventMap::kLastStart) {
    icon = value - TZylEventMap::kPartyStart;
  } else if (options_.EventMode && s >= 16) {
    DrawEventPicture(board, value, px, py);
    return;
  }
  marks_.Draw(board.ScanLine(0), board.Width(), board.Height(), board.Stride() / 2, px, py, icon, s,
              half);
}

void TZylMapRender::DrawEventPicture(TOrvaneBoard &board, int32_t eventId, int32_t px, int32_t py) {
  // Only sizes 16 and 32 reach here, so the small layout serves size 16: a 13 x 13 white frame at
  // offset 1 against 23 x 23 at offset 4.
  const bool big = cellSize_ == 32;
  board.FillRect(big ? Bounds(px + 4, py + 4, 23, 23) : Bounds(px + 1, py + 1, 13, 13), kWhite);
  const TZylEventItem *ev = map_->Events.FindItem(eventId);
  const TZylEventPageItem *page = ev ? ev->Pages.Item(0) : nullptr;
  if (!page)
    return;
  if (page->CharSetName.empty()) {
    TZylChipSetGraphic *g = graphic_;
    if (!g)
      return;
    const uint16_t ground = g->Sheet().ColorTable[0];
    const int32_t chip = kUpperChipBase + std::clamp(page->CharIndex, 0, kUpperChipCount - 1);
    g->SetTransparent(true);
    if (big) {
      board.FillRect(Bounds(px + 5, py + 5, 21, 21), ground);
      g->DrawChip(board, px + 8, py + 8, chip, false, 16, 0);
    } else {
      // At size 16 the chip is drawn whole on the spare board and only its inner 11 x 11 pixels
      // are copied into the frame.
      chipBoard_.FillRect(chipBoard_.BoundsRect(), ground);
      g->DrawChip(chipBoard_, 0, 0, chip, false, 16, 0);
      board.CopyFrom(px + 2, py + 2, Bounds(2, 2, 11, 11), chipBoard_);
    }
    return;
  }
  // Looked up by name: indices do not survive a refresh of the cache.
  TOrvaneSheet *sheet = CharGraphic().SheetOf(page->CharSetName);
  if (!sheet)
    return;
  // Values from the file reach the sheet only inside their ranges.
  const TRect f = TZylCharSetGraphic::FrameRect(page->CharIndex, page->Direction, page->Pattern);
  sheet->Transparent = true;
  sheet->Opacity = 255;
  if (big)
    board.DrawSheet(px + 5, py + 5, Bounds(f.Left + 1, f.Top + 6, 21, 21), *sheet);
  else
    board.DrawSheet(px + 2, py + 2, Bounds(f.Left + 6, f.Top + 9, 11, 11), *sheet);
}
