#pragma once
// The tileset graphic: draws any chip identifier of either layer from a
// 480 × 256 tileset image. Sea, deep sea and autotile chips are assembled
// from four 8 × 8 quarters chosen by their border pattern; each quarter
// always comes from the same quarter of its source cell.
//
// Image layout (pixels):
//   x 0..47,   y 0..63     sea A border cells, frames side by side
//   x 48..95,  y 0..63     sea B border cells, frames side by side
//   x 0..47,   y 64..127   sea centre, deep edge and deep sea, frames side by side
//   x 48..95,  y 64..127   three animated chips, four frames stacked
//   x 0..95,   y 128..255  autotile blocks 0..3 (48 × 64 each)
//   x 96..191, y 0..255    autotile blocks 4..11
//   x 192..383 y 0..255    lower chips 0..143 (288.. only down to y 128)
//   x 288..479             upper chips
//
// Typical use (a map view):
//   graphic.SetChipSet(database.ChipSet.FindByID(map.ChipSetID));
//   graphic.SetTransparent(false);   // lower layer over nothing
//   graphic.DrawChip(board, x, y, lowerId, false, 16, 0);
//   graphic.SetTransparent(true);    // upper layer over it
//   graphic.DrawChip(board, x, y, upperId, false, 16, 0);
#include <array>
#include <cstdint>
#include <string>

#include "data/database/ZD_ChipSet.h"
#include "graphics/ChipId.h"
#include "graphics/OrvaneSheet.h"

class TZylChipSetGraphic {
public:
  static constexpr int32_t kSheetWidth = 480;
  static constexpr int32_t kSheetHeight = 256;

  // A cell position in 8-pixel units.
  struct TSheetPos {
    uint8_t X = 0, Y = 0;
    friend bool operator==(const TSheetPos &, const TSheetPos &) = default;
  };
  struct TKindEntry {
    // The block (autotiles), the animated chip's first frame or the plain
    // chip's cell; (0, 0) for the sea, whose piece cells are absolute.
    TSheetPos SheetPos;
    // Autotiles: the autotile kind whose icon this block's link cell repeats,
    // or -1. Sea and animated kinds: 0.
    int32_t LinkedKind = 0;
    // Plain chips: every pixel of the cell is index 0.
    bool Blank = true;
  };
  struct TUpperEntry {
    TSheetPos SheetPos;
    bool Blank = true;
  };

  TZylChipSetGraphic();
  TZylChipSetGraphic(const TZylChipSetGraphic &) = delete;
  TZylChipSetGraphic &operator=(const TZylChipSetGraphic &) = delete;

  // Forgets the file name, blanks both sheets and detaches the record.
  void Clear();
  // Attaches the record (not owned; may be null) and loads its graphic.
  void SetChipSet(const TZylChipSetItem *chipSet);
  const TZylChipSetItem *ChipSet() const { return chipSet_; }
  const std::string &FileName() const { return fileName_; }

  // Loads the tileset image named name from the project's "ChipSet" folder,
  // else the runtime package's. Nothing happens when name is the one last
  // loaded; a missing or unreadable file leaves blank sheets.
  void LoadGraphic(const std::string &name);
  // The same with the file already found: path may be empty (no file).
  // Remembers name, so a later LoadGraphic(name) keeps this image.
  void LoadGraphicFile(const std::string &name, const std::string &path);

  // Draws chip id into the size × size square at (x, y) of board, from the
  // dimmed image when dimmed. frame animates the sea and the animated
  // chips (0 for none). Identifiers outside every range, a negative size
  // and a graphic without a record draw nothing.
  void DrawChip(TOrvaneBoard &board, int32_t x, int32_t y, int32_t id, bool dimmed, int32_t size,
                int32_t frame);

  // The autotile kind that kind joins when painted; -1 for kinds outside 0..17.
  int32_t LinkedKind(int32_t kind) const;
  // Skip index 0 on both sheets: false to draw the lower layer over nothing,
  // true for the upper layer and pictures over other content.
  void SetTransparent(bool value);
  // Opacity 255 - 30 × level on both sheets; 0 is opaque.
  void SetFade(int32_t level);

  TOrvaneSheet &Sheet() { return sheet_; }
  TOrvaneSheet &DimSheet() { return dimSheet_; }
  const TKindEntry &Kind(int32_t kind) const { return kinds_[kind]; }    // 0..161
  const TUpperEntry &Upper(int32_t chip) const { return uppers_[chip]; } // 0..143

  // Sea animation column (0..2) for a tick counter, order and speed of a
  // tileset record.
  static int32_t SeaFrameColumn(int32_t frame, int32_t seaOrder, int32_t seaSpeed);
  // The four source quarters (8-pixel units, frame column 0) of a sea or
  // autotile identifier, in TL, TR, BL, BR order; false for any other id.
  static bool QuarterSources(int32_t id, std::array<TSheetPos, 4> &quarters);

private:
  void Analyse();
  void DrawQuarters(TOrvaneBoard &board, int32_t x, int32_t y, int32_t size,
                    const std::array<TSheetPos, 4> &q, int32_t dx, TOrvaneSheet &sheet);

  const TZylChipSetItem *chipSet_ = nullptr;
  std::string fileName_;
  TOrvaneSheet sheet_;
  TOrvaneSheet dimSheet_;
  std::array<TKindEntry, kLowerKindCount> kinds_{};
  std::array<TUpperEntry, kUpperChipCount> uppers_{};
};
