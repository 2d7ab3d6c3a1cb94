#pragma once
// Actors: graphics, level range, parameter curves over levels 1..50, the
// experience curve, starting equipment, skills learned by level and how
// strongly conditions and attributes affect them.
#include <cstdint>
#include <string>

#include "core/Catalog.h"
#include "data/database/ZD_RankArray.h"

// A skill learned at a level. The name is not stored.
class TZylPlayerLearningItem : public TCatalogItem {
public:
  explicit TZylPlayerLearningItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 2; }
  const char *ChunkName(int32_t id) const override;

  int32_t Level = 1;
  int32_t Skill = 1;
};

class TZylPlayerLearning : public TCatalogOf<TZylPlayerLearningItem> {};

class TZylPlayerItem : public TCatalogItem {
public:
  static constexpr int kParamCount = 6;
  static constexpr int kCurveLevels = 50;
  static constexpr int kEquipSlots = 5;
  // Ranks are 0..4 (A..E); C is neutral and what a missing entry reads as.
  static constexpr uint8_t kNeutralRank = 2;

  explicit TZylPlayerItem(int32_t id = 0);
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  // Cuts the rank arrays against the database first; the cut stays.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 74; }
  const char *ChunkName(int32_t id) const override;

  // Parameter p (0..5: max HP, max MP, attack, defense, spirit, agility) at
  // level 1..50; 0 outside.
  uint16_t Param(int p, int level) const;
  void SetParam(int p, int level, uint16_t value);
  // Item ID in slot 0..4 (weapon, shield, armor, helmet, accessory).
  uint16_t Equip(int slot) const;
  void SetEquip(int slot, uint16_t item);

  uint8_t ConditionRank(int32_t id) const { return ConditionRanks.Get(id); }
  void SetConditionRank(int32_t id, uint8_t rank) { ConditionRanks.Set(id, rank); }
  void ResizeConditionRanks(int32_t n) { ConditionRanks.Resize(n); }
  uint8_t AttributeRank(int32_t id) const { return AttributeRanks.Get(id); }
  void SetAttributeRank(int32_t id, uint8_t rank) { AttributeRanks.Set(id, rank); }
  void ResizeAttributeRanks(int32_t n) { AttributeRanks.Resize(n); }

  // Total experience needed to reach the level (1..50).
  int32_t ExpForLevel(int level) const;

  std::string Title;
  std::string CharSet;
  int32_t CharIndex = 0;
  uint8_t Translucent = 0;
  int32_t InitLevel = 1;
  int32_t MaxLevel = 50;
  uint8_t CanCritical = 1;
  int32_t CriticalRate = 30;
  std::string FaceSet;
  int32_t FaceIndex = 0;
  uint8_t TwoWeapons = 0;
  uint8_t FixedEquip = 0;
  uint8_t ForcedAI = 0;
  uint8_t StrongDefense = 0;
  // 300 little-endian words: parameter p at level L is word p * 50 + L - 1.
  uint8_t Curves[kParamCount * kCurveLevels * 2] = {};
  int32_t ExpBase = 30;
  int32_t ExpIncrease = 30;
  int32_t ExpCorrection = 0;
  uint8_t InitEquip[kEquipSlots * 2] = {};
  int32_t UnarmedAnimation = 1;
  TZylPlayerLearning Learning;
  uint8_t CustomSkillCommand = 0;
  std::string SkillCommandName;
  TZylRankArray ConditionRanks{kNeutralRank};
  TZylRankArray AttributeRanks{kNeutralRank};
};

class TZylPlayer : public TCatalogOf<TZylPlayerItem> {};

// Total experience for a level from base, increase and correction. The
// factor decays with the target level on every step, so level L is not
// level L - 1 plus one step. Capped at 1000000.
int32_t ZylExpForLevel(int32_t base, int32_t increase, int32_t correction, int level);
