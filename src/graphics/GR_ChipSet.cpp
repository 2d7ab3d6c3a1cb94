/*
 * Draws tileset chips of both map layers from one image held twice, once plain and once under a
 * dimming tone. The constructor fills kinds_ and uppers_ with each chip's cell position. Loading
 * decodes the image once into both sheets, and Analyse then sets the autotile links and blank
 * flags from the pixels. DrawChip picks a branch by identifier range: sea and autotile chips are
 * assembled from four quarters by QuarterSources and DrawQuarters, and the others are single 16 ×
 * 16 cells stretched to the requested size.
 */
#include "graphics/GR_ChipSet.h"

#include <algorithm>
#include <exception>

#include "graphics/ImageFile.h"
#include "project/RuntimeData.h"

namespace {

using TSheetPos = TZylChipSetGraphic::TSheetPos;

// Pixel positions to 8-pixel units.
constexpr TSheetPos Pos(int x, int y) {
  // The division truncates: Pos(48, 64), for example, is (6, 8). Every position in the tables is a
  // multiple of 8.
  return {static_cast<uint8_t>(x / 8), static_cast<uint8_t>(y / 8)};
}

// Sea piece cells (first frame) per sea kind, by TSeaPiece, then the
// deep-edge cell.
struct TSeaCells {
  std::array<TSheetPos, 6> Piece;
  TSheetPos DeepEdge;
};
// QuarterSources indexes this table by identifier / 1000.
constexpr std::array<TSeaCells, kSeaKindCount> kSeaCells{{
    // O, V, H, I, C, S
    {{Pos(0, 0), Pos(0, 16), Pos(0, 32), Pos(0, 48), Pos(0, 64), Pos(0, 0)}, Pos(0, 80)},
    {{Pos(48, 0), Pos(48, 16), Pos(48, 32), Pos(48, 48), Pos(0, 64), Pos(48, 0)}, Pos(0, 80)},
    {{Pos(0, 0), Pos(0, 16), Pos(0, 32), Pos(0, 48), Pos(0, 112), Pos(0, 96)}, Pos(0, 96)},
}};

// Top-left corners of the animated chips (kinds 3..5) and autotile blocks
// (kinds 6..17).
constexpr std::array<TSheetPos, 15> kBlockPos{{
    Pos(48, 64), Pos(64, 64), Pos(80, 64),                                           // 3..5
    Pos(0, 128), Pos(48, 128), Pos(0, 192), Pos(48, 192),                            // 6..9
    Pos(96, 0), Pos(144, 0), Pos(96, 64), Pos(144, 64), Pos(96, 128), Pos(144, 128), // 10..15
    Pos(96, 192), Pos(144, 192),                                                     // 16, 17
}};

TSheetPos LowerChipPos(int k) {
  // Lower chips fill six columns of 16 pixels, chips 0..95 from x 192 and the rest from x 288.
  // Chip 7 lands at pixel (208, 16) and chip 100 at (352, 0).
  return k < 96 ? Pos(192 + 16 * (k % 6), 16 * (k / 6))
                : Pos(288 + 16 * (k % 6), 16 * ((k - 96) / 6));
}
TSheetPos UpperChipPos(int u) {
  // Upper chips 0..47 start at x 288, y 128, and later ones start at x 384, y 0; chip 50 is at
  // pixel (416, 0).
  return u < 48 ? Pos(288 + 16 * (u % 6), 128 + 16 * (u / 6))
                : Pos(384 + 16 * (u % 6), 16 * ((u - 48) / 6));
}

TRect CellRect(TSheetPos p) {
  return Bounds(p.X * 8, p.Y * 8, 16, 16);
}

// Remainder that stays non-negative for a negative tick counter.
int32_t PosMod(int32_t a, int32_t n) {
  // In C++, -7 % 4 is -3, while this gives 1, so a negative counter still yields an index in
  // 0..n-1.
  const int32_t r = a % n;
  return r < 0 ? r + n : r;
}

} // namespace

TZylChipSetGraphic::TZylChipSetGraphic() {
  sheet_.SetSize(kSheetWidth, kSheetHeight);
  dimSheet_.SetSize(kSheetWidth, kSheetHeight);
  dimSheet_.Tone1().SetTone(90, 90, 90, 60, true);
  for (int32_t k = 0; k < kLowerKindCount; ++k) {
    TKindEntry &e = kinds_[k];
    // This range spans the animated and the autotile kinds, matching the 15 entries of kBlockPos.
    // Kinds below kFirstAnimatedKind keep (0, 0).
    if (k >= kFirstAnimatedKind && k < kFirstPlainKind)
      e.SheetPos = kBlockPos[k - kFirstAnimatedKind];
    else if (k >= kFirstPlainKind)
      e.SheetPos = LowerChipPos(k - kFirstPlainKind);
    e.LinkedKind = IsAutotileKind(k) ? -1 : 0;
    // Plain kinds start blank until Analyse reads an image, so DrawChip skips them on a
    // transparent sheet.
    e.Blank = IsPlainKind(k);
  }
  for (int32_t u = 0; u < kUpperChipCount; ++u)
    uppers_[u].SheetPos = UpperChipPos(u);
}

