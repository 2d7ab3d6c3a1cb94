#pragma once
// Tilesets: the graphic a map draws its chips from, and per chip slot the
// terrain and the passability flags.
#include <array>
#include <string>

#include "core/Catalog.h"

class TZylChipSetItem : public TCatalogItem {
public:
  static constexpr int kLowerSlots = 162;
  static constexpr int kUpperSlots = 144;
  static constexpr uint8_t kPassAll = 0x0F;
  // Upper slot 0 is the empty chip: passable everywhere, star mark.
  static constexpr uint8_t kUpperZero = 0x1F;

  explicit TZylChipSetItem(int32_t id) : TCatalogItem(id) { Clear(); }
  // The three arrays are fixed blocks that are written only while they
  // differ from their defaults; reading takes them whenever present.
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 12; }
  const char *ChunkName(int32_t id) const override;

  // Slot access; out-of-range gets 0 and out-of-range sets are ignored.
  int Terrain(int slot) const;
  void SetTerrain(int slot, int terrainID);
  uint8_t LowerPass(int slot) const;
  void SetLowerPass(int slot, uint8_t flags);
  uint8_t UpperPass(int slot) const;
  void SetUpperPass(int slot, uint8_t flags);

  bool TerrainIsDefault() const;
  bool LowerPassIsDefault() const;
  // Slot 0 is not looked at: it is not editable and always reads back 0x1F.
  bool UpperPassIsDefault() const;

  std::string Graphic;
  std::array<uint16_t, kLowerSlots> Terrains{};
  std::array<uint8_t, kLowerSlots> LowerPasses{};
  std::array<uint8_t, kUpperSlots> UpperPasses{};
  int32_t SeaOrder = 0; // 0 "1-2-3-2", 1 "1-2-3"
  int32_t SeaSpeed = 0; // 0 slow, 1 fast
};

class TZylChipSet : public TCatalogOf<TZylChipSetItem> {};
