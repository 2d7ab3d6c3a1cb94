#pragma once
// Enemies: parameters, rewards, condition and attribute ranks and a list of
// actions chosen by condition and priority.
#include <cstdint>
#include <string>

#include "core/Catalog.h"
#include "data/database/ZD_RankArray.h"

class TZylMonsterActItem : public TCatalogItem {
public:
  explicit TZylMonsterActItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 13; }
  const char *ChunkName(int32_t id) const override;

  uint8_t Kind = 0;        // 0 basic action, 1 skill, 2 transform
  uint8_t BasicAction = 0; // 0 attack .. 7 do nothing
  int32_t Skill = 1;
  int32_t TransformTo = 1;
  // 0 always, 1 switch, 2 turns, 3 members alive, 4 own HP, 5 own MP,
  // 6 party average level, 7 party exhaustion.
  uint8_t ConditionType = 0;
  int32_t ConditionA = 0;
  int32_t ConditionB = 0;
  int32_t ConditionSwitch = 1;
  uint8_t SwitchOn = 0;
  int32_t SwitchOnID = 1;
  uint8_t SwitchOff = 0;
  int32_t SwitchOffID = 1;
  int32_t Priority = 50;
};

class TZylMonsterAct : public TCatalogOf<TZylMonsterActItem> {};

class TZylMonsterItem : public TCatalogItem {
public:
  // What a missing entry reads as, and what a save cuts back to.
  static constexpr uint8_t kNeutralConditionRank = 1;
  static constexpr uint8_t kNeutralAttributeRank = 2;

  explicit TZylMonsterItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // Defaults, and exactly one default action.
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  // Cuts the rank arrays against the database first; the cut stays.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 42; }
  const char *ChunkName(int32_t id) const override;

  uint8_t ConditionRank(int32_t id) const { return ConditionRanks.Get(id); }
  void SetConditionRank(int32_t id, uint8_t rank) { ConditionRanks.Set(id, rank); }
  void ResizeConditionRanks(int32_t n) { ConditionRanks.Resize(n); }
  uint8_t AttributeRank(int32_t id) const { return AttributeRanks.Get(id); }
  void SetAttributeRank(int32_t id, uint8_t rank) { AttributeRanks.Set(id, rank); }
  void ResizeAttributeRanks(int32_t n) { AttributeRanks.Resize(n); }

  std::string Graphic;
  int32_t Hue = 0;
  int32_t MaxHP = 10;
  int32_t MaxMP = 10;
  int32_t Attack = 10;
  int32_t Defense = 10;
  int32_t Spirit = 10;
  int32_t Agility = 10;
  uint8_t Translucent = 0;
  int32_t Exp = 0;
  int32_t Gold = 0;
  int32_t DropItem = 0;
  int32_t DropRate = 100;
  uint8_t CanCritical = 0;
  int32_t CriticalRate = 30;
  uint8_t MissesOften = 0;
  uint8_t Airborne = 0;
  TZylRankArray ConditionRanks{kNeutralConditionRank};
  TZylRankArray AttributeRanks{kNeutralAttributeRank};
  TZylMonsterAct Actions;
};

class TZylMonster : public TCatalogOf<TZylMonsterItem> {};