void TZylChipSetGraphic::Clear() {
  fileName_.clear();
  sheet_.Clear();
  dimSheet_.Clear();
  chipSet_ = nullptr;
  // Nothing to link or draw until an image is loaded again.
  for (int32_t k = kFirstAutotileKind; k < kFirstPlainKind; ++k)
    kinds_[k].LinkedKind = -1;
  for (int32_t k = 0; k < kLowerKindCount; ++k)
    kinds_[k].Blank = IsPlainKind(k);
  // Upper chips count as blank too, so with transparency on, nothing is drawn from the emptied
  // sheets.
  for (auto &u : uppers_)
    u.Blank = true;
}

void TZylChipSetGraphic::SetChipSet(const TZylChipSetItem *chipSet) {
  chipSet_ = chipSet;
  LoadGraphic(chipSet ? chipSet->Graphic : std::string());
}

void TZylChipSetGraphic::LoadGraphic(const std::string &name) {
  if (name == fileName_)
    return;
  // Not found comes back as the bare name; that must not be opened relative
  // to whatever the current folder is.
  std::string path = ResolveMaterialPath(name, "ChipSet", ImageExtensions());
  if (path == name)
    path.clear();
  LoadGraphicFile(name, path);
}

void TZylChipSetGraphic::LoadGraphicFile(const std::string &name, const std::string &path) {
  fileName_ = name;
  sheet_.Clear();
  dimSheet_.Clear();
  if (!path.empty()) {
    // One decode for both sheets.
    try {
      TBitmap bitmap;
      LoadImageFile(bitmap, path);
      sheet_.LoadFromBitmap(bitmap);
      dimSheet_.LoadFromBitmap(bitmap);
    } catch (const std::exception &) {
      sheet_.Clear();
      dimSheet_.Clear();
    }
  }
  // The dimming tone is set again after the sheets were cleared or reloaded, with the
  // constructor's values.
  dimSheet_.Tone1().SetTone(90, 90, 90, 60, true);
  // Analyse runs even when there is no image, so the links and blank flags always describe the
  // current sheet.
  Analyse();
}

void TZylChipSetGraphic::Analyse() {
  for (int32_t i = kFirstAutotileKind; i < kFirstPlainKind; ++i) {
    const TSheetPos b = kinds_[i].SheetPos;
    // The link cell is the second 16 × 16 cell of the block's top row. It is compared with the
    // first cell of every autotile block, and the first match wins, which may be the block itself.
    const TRect link = Bounds(b.X * 8 + 16, b.Y * 8, 16, 16);
    kinds_[i].LinkedKind = -1;
    for (int32_t j = kFirstAutotileKind; j < kFirstPlainKind; ++j)
      if (sheet_.SameArea(link, CellRect(kinds_[j].SheetPos))) {
        kinds_[i].LinkedKind = j;
        break;
      }
  }
  for (int32_t k = 0; k < kLowerKindCount; ++k)
    kinds_[k].Blank = IsPlainKind(k) && sheet_.IsBlank(CellRect(kinds_[k].SheetPos));
  for (auto &u : uppers_)
    u.Blank = sheet_.IsBlank(CellRect(u.SheetPos));
}

int32_t TZylChipSetGraphic::LinkedKind(int32_t kind) const {
  // Sea and animated kinds return the 0 set by the constructor; plain kinds and negative values
  // give -1.
  return kind >= 0 && kind < kFirstPlainKind ? kinds_[kind].LinkedKind : -1;
}

void TZylChipSetGraphic::SetTransparent(bool value) {
  sheet_.Transparent = value;
  dimSheet_.Transparent = value;
}

void TZylChipSetGraphic::SetFade(int32_t level) {
  // Level 0 gives an opaque 255; level 3 gives 165.
  sheet_.Opacity = 255 - 30 * level;
  dimSheet_.Opacity = 255 - 30 * level;
}

int32_t TZylChipSetGraphic::SeaFrameColumn(int32_t frame, int32_t seaOrder, int32_t seaSpeed) {
  // Frame 84 at speed 0 gives s = 3. Order 0 then yields column 1 from the ping-pong 0, 1, 2, 1,
  // and any other order yields column 0 from the 0, 1, 2 cycle.
  const int32_t s = frame / (seaSpeed == 0 ? 24 : 12);
  static constexpr int32_t kPingPong[4] = {0, 1, 2, 1};
  return seaOrder != 0 ? PosMod(s, 3) : kPingPong[PosMod(s, 4)];
}

