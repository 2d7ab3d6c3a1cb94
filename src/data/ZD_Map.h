#pragma once
// The map unit: one map's tileset, size, scrolling, panorama, two tile
// layers and events, stored as "Map%.4d.zmu" (signature "ZylMapUnit", then
// the map record). The editor keeps one map in memory; edits go to a
// working copy of the same name in the working folder until the map tree
// commits them into the project.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "data/ZD_Event.h"

// Tolerant mode, one flag for the whole process (the editor switches it on
// at start): a missing or damaged map file loads as what could be read, at
// least the cleared map, and tree lookups of a missing item give nullptr.
// Off, the same cases raise errors (what tools and tests want).
void SetZylTolerantMode(bool on);
bool ZylTolerantMode();
// Readers that keep going past damage in tolerant mode count it here, so a
// file's loader can tell that what it read is not the whole file.
void NoteTolerantDamage();
uint64_t TolerantDamageCount();

inline constexpr const char *kMapUnitSignature = "ZylMapUnit";
// "Map0001.zmu" for ID 1.
std::string MapFileName(int32_t id);

inline constexpr uint16_t kLowerFill = 0;
inline constexpr uint16_t kUpperFill = 10000;
// A side longer than this cannot come from the editor (it allows 500); a
// file that says so is damaged.
inline constexpr int32_t kMaxMapSide = 5000;

// One grid of 16-bit tile values, row by row from the top.
class TZylMapLayer {
public:
  explicit TZylMapLayer(uint16_t fill) : FillValue(fill) { ResetLayer(); }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // 20 x 15 of the fill value.
  void ResetLayer();
  void FillLayer();
  // The cell, or -1 outside the grid after wrapping the wrapped axes.
  int32_t GetCell(int32_t x, int32_t y) const;
  // Ignored outside the grid.
  void SetCell(int32_t x, int32_t y, uint16_t value);
  void AssignLayer(const TZylMapLayer &other);
  // A w x h grid taken from 2 * w * h little-endian bytes, or of the fill
  // value when bytes is nullptr.
  void SetCells(int32_t w, int32_t h, const uint8_t *bytes);
  // New grid of the fill value with the shared top-left part kept.
  // Negative sizes count as 0.
  void ResizeLayer(int32_t w, int32_t h);
  void SetLayerWidth(int32_t w) { ResizeLayer(w, height_); }
  void SetLayerHeight(int32_t h) { ResizeLayer(width_, h); }

  const std::vector<uint16_t> &Cells() const { return cells_; }
  uint16_t *Data() { return cells_.data(); }

  bool WrapX = false;
  bool WrapY = false;
  uint16_t FillValue;

private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> cells_;
};

// A map unit with its file operations. Paths are whole folders with a
// trailing '/'; every operation ends by setting ID to the given ID.
class TZylBaseMapUnit : public TCatalogItem {
public:
  explicit TZylBaseMapUnit(int32_t id) : TCatalogItem(id) {}
  virtual void LoadFromFile(const std::string &path) = 0;
  virtual void SaveToFile(const std::string &path) = 0;

  void LoadFromProject(const std::string &projectPath, int32_t id);
  void SaveToProject(const std::string &projectPath, int32_t id);
  void DeleteFromProject(const std::string &projectPath, int32_t id);
  void LoadWorkingCopy(const std::string &workPath, int32_t id);
  void SaveWorkingCopy(const std::string &workPath, int32_t id);
  void DeleteWorkingCopy(const std::string &workPath, int32_t id);

  // Edits not yet written to any file; not stored.
  bool Modified = false;
};

enum TZylScrollType : uint8_t { stNone = 0, stVertical = 1, stHorizontal = 2, stBoth = 3 };

class TZylMap : public TZylBaseMapUnit {
public:
  TZylMap() : TZylBaseMapUnit(0) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // The cleared 20 x 15 map; the layers' wrap flags stay as they are.
  void Clear() override;
  int32_t LastChunkID() const override { return 91; }
  const char *ChunkName(int32_t id) const override;
  void LoadFromStream(TStream &stream) override;

  // Clears, then reads the file; the map is unmodified after. A missing or damaged file keeps what
  // was read in tolerant mode and raises otherwise; either way the layers end up matching Width x
  // Height.
  void LoadFromFile(const std::string &path) override;
  // Counts the save, writes the file atomically, clears Modified. A file
  // that loaded damaged in tolerant mode is first kept as its ".bak".
  void SaveToFile(const std::string &path) override;
  // True once after a tolerant load that met damage (what was read is kept).
  bool TakeDamageNotice();
  static constexpr const char *kBackupSuffix = ".bak";

  // The file's bytes: signature, then the map record. Reading is strict.
  void ReadMapData(TStream &stream);
  void WriteMapData(TStream &stream) const;

  // Resize both layers, keeping the shared part. Use these, not Width and
  // Height directly.
  void SetWidth(int32_t w);
  void SetHeight(int32_t h);
  void SetScrollType(uint8_t type);
  // Nothing selected: ID 0, size 0 x 0, no events, tileset 0, unmodified.
  void ResetToNoMap();
  // Moves the whole map cyclically: cell (x, y) goes to (x + dx, y + dy)
  // wrapped, and every event with it.
  void ShiftMap(int32_t dx, int32_t dy);
  // Character sheet names of every page of every event, each once.
  std::vector<std::string> UsedCharSetNames() const;

  int32_t TileSetID = 1;
  int32_t Width = 20;
  int32_t Height = 15;
  uint8_t ScrollType = stNone;
  uint8_t PanoramaUsed = 0;
  std::string PanoramaName;
  uint8_t PanoramaLoopH = 0;
  uint8_t PanoramaLoopV = 0;
  uint8_t PanoramaAutoH = 0;
  int32_t PanoramaSpeedH = 0;
  uint8_t PanoramaAutoV = 0;
  int32_t PanoramaSpeedV = 0;
  TZylMapLayer Lower{kLowerFill};
  TZylMapLayer Upper{kUpperFill};
  TZylEvent Events;
  int32_t SaveCount = 0;

private:
  // A layer chunk as read: the size it was read at and its bytes. The layer
  // is built once the record is read, so a chunk of the wrong length never
  // costs a fill of the whole size.
  struct TLayerChunk {
    bool Seen = false;
    int32_t W = 0, H = 0;
    std::vector<uint8_t> Bytes;
  };
  TLayerChunk layerChunks_[2];
  bool damageNotice_ = false;
  void ApplyLayerChunks();
  bool SizeValid() const;
  // Makes the layers match Width x Height after a load, whatever it read.
  void SettleLayers();
};
