#pragma once
// Attributes: weapon or magic categories whose rate per rank A..E scales
// the effect on a target.
#include <string>

#include "core/Catalog.h"

class TZylAttribItem : public TCatalogItem {
public:
  explicit TZylAttribItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 15; }
  const char *ChunkName(int32_t id) const override;

  // Rank A..E as 0..4; 0 for any other rank.
  int32_t Rate(int rank) const { return rank >= 0 && rank < 5 ? Rates[rank] : 0; }

  uint8_t Type = 0; // 0 weapon, 1 magic
  int32_t Rates[5] = {300, 200, 100, 50, 0};
};

class TZylAttrib : public TCatalogOf<TZylAttribItem> {};