bool TZylChipSetGraphic::QuarterSources(int32_t id, std::array<TSheetPos, 4> &q) {
  if (IsSeaChip(id)) {
    // The thousands digit of the identifier selects the sea kind.
    const TSeaCells &cells = kSeaCells[id / 1000];
    const TChipPatternParts &parts = ChipPatternParts(ChipPattern(id));
    const int32_t edge = SeaDeepEdge(id);
    for (int i = 0; i < 4; ++i) {
      TSheetPos p = cells.Piece[static_cast<size_t>(parts.Sea[i])];
      // A set deep-edge bit replaces that quarter's piece with the deep-edge cell.
      if (edge & (1 << i))
        p = cells.DeepEdge;
      // Adding (i & 1, i >> 1) takes quarter i from the same quarter of its 16 × 16 source cell:
      // TL +0,+0, TR +1,+0, BL +0,+1, BR +1,+1.
      q[i] = {static_cast<uint8_t>(p.X + (i & 1)), static_cast<uint8_t>(p.Y + (i >> 1))};
    }
    return true;
  }
  if (IsAutotileChip(id)) {
    // Each run of 50 identifiers is one autotile kind, mapped to its kBlockPos entry.
    const TSheetPos b =
        kBlockPos[(id - kAutotileChipBase) / 50 + kFirstAutotileKind - kFirstAnimatedKind];
    const TChipPatternParts &parts = ChipPatternParts(ChipPattern(id));
    for (int i = 0; i < 4; ++i)
      q[i] = {static_cast<uint8_t>(b.X + parts.Auto[i].Col * 2 + (i & 1)),
              static_cast<uint8_t>(b.Y + parts.Auto[i].Row * 2 + (i >> 1))};
    return true;
  }
  return false;
}

void TZylChipSetGraphic::DrawQuarters(TOrvaneBoard &board, int32_t x, int32_t y, int32_t size,
                                      const std::array<TSheetPos, 4> &q, int32_t dx,
                                      TOrvaneSheet &sheet) {
  // h is size / 2 rounded down, so a size of 17 covers 16 × 16.
  const int32_t h = size / 2;
  const int32_t sx = q[0].X + dx, sy = q[0].Y;
  // When the four quarters form one whole source cell, that cell is drawn with one stretch instead
  // of four.
  if (q[1].X == q[0].X + 1 && q[1].Y == q[0].Y && q[2].X == q[0].X && q[2].Y == q[0].Y + 1 &&
      q[3].X == q[0].X + 1 && q[3].Y == q[0].Y + 1) {
    board.StretchDrawSheet(Bounds(x, y, 2 * h, 2 * h), sheet, Bounds(sx * 8, sy * 8, 16, 16));
    return;
  }
  for (int i = 0; i < 4; ++i)
    board.StretchDrawSheet(Bounds(x + (i & 1) * h, y + (i >> 1) * h, h, h), sheet,
                           Bounds((q[i].X + dx) * 8, q[i].Y * 8, 8, 8));
}

void TZylChipSetGraphic::DrawChip(TOrvaneBoard &board, int32_t x, int32_t y, int32_t id,
                                  bool dimmed, int32_t size, int32_t frame) {
  if (id < 0 || !chipSet_ || size <= 0)
    return;
  TOrvaneSheet &sheet = dimmed ? dimSheet_ : sheet_;
  std::array<TSheetPos, 4> q;
  if (id < 3000) {
    QuarterSources(id, q);
    const int32_t col = SeaFrameColumn(frame, chipSet_->SeaOrder, chipSet_->SeaSpeed);
    // Each frame column lies 16 pixels further right, which is 2 units of dx.
    DrawQuarters(board, x, y, size, q, 2 * col, sheet);
  } else if (id < 4000) {
    // Only 3000, 3050 and 3100 have a picture; pattern bits are ignored.
    const int32_t kind = (id - 3000) / 50 + kFirstAnimatedKind;
    if (!IsAnimatedKind(kind))
      return;
    const TSheetPos p = kinds_[kind].SheetPos;
    // Each frame lasts six ticks, and the four frames are stacked 16 pixels apart: tick 20 gives
    // frame 3, 48 pixels down.
    const int32_t f = PosMod(frame / 6, 4);
    board.StretchDrawSheet(Bounds(x, y, size, size), sheet,
                           Bounds(p.X * 8, p.Y * 8 + 16 * f, 16, 16));
  } else if (id < 5000) {
    if (IsAutotileChip(id) && QuarterSources(id, q))
      DrawQuarters(board, x, y, size, q, 0, sheet);
  } else if (id < 10000) {
    const int32_t kind = id - 4982;
    // Identifier 5000 maps to kind 18. Blank cells are skipped only when the sheets are
    // transparent; on an opaque layer they are drawn.
    if (!IsPlainKind(kind) || (kinds_[kind].Blank && sheet_.Transparent))
      return;
    board.StretchDrawSheet(Bounds(x, y, size, size), sheet, CellRect(kinds_[kind].SheetPos));
  } else if (id < 20000) {
    // Identifiers past the last upper chip draw the last one.
    const int32_t u = std::min(id - kUpperChipBase, kUpperChipCount - 1);
    if (uppers_[u].Blank && sheet_.Transparent)
      return;
    board.StretchDrawSheet(Bounds(x, y, size, size), sheet, CellRect(uppers_[u].SheetPos));
  }
}
