#pragma once
// Battle animations: frames of up to eight cells plus timed sounds and
// flashes. Animations are the bulk of a database, so each record keeps its
// own encoded bytes and is re-encoded or re-parsed only when it changed.
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "data/database/ZD_System.h"

// One cell of a frame: a pattern of the graphic, placed, zoomed and tinted.
// A cell that is not in use is an empty slot that keeps later cells' places.
class TZylAnimationCellItem : public TCatalogItem {
public:
  explicit TZylAnimationCellItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 10; }
  const char *ChunkName(int32_t id) const override;

  uint8_t InUse = 1;
  int32_t Pattern = 0; // 0..24, five per row of the graphic
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Zoom = 100;
  int32_t Red = 100;
  int32_t Green = 100;
  int32_t Blue = 100;
  int32_t Saturation = 100;
  int32_t Transparency = 0;
};

class TZylAnimationCell : public TCatalogOf<TZylAnimationCellItem> {};

// A frame; its ID is the frame number.
class TZylAnimationPatternItem : public TCatalogItem {
public:
  static constexpr int kMaxCells = 8;

  explicit TZylAnimationPatternItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override { Cells.Clear(); }
  int32_t LastChunkID() const override { return 1; }
  const char *ChunkName(int32_t id) const override { return id == 1 ? "cells" : nullptr; }

  // A cell for a new one: the first empty slot, else one appended; cleared
  // to a used cell. None when the frame already holds eight used cells.
  TZylAnimationCellItem *TakeCellSlot();
  // Empties the cell at that position, then drops empty slots from the end.
  void DeleteCell(int index);

  TZylAnimationCell Cells;
};

class TZylAnimationPattern : public TCatalogOf<TZylAnimationPatternItem> {};

// A sound and a flash fired at one frame.
class TZylAnimationTimingItem : public TCatalogItem {
public:
  explicit TZylAnimationTimingItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 8; }
  const char *ChunkName(int32_t id) const override;

  int32_t Frame = 0;
  TZylSound Sound;
  uint8_t FlashScope = 0; // 0 none, 1 target, 2 screen
  int32_t FlashRed = 31;
  int32_t FlashGreen = 31;
  int32_t FlashBlue = 31;
  int32_t FlashStrength = 31;
  int32_t OrderKey = 0; // third sort key, never shown
};

class TZylAnimationTiming : public TCatalogOf<TZylAnimationTimingItem> {
public:
  static constexpr int kMaxTimings = 500;
  // By frame, then sound name with "(OFF)" last, then order key; then
  // numbered 1, 2, 3 ...
  void Sort();
};

class TZylAnimationItem : public TCatalogItem {
public:
  static constexpr int kDefaultFrames = 20;
  static constexpr int kMaxFrames = 127;

  explicit TZylAnimationItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // Writes the encoded copy, re-encoding it first when changed.
  void SaveToStream(TStream &stream) const override;
  // Parses when changed; otherwise steps over the copy's bytes, as long as
  // the stream holds exactly those bytes there (else parses after all).
  void LoadFromStream(TStream &stream) override;
  bool PasteFromClipboard(int format) override;
  void CopyToClipboard(int format) const override;
  int32_t LastChunkID() const override { return 12; }
  const char *ChunkName(int32_t id) const override;

  int FrameCount() const { return Frames.Count(); }
  // Frames above n go from the end; missing ones up to n come empty.
  void SetFrameCount(int n);
  // Every edit must call this, or a save writes the old bytes.
  void MarkChanged() { changed_ = true; }
  bool IsChanged() const { return changed_; }
  const std::vector<uint8_t> &EncodedCopy() const { return encoded_; }

  std::string Graphic;
  TZylAnimationTiming Timings;
  uint8_t Scope = 0;        // 0 one target, 1 whole screen
  uint8_t VerticalBase = 2; // 0 above the head, 1 centre, 2 feet
  TZylAnimationPattern Frames;

private:
  void AddDefaultFrames();

  mutable std::vector<uint8_t> encoded_;
  mutable bool changed_ = true;
  // While parsing, Clear leaves the frames to the frames chunk instead of
  // making 20 that the chunk would throw away at once.
  bool parsing_ = false;
  bool framesRead_ = false;
};

class TZylAnimation : public TCatalogOf<TZylAnimationItem> {
public:
  // Keeps the records it holds: surplus records go from the end, the rest
  // are read in place, so unchanged animations are not parsed again. On
  // failure the table is emptied and the failure passed on.
  void LoadFromStream(TStream &stream) override;
  // Both mark the records concerned changed before and after the transfer.
  int PasteFromClipboard(int format, int startIndex) override;
  void CopyToClipboard(int format, int startIndex, int count) const override;
};
