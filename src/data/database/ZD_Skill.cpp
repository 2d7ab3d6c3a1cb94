/*
 * Maps each skill field to a numbered chunk with its default, and names those chunks. Clear sets
 * the same defaults that DescribeField passes, so the two must change together. Loading reconciles
 * the condition and attribute flag arrays with their stored counts. Saving first cuts both arrays
 * against the current condition and attribute table sizes, dropping trailing zero flags, so the
 * item itself changes when it is written.
 */
#include "data/database/ZD_Skill.h"

#include <algorithm>

void TZylSkillItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Example: chunk 33 maps to Affects[2], the attack entry.
  if (id >= 31 && id <= 36) {
    d.SetByte(&Affects[id - 31], 0);
    return;
  }
  switch (id) {
  case 1: d.SetString(&Name, true); break;
  case 2: d.SetString(&Description, true); break;
  case 3: d.SetString(&UseMessage1, true); break;
  case 4: d.SetString(&UseMessage2, true); break;
  case 7: d.SetInteger(&FailureMessage, 0); break;
  case 8: d.SetFixed(&SkillType, 1); break;
  case 11: d.SetInteger(&MPCost, 0); break;
  case 12: d.SetFixed(&Scope, 1); break;
  case 13: d.SetInteger(&Switch, 1); break;
  case 14: d.SetInteger(&Animation, 1); break;
  case 16: d.SetRecord(&Sound); break;
  case 18: d.SetByte(&InField, 1); break;
  case 19: d.SetByte(&InBattle, 0); break;
  case 21: d.SetInteger(&PhysicalRelation, 0); break;
  case 22: d.SetInteger(&SpiritRelation, 3); break;
  case 23: d.SetInteger(&Variance, 4); break;
  case 24: d.SetInteger(&BaseEffect, 0); break;
  case 25: d.SetInteger(&SuccessRate, 100); break;
  case 37: d.SetByte(&Absorb, 0); break;
  case 38: d.SetByte(&IgnoreDefense, 0); break;
  // Each flag array takes two chunks, the count (41, 43) and the byte block (42, 44); the block is
  // described with the count held at that moment as its size.
  case 41: ConditionFlags.DescribeCount(d); break;
  case 42: ConditionFlags.DescribeBlock(d); break;
  case 43: AttributeFlags.DescribeCount(d); break;
  case 44: AttributeFlags.DescribeBlock(d); break;
  case 45: d.SetByte(&AttribDefenseChange, 0); break;
  default: break;
  }
}

void TZylSkillItem::Clear() {
  Name.clear();
  Description.clear();
  UseMessage1.clear();
  UseMessage2.clear();
  FailureMessage = 0;
  SkillType = 0;
  MPCost = 0;
  Scope = 0;
  // Switch and Animation clear to 1, not 0, matching their defaults in DescribeField.
  Switch = 1;
  Animation = 1;
  Sound.Clear();
  InField = 1;
  InBattle = 0;
  PhysicalRelation = 0;
  SpiritRelation = 3;
  Variance = 4;
  BaseEffect = 0;
  SuccessRate = 100;
  std::fill(std::begin(Affects), std::end(Affects), uint8_t{0});
  Absorb = 0;
  IgnoreDefense = 0;
  // Empty arrays read every flag as the missing value 0.
  ConditionFlags.Clear();
  AttributeFlags.Clear();
  AttribDefenseChange = 0;
}

void TZylSkillItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // A file's count may disagree with its block; reconciling keeps only the entries both cover.
  ConditionFlags.Reconcile();
  AttributeFlags.Reconcile();
}

void TZylSkillItem::SaveToStream(TStream &stream) const {
  // Cutting modifies the arrays, hence the cast away from const.
  auto *self = const_cast<TZylSkillItem *>(this);
  // Example: with 20 conditions and the last nonzero flag at entry 5, the array is cut to 5
  // entries; with 30 nonzero entries it is cut to 20.
  self->ConditionFlags.Cut(ZylTableCount(TZylTable::Conditions), 0);
  self->AttributeFlags.Cut(ZylTableCount(TZylTable::Attributes), 0);
  TCatalogItem::SaveToStream(stream);
}

// IDs without a field, such as 5 or 26, return nullptr.
const char *TZylSkillItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "name";
  case 2: return "description";
  case 3: return "useMessage1";
  case 4: return "useMessage2";
  case 7: return "failureMessage";
  case 8: return "skillType";
  case 11: return "mpCost";
  case 12: return "scope";
  case 13: return "switch";
  case 14: return "animation";
  case 16: return "sound";
  case 18: return "inField";
  case 19: return "inBattle";
  case 21: return "physicalRelation";
  case 22: return "spiritRelation";
  case 23: return "variance";
  case 24: return "baseEffect";
  case 25: return "successRate";
  case 31: return "affectsHP";
  case 32: return "affectsMP";
  case 33: return "affectsAttack";
  case 34: return "affectsDefense";
  case 35: return "affectsSpirit";
  case 36: return "affectsAgility";
  case 37: return "absorb";
  case 38: return "ignoreDefense";
  case 41: return "conditionFlagCount";
  case 42: return "conditionFlags";
  case 43: return "attributeFlagCount";
  case 44: return "attributeFlags";
  case 45: return "attribDefenseChange";
  default: return nullptr;
  }
}
