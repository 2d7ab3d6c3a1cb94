#pragma once
// Conditions: states such as incapacitation or poison. Condition 1 is the
// game's incapacitation and clears to its own values.
#include <string>

#include "core/Catalog.h"

class TZylStatusItem : public TCatalogItem {
public:
  explicit TZylStatusItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // Condition 1 never carries the "already" and "own turn" messages.
  void LoadFromStream(TStream &stream) override;
  int32_t LastChunkID() const override { return 68; }
  const char *ChunkName(int32_t id) const override;

  // Rank A..E as 0..4; 0 for any other rank.
  int32_t Incidence(int rank) const { return rank >= 0 && rank < 5 ? Incidences[rank] : 0; }

  uint8_t Type = 0; // 0 battle only, 1 also on the map
  int32_t Color = 6;
  int32_t Priority = 50;
  uint8_t Restriction = 0; // 0 none, 1 cannot act, 2 attacks enemies, 3 attacks allies
  int32_t Incidences[5] = {100, 80, 60, 30, 0};
  int32_t MinTurns = 0;
  int32_t NaturalRecovery = 0;
  int32_t RecoveryByDamage = 0;
  uint8_t HalvesAttack = 0;
  uint8_t HalvesDefense = 0;
  uint8_t HalvesSpirit = 0;
  uint8_t HalvesAgility = 0;
  int32_t HitRate = 100;
  uint8_t SealByPhysical = 0;
  int32_t PhysicalLimit = 0;
  uint8_t SealBySpirit = 0;
  int32_t SpiritLimit = 0;
  std::string MessageAlly;
  std::string MessageEnemy;
  std::string MessageAlready;
  std::string MessageOwnTurn;
  std::string MessageHealed;
  int32_t HpDrainPercent = 0;
  int32_t HpDrainPoints = 0;
  int32_t HpWalkSteps = 0;
  int32_t HpWalkPoints = 0;
  int32_t MpDrainPercent = 0;
  int32_t MpDrainPoints = 0;
  int32_t MpWalkSteps = 0;
  int32_t MpWalkPoints = 0;
};

class TZylStatus : public TCatalogOf<TZylStatusItem> {};
