#pragma once
// Skills: what actors and enemies use in and out of battle.
#include <cstdint>
#include <string>

#include "core/Catalog.h"
#include "data/database/ZD_RankArray.h"
#include "data/database/ZD_System.h"

class TZylSkillItem : public TCatalogItem {
public:
  explicit TZylSkillItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  // Cuts the flag arrays against the database first; the cut stays.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 45; }
  const char *ChunkName(int32_t id) const override;

  uint8_t ConditionFlag(int32_t id) const { return ConditionFlags.Get(id); }
  void SetConditionFlag(int32_t id, uint8_t v) { ConditionFlags.Set(id, v); }
  void ResizeConditionFlags(int32_t n) { ConditionFlags.Resize(n, 0); }
  uint8_t AttributeFlag(int32_t id) const { return AttributeFlags.Get(id); }
  void SetAttributeFlag(int32_t id, uint8_t v) { AttributeFlags.Set(id, v); }
  void ResizeAttributeFlags(int32_t n) { AttributeFlags.Resize(n, 0); }

  std::string Description;
  std::string UseMessage1;
  std::string UseMessage2;
  int32_t FailureMessage = 0;
  uint8_t SkillType = 0; // 0 normal, 1 teleport, 2 escape, 3 switch
  int32_t MPCost = 0;
  uint8_t Scope = 0; // 0 one enemy, 1 all enemies, 2 user, 3 one ally, 4 all allies
  int32_t Switch = 1;
  int32_t Animation = 1;
  TZylSound Sound;
  uint8_t InField = 1;
  uint8_t InBattle = 0;
  int32_t PhysicalRelation = 0;
  int32_t SpiritRelation = 3;
  int32_t Variance = 4;
  int32_t BaseEffect = 0;
  int32_t SuccessRate = 100;
  // HP, MP, attack, defense, spirit, agility.
  uint8_t Affects[6] = {};
  uint8_t Absorb = 0;
  uint8_t IgnoreDefense = 0;
  TZylRankArray ConditionFlags{0};
  TZylRankArray AttributeFlags{0};
  uint8_t AttribDefenseChange = 0;
};

class TZylSkill : public TCatalogOf<TZylSkillItem> {};
