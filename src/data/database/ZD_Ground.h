#pragma once
// Terrain: what a tileset chip stands for in battle and for vehicles.
#include <string>

#include "core/Catalog.h"

class TZylGroundItem : public TCatalogItem {
public:
  explicit TZylGroundItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 11; }
  const char *ChunkName(int32_t id) const override;

  int32_t Damage = 0;
  int32_t EncounterRate = 100;
  std::string Backdrop;
  uint8_t SmallShip = 0;
  uint8_t LargeShip = 0;
  uint8_t AirshipPasses = 1;
  uint8_t AirshipLands = 1;
  // 0 normal, 1 lower third, 2 lower half, 3 whole body half transparent.
  uint8_t CharDisplay = 0;
};

class TZylGround : public TCatalogOf<TZylGroundItem> {};
