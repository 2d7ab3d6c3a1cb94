#pragma once
// Items: goods, equipment, medicine, books, seeds, special and switch items.
// Every item holds every field; its type decides which ones matter.
#include <cstdint>
#include <string>

#include "core/Catalog.h"
#include "data/database/ZD_RankArray.h"

class TZylItemItem : public TCatalogItem {
public:
  explicit TZylItemItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  // Cuts the condition and attribute flags against the database first (the
  // cut stays); the actor flags are written as they are.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 67; }
  const char *ChunkName(int32_t id) const override;

  // Actors missing from the array may use or equip the item.
  uint8_t ActorFlag(int32_t id) const { return ActorFlags.Get(id); }
  void SetActorFlag(int32_t id, uint8_t v) { ActorFlags.Set(id, v); }
  void ResizeActorFlags(int32_t n) { ActorFlags.Resize(n, 0); }
  uint8_t ConditionFlag(int32_t id) const { return ConditionFlags.Get(id); }
  void SetConditionFlag(int32_t id, uint8_t v) { ConditionFlags.Set(id, v); }
  void ResizeConditionFlags(int32_t n) { ConditionFlags.Resize(n, 0); }
  uint8_t AttributeFlag(int32_t id) const { return AttributeFlags.Get(id); }
  void SetAttributeFlag(int32_t id, uint8_t v) { AttributeFlags.Set(id, v); }
  void ResizeAttributeFlags(int32_t n) { AttributeFlags.Resize(n, 0); }

  std::string Description;
  // 0 common, 1 weapon, 2 shield, 3 armor, 4 helmet, 5 accessory, 6 medicine,
  // 7 book, 8 seed, 9 special, 10 switch.
  uint8_t ItemType = 0;
  int32_t Price = 0;
  int32_t Uses = 1;
  // Attack, defense, spirit, agility.
  int32_t ParamChange[4] = {};
  uint8_t TwoHanded = 0;
  int32_t WeaponMPCost = 0;
  int32_t HitRate = 90;
  int32_t CriticalBonus = 0;
  int32_t Animation = 1;
  uint8_t FirstStrike = 0;
  uint8_t AttackTwice = 0;
  uint8_t AttackAll = 0;
  uint8_t IgnoreEvasion = 0;
  uint8_t PreventCritical = 0;
  uint8_t RaiseEvasion = 0;
  uint8_t HalfMPCost = 0;
  uint8_t NoTerrainDamage = 0;
  uint8_t MedicineScope = 0;
  int32_t HPPercent = 0;
  int32_t HPPoints = 0;
  int32_t MPPercent = 0;
  int32_t MPPoints = 0;
  uint8_t FieldOnly = 0;
  uint8_t DeadOnly = 0;
  // Max HP, max MP, attack, defense, spirit, agility.
  int32_t ParamGain[6] = {};
  uint8_t UseMessageMode = 0;
  int32_t Skill = 1;
  int32_t Switch = 1;
  uint8_t InField = 1;
  uint8_t InBattle = 0;
  TZylRankArray ActorFlags{1};
  TZylRankArray ConditionFlags{0};
  TZylRankArray AttributeFlags{0};
  int32_t ConditionRate = 0;
};

class TZylItem : public TCatalogOf<TZylItemItem> {};
