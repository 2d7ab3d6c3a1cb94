/*
 * Binds the enemy and enemy action records to numbered chunks. DescribeField gives each chunk ID
 * its field and default, ChunkName gives its name, and Clear sets the same defaults. The condition
 * and attribute ranks each use a count chunk and a block chunk, which are reconciled after
 * loading. Before a save they are cut: trailing neutral entries and entries past the current
 * condition or attribute table count are dropped, and the shorter arrays stay in the object
 * afterwards.
 */
#include "data/database/ZD_Monster.h"

// ---- TZylMonsterActItem

void TZylMonsterActItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  // Kind, BasicAction and ConditionType are bound as one-byte fixed fields, while the switch
  // toggles use SetByte. Each default here must match Clear.
  case 1: d.SetFixed(&Kind, 1); break;
  case 2: d.SetFixed(&BasicAction, 1); break;
  case 3: d.SetInteger(&Skill, 1); break;
  case 4: d.SetInteger(&TransformTo, 1); break;
  case 5: d.SetFixed(&ConditionType, 1); break;
  case 6: d.SetInteger(&ConditionA, 0); break;
  case 7: d.SetInteger(&ConditionB, 0); break;
  case 8: d.SetInteger(&ConditionSwitch, 1); break;
  case 9: d.SetByte(&SwitchOn, 0); break;
  case 10: d.SetInteger(&SwitchOnID, 1); break;
  case 11: d.SetByte(&SwitchOff, 0); break;
  case 12: d.SetInteger(&SwitchOffID, 1); break;
  case 13: d.SetInteger(&Priority, 50); break;
  default: break;
  }
}

void TZylMonsterActItem::Clear() {
  Kind = 0;
  BasicAction = 0;
  Skill = 1;
  TransformTo = 1;
  ConditionType = 0;
  ConditionA = 0;
  ConditionB = 0;
  ConditionSwitch = 1;
  SwitchOn = 0;
  SwitchOnID = 1;
  SwitchOff = 0;
  SwitchOffID = 1;
  Priority = 50;
}

const char *TZylMonsterActItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "kind";
  case 2: return "basicAction";
  case 3: return "skill";
  case 4: return "transformTo";
  case 5: return "conditionType";
  case 6: return "conditionA";
  case 7: return "conditionB";
  case 8: return "conditionSwitch";
  case 9: return "switchOn";
  case 10: return "switchOnID";
  case 11: return "switchOff";
  case 12: return "switchOffID";
  case 13: return "priority";
  default: return nullptr;
  }
}

// ---- TZylMonsterItem

void TZylMonsterItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Chunk IDs are sparse, with 15 to 20, 23 to 25 and others absent. An ID that is not listed
  // binds nothing in this record.
  switch (id) {
  case 1: d.SetString(&Name, true); break;
  case 2: d.SetString(&Graphic, true); break;
  case 3: d.SetInteger(&Hue, 0); break;
  case 4: d.SetInteger(&MaxHP, 10); break;
  case 5: d.SetInteger(&MaxMP, 10); break;
  case 6: d.SetInteger(&Attack, 10); break;
  case 7: d.SetInteger(&Defense, 10); break;
  case 8: d.SetInteger(&Spirit, 10); break;
  case 9: d.SetInteger(&Agility, 10); break;
  case 10: d.SetByte(&Translucent, 0); break;
  case 11: d.SetInteger(&Exp, 0); break;
  case 12: d.SetInteger(&Gold, 0); break;
  case 13: d.SetInteger(&DropItem, 0); break;
  case 14: d.SetInteger(&DropRate, 100); break;
  case 21: d.SetByte(&CanCritical, 0); break;
  case 22: d.SetInteger(&CriticalRate, 30); break;
  case 26: d.SetByte(&MissesOften, 0); break;
  case 28: d.SetByte(&Airborne, 0); break;
  // Chunks 31/32 and 33/34 are count and block pairs. They can disagree in the stream until
  // LoadFromStream reconciles them.
  case 31: ConditionRanks.DescribeCount(d); break;
  case 32: ConditionRanks.DescribeBlock(d); break;
  case 33: AttributeRanks.DescribeCount(d); break;
  case 34: AttributeRanks.DescribeBlock(d); break;
  case 42: d.SetList(&Actions); break;
  default: break;
  }
}

void TZylMonsterItem::Clear() {
  Name.clear();
  Graphic.clear();
  Hue = 0;
  // The chained assignment sets all six parameters to 10, matching the DescribeField defaults.
  MaxHP = MaxMP = Attack = Defense = Spirit = Agility = 10;
  Translucent = 0;
  Exp = 0;
  Gold = 0;
  DropItem = 0;
  DropRate = 100;
  CanCritical = 0;
  CriticalRate = 30;
  MissesOften = 0;
  Airborne = 0;
  ConditionRanks.Clear();
  AttributeRanks.Clear();
  Actions.Clear();
  Actions.Add();
}

void TZylMonsterItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // Each array's count becomes the smaller of the stored count and the bytes read, and extra bytes
  // are dropped.
  ConditionRanks.Reconcile();
  AttributeRanks.Reconcile();
}

void TZylMonsterItem::SaveToStream(TStream &stream) const {
  auto *self = const_cast<TZylMonsterItem *>(this);
  // With neutral 1, ranks {0, 1, 1} lose both trailing neutral entries and the count becomes 1.
  // Ranks {0, 3, 0} with a table of 2 conditions have no trailing neutral entry, so the count is
  // capped at 2. With no table counter installed the limit is the int32 maximum, so only the
  // trailing trim applies.
  self->ConditionRanks.Cut(ZylTableCount(TZylTable::Conditions), kNeutralConditionRank);
  self->AttributeRanks.Cut(ZylTableCount(TZylTable::Attributes), kNeutralAttributeRank);
  // The base save runs after the cut, so the count and block chunks it writes already hold the
  // shorter arrays.
  TCatalogItem::SaveToStream(stream);
}

const char *TZylMonsterItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "name";
  case 2: return "graphic";
  case 3: return "hue";
  case 4: return "maxHP";
  case 5: return "maxMP";
  case 6: return "attack";
  case 7: return "defense";
  case 8: return "spirit";
  case 9: return "agility";
  case 10: return "translucent";
  case 11: return "exp";
  case 12: return "gold";
  case 13: return "dropItem";
  case 14: return "dropRate";
  case 21: return "canCritical";
  case 22: return "criticalRate";
  case 26: return "missesOften";
  case 28: return "airborne";
  case 31: return "conditionRankCount";
  case 32: return "conditionRanks";
  case 33: return "attributeRankCount";
  case 34: return "attributeRanks";
  case 42: return "actions";
  default: return nullptr;
  }
}
