/*
 * Binds the troop, troop member, battle event page and page trigger records to numbered chunks.
 * DescribeField ties each chunk ID to a field and its default, ChunkName gives the same IDs their
 * names, and Clear resets each field to the same defaults. An ID outside a switch binds nothing
 * and has no name. The terrain flags travel as two chunks, a count and a byte block, and are
 * reconciled after loading and before saving, so the count never exceeds the bytes held.
 */
#include "data/database/ZD_MonGroup.h"

// ---- TZylMonGroupMonsterItem

void TZylMonGroupMonsterItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Each setter's second argument is the value Clear assigns, so the two must be changed together.
  switch (id) {
  case 1: d.SetInteger(&Monster, 1); break;
  case 2: d.SetInteger(&X, 0); break;
  case 3: d.SetInteger(&Y, 0); break;
  case 4: d.SetByte(&HiddenAtStart, 0); break;
  default: break;
  }
}

void TZylMonGroupMonsterItem::Clear() {
  Monster = 1;
  X = 0;
  Y = 0;
  HiddenAtStart = 0;
}

const char *TZylMonGroupMonsterItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "monster";
  case 2: return "x";
  case 3: return "y";
  case 4: return "hiddenAtStart";
  default: return nullptr;
  }
}

// ---- TZylBattleEventTrigger

void TZylBattleEventTrigger::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  // Conditions is a single byte holding the bc* bits declared in the header.
  case 1: d.SetFixed(&Conditions, 1); break;
  case 2: d.SetInteger(&SwitchA, 1); break;
  case 3: d.SetInteger(&SwitchB, 1); break;
  case 4: d.SetInteger(&Variable, 1); break;
  case 5: d.SetInteger(&VariableValue, 0); break;
  case 6: d.SetInteger(&TurnA, 0); break;
  case 7: d.SetInteger(&TurnB, 0); break;
  case 8: d.SetInteger(&ExhaustionFrom, 0); break;
  case 9: d.SetInteger(&ExhaustionTo, 100); break;
  // Monster defaults to 0, the first member, because it indexes the member list from 0; Player
  // defaults to 1.
  case 10: d.SetInteger(&Monster, 0); break;
  case 11: d.SetInteger(&MonsterHPFrom, 0); break;
  case 12: d.SetInteger(&MonsterHPTo, 100); break;
  case 13: d.SetInteger(&Player, 1); break;
  case 14: d.SetInteger(&PlayerHPFrom, 0); break;
  case 15: d.SetInteger(&PlayerHPTo, 100); break;
  default: break;
  }
}

void TZylBattleEventTrigger::Clear() {
  Conditions = 0;
  SwitchA = 1;
  SwitchB = 1;
  Variable = 1;
  VariableValue = 0;
  TurnA = 0;
  TurnB = 0;
  ExhaustionFrom = 0;
  ExhaustionTo = 100;
  Monster = 0;
  MonsterHPFrom = 0;
  MonsterHPTo = 100;
  Player = 1;
  PlayerHPFrom = 0;
  PlayerHPTo = 100;
}

const char *TZylBattleEventTrigger::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "conditions";
  case 2: return "switchA";
  case 3: return "switchB";
  case 4: return "variable";
  case 5: return "variableValue";
  case 6: return "turnA";
  case 7: return "turnB";
  case 8: return "exhaustionFrom";
  case 9: return "exhaustionTo";
  case 10: return "monster";
  case 11: return "monsterHPFrom";
  case 12: return "monsterHPTo";
  case 13: return "player";
  case 14: return "playerHPFrom";
  case 15: return "playerHPTo";
  default: return nullptr;
  }
}

// ---- TZylBattleEventPageItem

void TZylBattleEventPageItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  // Chunk 2 is the nested trigger record. Chunks 11 and 12 bind the script size and bytes, which
  // are not declared in this class.
  case 2: d.SetRecord(&Trigger); break;
  case 11: d.SetInteger(&ScriptSize, 0); break;
  case 12: d.SetDynamic(&ScriptData); break;
  default: break;
  }
}

void TZylBattleEventPageItem::Clear() {
  Trigger.Clear();
  TZylBaseEventPageItem::Clear();
}

const char *TZylBattleEventPageItem::ChunkName(int32_t id) const {
  switch (id) {
  case 2: return "trigger";
  case 11: return "scriptSize";
  case 12: return "scriptData";
  default: return nullptr;
  }
}

// ---- TZylMonGroupItem

void TZylMonGroupItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1: d.SetString(&Name, true); break;
  case 2: d.SetList(&Members); break;
  // Chunk 4 carries the stored count and chunk 5 the byte block. The two may disagree until
  // Reconcile runs after loading.
  case 4: TerrainFlags.DescribeCount(d); break;
  case 5: TerrainFlags.DescribeBlock(d); break;
  case 11: d.SetList(&Pages); break;
  default: break;
  }
}

void TZylMonGroupItem::Clear() {
  Name.clear();
  Members.Clear();
  TerrainFlags.Clear();
  // Adding after clearing leaves a cleared troop with exactly one empty page.
  Pages.Clear();
  Pages.Add();
}

void TZylMonGroupItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // A count larger than the bytes read is lowered to the bytes read, and bytes past the count are
  // dropped, so Get and Set see one length.
  TerrainFlags.Reconcile();
}

void TZylMonGroupItem::SaveToStream(TStream &stream) const {
  // Only Reconcile runs here, not Cut, so trailing entries equal to the missing value are still
  // written. The const_cast is needed because Reconcile changes the array in place.
  const_cast<TZylMonGroupItem *>(this)->TerrainFlags.Reconcile();
  TCatalogItem::SaveToStream(stream);
}

const char *TZylMonGroupItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "name";
  case 2: return "members";
  case 4: return "terrainFlagCount";
  case 5: return "terrainFlags";
  case 11: return "pages";
  default: return nullptr;
  }
}
