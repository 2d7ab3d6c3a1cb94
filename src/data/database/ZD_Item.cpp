/*
 * Binds an item record's many fields to chunk IDs and dump names. Two ID ranges map to arrays by
 * offset, and chunks 61..66 hand the count and block of three flag arrays to those arrays. Loading
 * reconciles each flag array after the base read. Saving reconciles the actor flags and cuts the
 * condition and attribute flags against table counts, then does the base write.
 */
#include "data/database/ZD_Item.h"

#include <algorithm>

void TZylItemItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Example: chunk 13 binds ParamChange[2] and chunk 44 binds ParamGain[3], which ChunkName calls
  // spiritChange and defenseGain.
  if (id >= 11 && id <= 14) {
    d.SetInteger(&ParamChange[id - 11], 0);
    return;
  }
  if (id >= 41 && id <= 46) {
    d.SetInteger(&ParamGain[id - 41], 0);
    return;
  }
  switch (id) {
  case 1: d.SetString(&Name, true); break;
  case 2: d.SetString(&Description, true); break;
  // Type and scope values are stored as one fixed byte through SetFixed, while the yes/no fields
  // use SetByte with a default.
  case 3: d.SetFixed(&ItemType, 1); break;
  case 5: d.SetInteger(&Price, 0); break;
  case 6: d.SetInteger(&Uses, 1); break;
  case 15: d.SetFixed(&TwoHanded, 1); break;
  case 16: d.SetInteger(&WeaponMPCost, 0); break;
  case 17: d.SetInteger(&HitRate, 90); break;
  case 18: d.SetInteger(&CriticalBonus, 0); break;
  case 20: d.SetInteger(&Animation, 1); break;
  case 21: d.SetByte(&FirstStrike, 0); break;
  case 22: d.SetByte(&AttackTwice, 0); break;
  case 23: d.SetByte(&AttackAll, 0); break;
  case 24: d.SetByte(&IgnoreEvasion, 0); break;
  case 25: d.SetByte(&PreventCritical, 0); break;
  case 26: d.SetByte(&RaiseEvasion, 0); break;
  case 27: d.SetByte(&HalfMPCost, 0); break;
  case 28: d.SetByte(&NoTerrainDamage, 0); break;
  case 31: d.SetFixed(&MedicineScope, 1); break;
  case 32: d.SetInteger(&HPPercent, 0); break;
  case 33: d.SetInteger(&HPPoints, 0); break;
  case 34: d.SetInteger(&MPPercent, 0); break;
  case 35: d.SetInteger(&MPPoints, 0); break;
  case 37: d.SetByte(&FieldOnly, 0); break;
  case 38: d.SetByte(&DeadOnly, 0); break;
  case 51: d.SetFixed(&UseMessageMode, 1); break;
  case 53: d.SetInteger(&Skill, 1); break;
  case 55: d.SetInteger(&Switch, 1); break;
  case 57: d.SetByte(&InField, 1); break;
  case 58: d.SetByte(&InBattle, 0); break;
  // Each flag array is described as a count chunk followed by its block chunk on the next ID.
  case 61: ActorFlags.DescribeCount(d); break;
  case 62: ActorFlags.DescribeBlock(d); break;
  case 63: ConditionFlags.DescribeCount(d); break;
  case 64: ConditionFlags.DescribeBlock(d); break;
  case 65: AttributeFlags.DescribeCount(d); break;
  case 66: AttributeFlags.DescribeBlock(d); break;
  case 67: d.SetInteger(&ConditionRate, 0); break;
  default: break;
  }
}

void TZylItemItem::Clear() {
  Name.clear();
  Description.clear();
  ItemType = 0;
  Price = 0;
  Uses = 1;
  // std::begin and std::end span the whole C array, so every element is zeroed whatever its
  // length.
  std::fill(std::begin(ParamChange), std::end(ParamChange), 0);
  TwoHanded = 0;
  WeaponMPCost = 0;
  HitRate = 90;
  CriticalBonus = 0;
  Animation = 1;
  FirstStrike = AttackTwice = AttackAll = IgnoreEvasion = 0;
  PreventCritical = RaiseEvasion = HalfMPCost = NoTerrainDamage = 0;
  MedicineScope = 0;
  HPPercent = HPPoints = MPPercent = MPPoints = 0;
  FieldOnly = 0;
  DeadOnly = 0;
  std::fill(std::begin(ParamGain), std::end(ParamGain), 0);
  UseMessageMode = 0;
  Skill = 1;
  Switch = 1;
  InField = 1;
  InBattle = 0;
  ActorFlags.Clear();
  ConditionFlags.Clear();
  AttributeFlags.Clear();
  ConditionRate = 0;
}

void TZylItemItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // Called after the base read, once both chunks of each flag pair have been read in.
  ActorFlags.Reconcile();
  ConditionFlags.Reconcile();
  AttributeFlags.Reconcile();
}

void TZylItemItem::SaveToStream(TStream &stream) const {
  // SaveToStream is const in its interface but adjusts the flag arrays before writing, so it casts
  // const away.
  auto *self = const_cast<TZylItemItem *>(this);
  self->ActorFlags.Reconcile();
  // Actor flags are only reconciled, while conditions and attributes are cut to the counts that
  // ZylTableCount returns for those tables.
  self->ConditionFlags.Cut(ZylTableCount(TZylTable::Conditions), 0);
  self->AttributeFlags.Cut(ZylTableCount(TZylTable::Attributes), 0);
  // The adjustments come first because the base write emits the count and block chunks from the
  // arrays as they are at this point.
  TCatalogItem::SaveToStream(stream);
}

const char *TZylItemItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "name";
  case 2: return "description";
  case 3: return "itemType";
  case 5: return "price";
  case 6: return "uses";
  case 11: return "attackChange";
  case 12: return "defenseChange";
  case 13: return "spiritChange";
  case 14: return "agilityChange";
  case 15: return "twoHanded";
  case 16: return "weaponMPCost";
  case 17: return "hitRate";
  case 18: return "criticalBonus";
  case 20: return "animation";
  case 21: return "firstStrike";
  case 22: return "attackTwice";
  case 23: return "attackAll";
  case 24: return "ignoreEvasion";
  case 25: return "preventCritical";
  case 26: return "raiseEvasion";
  case 27: return "halfMPCost";
  case 28: return "noTerrainDamage";
  case 31: return "medicineScope";
  case 32: return "hpPercent";
  case 33: return "hpPoints";
  case 34: return "mpPercent";
  case 35: return "mpPoints";
  case 37: return "fieldOnly";
  case 38: return "deadOnly";
  case 41: return "maxHPGain";
  case 42: return "maxMPGain";
  case 43: return "attackGain";
  case 44: return "defenseGain";
  case 45: return "spiritGain";
  case 46: return "agilityGain";
  case 51: return "useMessageMode";
  case 53: return "skill";
  case 55: return "switch";
  case 57: return "inField";
  case 58: return "inBattle";
  case 61: return "actorFlagCount";
  case 62: return "actorFlags";
  case 63: return "conditionFlagCount";
  case 64: return "conditionFlags";
  case 65: return "attributeFlagCount";
  case 66: return "attributeFlags";
  case 67: return "conditionRate";
  // Unnamed IDs, including gaps such as 4 and 19, give nullptr.
  default: return nullptr;
  }
}
