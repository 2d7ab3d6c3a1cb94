#pragma once
// Troops: the enemies of a battle with their places on the battle field, the
// terrains they are met on, and battle event pages with start conditions.
#include <cstdint>
#include <string>

#include "core/Catalog.h"
#include "data/ZD_Event.h"
#include "data/database/ZD_RankArray.h"

class TZylMonGroupMonsterItem : public TCatalogItem {
public:
  explicit TZylMonGroupMonsterItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 4; }
  const char *ChunkName(int32_t id) const override;

  int32_t Monster = 1;
  // Centre of the enemy's graphic on the 320 x 160 battle field.
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t HiddenAtStart = 0;
};

class TZylMonGroupMonster : public TCatalogOf<TZylMonGroupMonsterItem> {};

// Start conditions of a battle event page.
class TZylBattleEventTrigger : public TCatalogBaseItem {
public:
  // Bits of Conditions: which tests are active.
  enum : uint8_t {
    bcSwitchA = 0x01,
    bcSwitchB = 0x02,
    bcVariable = 0x04,
    bcTurns = 0x08,
    bcExhaustion = 0x10,
    bcMonsterHP = 0x20,
    bcPlayerHP = 0x40,
  };

  TZylBattleEventTrigger() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 15; }
  const char *ChunkName(int32_t id) const override;

  uint8_t Conditions = 0;
  int32_t SwitchA = 1;
  int32_t SwitchB = 1;
  int32_t Variable = 1;
  int32_t VariableValue = 0;
  int32_t TurnA = 0; // turn A x ? + B
  int32_t TurnB = 0;
  int32_t ExhaustionFrom = 0;
  int32_t ExhaustionTo = 100;
  // 0-based position in the troop's member list.
  int32_t Monster = 0;
  int32_t MonsterHPFrom = 0;
  int32_t MonsterHPTo = 100;
  int32_t Player = 1;
  int32_t PlayerHPFrom = 0;
  int32_t PlayerHPTo = 100;
};

// A battle event page; its ID is the page number from 1.
class TZylBattleEventPageItem : public TZylBaseEventPageItem {
public:
  explicit TZylBattleEventPageItem(int32_t id = 0) : TZylBaseEventPageItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 12; }
  const char *ChunkName(int32_t id) const override;

  TZylBattleEventTrigger Trigger;
};

class TZylBattleEventPage : public TCatalogOf<TZylBattleEventPageItem> {};

class TZylMonGroupItem : public TCatalogItem {
public:
  explicit TZylMonGroupItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // No members, every terrain allowed, one empty battle event page.
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  // The terrain flags are written as they are.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 11; }
  const char *ChunkName(int32_t id) const override;

  // A terrain missing from the array allows the troop.
  uint8_t TerrainFlag(int32_t id) const { return TerrainFlags.Get(id); }
  void SetTerrainFlag(int32_t id, uint8_t v) { TerrainFlags.Set(id, v); }
  void ResizeTerrainFlags(int32_t n) { TerrainFlags.Resize(n); }

  TZylMonGroupMonster Members;
  TZylRankArray TerrainFlags{1};
  TZylBattleEventPage Pages;
};

class TZylMonGroup : public TCatalogOf<TZylMonGroupItem> {};
