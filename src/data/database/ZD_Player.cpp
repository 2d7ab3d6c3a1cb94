/*
 * Binds the actor and learned-skill records to numbered chunks like the other database records. It
 * also keeps two fixed byte blocks, the parameter curves and the starting equipment, as
 * little-endian 16-bit words. Param, SetParam, Equip and SetEquip reach those words through
 * PutWord and GetWord after range checks. Clear fills the curves from three built-in tables, each
 * shared by two parameters. The rank arrays are reconciled after load and cut before save, and
 * ZylExpForLevel sums a growing step per level under a decaying factor plus a flat correction.
 */
#include "data/database/ZD_Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Clipboard.h"

namespace {

// Default curves for levels 1..50: A for max HP and MP, B for attack and
// defense, C for spirit and agility.
constexpr uint16_t kCurveA[50] = {40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112,
                                  120, 127, 135, 143, 151, 160, 168, 177, 186, 195, 205, 215, 225,
                                  236, 247, 258, 269, 281, 293, 305, 318, 331, 345, 359, 373, 388,
                                  404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600};
constexpr uint16_t kCurveB[50] = {15,  16,  18,  19,  20,  22,  23,  25,  26,  28,  30, 31, 33,
                                  35,  37,  38,  40,  42,  44,  47,  49,  51,  53,  55, 58, 60,
                                  63,  65,  68,  71,  74,  77,  80,  83,  86,  89,  93, 96, 100,
                                  103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150};
constexpr uint16_t kCurveC[50] = {20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,
                                  61,  64,  68,  72,  76,  81,  85,  89,  94,  98,  103, 108, 113,
                                  119, 124, 129, 135, 141, 147, 153, 160, 166, 173, 180, 187, 194,
                                  202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300};

// Index counts words, not bytes: v lands at byte offset index * 2, low byte first. No bound is
// checked, so callers must keep index inside the block.
void PutWord(uint8_t *block, int index, uint16_t v) {
  block[index * 2] = static_cast<uint8_t>(v & 0xFF);
  block[index * 2 + 1] = static_cast<uint8_t>(v >> 8);
}

// Reads, through GetLE16, the byte pair at the same word index that PutWord writes.
uint16_t GetWord(const uint8_t *block, int index) {
  return GetLE16(block + index * 2);
}

} // namespace

// ---- TZylPlayerLearningItem

void TZylPlayerLearningItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1: d.SetInteger(&Level, 1); break;
  case 2: d.SetInteger(&Skill, 1); break;
  default: break;
  }
}

void TZylPlayerLearningItem::Clear() {
  Level = 1;
  Skill = 1;
}

const char *TZylPlayerLearningItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "level";
  case 2: return "skill";
  default: return nullptr;
  }
}

// ---- TZylPlayerItem

TZylPlayerItem::TZylPlayerItem(int32_t id) : TCatalogItem(id) {
  // Clear also fills the curve block, so a new actor starts with the default curves.
  Clear();
}

void TZylPlayerItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1: d.SetString(&Name, true); break;
  case 2: d.SetString(&Title, true); break;
  case 3: d.SetString(&CharSet, true); break;
  case 4: d.SetInteger(&CharIndex, 0); break;
  case 5: d.SetByte(&Translucent, 0); break;
  case 7: d.SetInteger(&InitLevel, 1); break;
  case 8: d.SetInteger(&MaxLevel, 50); break;
  case 9: d.SetByte(&CanCritical, 1); break;
  case 10: d.SetInteger(&CriticalRate, 30); break;
  case 15: d.SetString(&FaceSet, true); break;
  case 16: d.SetInteger(&FaceIndex, 0); break;
  case 21: d.SetByte(&TwoWeapons, 0); break;
  case 22: d.SetByte(&FixedEquip, 0); break;
  case 23: d.SetByte(&ForcedAI, 0); break;
  case 24: d.SetByte(&StrongDefense, 0); break;
  // Both blocks are bound by address and byte size: the curves take 600 bytes (6 parameters x 50
  // levels x 2), and InitEquip at chunk 51 takes 10 bytes (5 slots x 2).
  case 31: d.SetFixed(Curves, sizeof Curves); break;
  case 41: d.SetInteger(&ExpBase, 30); break;
  case 42: d.SetInteger(&ExpIncrease, 30); break;
  case 43: d.SetInteger(&ExpCorrection, 0); break;
  case 51: d.SetFixed(InitEquip, sizeof InitEquip); break;
  case 56: d.SetInteger(&UnarmedAnimation, 1); break;
  case 63: d.SetList(&Learning); break;
  case 66: d.SetByte(&CustomSkillCommand, 0); break;
  case 67: d.SetString(&SkillCommandName, true); break;
  case 71: ConditionRanks.DescribeCount(d); break;
  case 72: ConditionRanks.DescribeBlock(d); break;
  case 73: AttributeRanks.DescribeCount(d); break;
  case 74: AttributeRanks.DescribeBlock(d); break;
  default: break;
  }
}

void TZylPlayerItem::Clear() {
  Name.clear();
  Title.clear();
  CharSet.clear();
  CharIndex = 0;
  Translucent = 0;
  InitLevel = 1;
  MaxLevel = 50;
  CanCritical = 1;
  CriticalRate = 30;
  FaceSet.clear();
  FaceIndex = 0;
  TwoWeapons = 0;
  FixedEquip = 0;
  ForcedAI = 0;
  StrongDefense = 0;
  // Max HP and MP share curve A, attack and defense share curve B, and spirit and agility share
  // curve C, in parameter order 0..5.
  const uint16_t *defaults[kParamCount] = {kCurveA, kCurveA, kCurveB, kCurveB, kCurveC, kCurveC};
  // For example, parameter 2 (attack) at level 1 goes to word 2 * 50 + 0 = 100, which is bytes 200
  // and 201.
  for (int p = 0; p < kParamCount; ++p)
    for (int l = 0; l < kCurveLevels; ++l)
      PutWord(Curves, p * kCurveLevels + l, defaults[p][l]);
  ExpBase = 30;
  ExpIncrease = 30;
  ExpCorrection = 0;
  // Zeroing all ten bytes sets each of the five starting slots to item 0.
  std::fill(std::begin(InitEquip), std::end(InitEquip), uint8_t{0});
  UnarmedAnimation = 1;
  // Learning stays empty after a reset, unlike a monster's action list, which is given one entry.
  Learning.Clear();
  CustomSkillCommand = 0;
  SkillCommandName.clear();
  ConditionRanks.Clear();
  AttributeRanks.Clear();
}

void TZylPlayerItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  ConditionRanks.Reconcile();
  AttributeRanks.Reconcile();
}

void TZylPlayerItem::SaveToStream(TStream &stream) const {
  auto *self = const_cast<TZylPlayerItem *>(this);
  // Both arrays are cut back to rank 2 (C), each limited by its own table count. For example, a
  // condition row {0, 2, 2, 2} is saved as a single entry.
  self->ConditionRanks.Cut(ZylTableCount(TZylTable::Conditions), kNeutralRank);
  self->AttributeRanks.Cut(ZylTableCount(TZylTable::Attributes), kNeutralRank);
  TCatalogItem::SaveToStream(stream);
}

uint16_t TZylPlayerItem::Param(int p, int level) const {
  // Level is 1-based and the block is 0-based, so Param(1, 50) reads word 1 * 50 + 49 = 99. Any
  // out-of-range argument reads as 0 instead of failing.
  if (p < 0 || p >= kParamCount || level < 1 || level > kCurveLevels)
    return 0;
  return GetWord(Curves, p * kCurveLevels + level - 1);
}

// Out-of-range arguments are ignored and nothing is written.
void TZylPlayerItem::SetParam(int p, int level, uint16_t value) {
  if (p >= 0 && p < kParamCount && level >= 1 && level <= kCurveLevels)
    PutWord(Curves, p * kCurveLevels + level - 1, value);
}

// Slot s is word s, at bytes 2s and 2s + 1. A bad slot reads as item 0.
uint16_t TZylPlayerItem::Equip(int slot) const {
  return slot >= 0 && slot < kEquipSlots ? GetWord(InitEquip, slot) : 0;
}

void TZylPlayerItem::SetEquip(int slot, uint16_t item) {
  if (slot >= 0 && slot < kEquipSlots)
    PutWord(InitEquip, slot, item);
}

int32_t TZylPlayerItem::ExpForLevel(int level) const {
  // Forwards this actor's three experience settings. MaxLevel is not applied to the level passed
  // in.
  return ZylExpForLevel(ExpBase, ExpIncrease, ExpCorrection, level);
}

const char *TZylPlayerItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "name";
  case 2: return "title";
  case 3: return "charSet";
  case 4: return "charIndex";
  case 5: return "translucent";
  case 7: return "initLevel";
  case 8: return "maxLevel";
  case 9: return "canCritical";
  case 10: return "criticalRate";
  case 15: return "faceSet";
  case 16: return "faceIndex";
  case 21: return "twoWeapons";
  case 22: return "fixedEquip";
  case 23: return "forcedAI";
  case 24: return "strongDefense";
  case 31: return "paramCurves";
  case 41: return "expBase";
  case 42: return "expIncrease";
  case 43: return "expCorrection";
  case 51: return "initEquip";
  case 56: return "unarmedAnimation";
  case 63: return "learning";
  case 66: return "customSkillCommand";
  case 67: return "skillCommandName";
  case 71: return "conditionRankCount";
  case 72: return "conditionRanks";
  case 73: return "attributeRankCount";
  case 74: return "attributeRanks";
  default: return nullptr;
  }
}

int32_t ZylExpForLevel(int32_t base, int32_t increase, int32_t correction, int level) {
  // Worked example with base 30, increase 30 and correction 0: the factor starts at 1.8 and level
  // 2 gives 30. Level 3 adds trunc(54) for a total of 84, and the next factor becomes 0.806 * 0.8
  // + 1 = 1.6448. Level 1 or lower skips the loop and returns 0.
  double total = 0;
  double step = base;
  double factor = 1.5 + increase * 0.01;
  for (int i = 1; i < level; ++i) {
    // The correction is added once per step, so a negative correction can push the total below
    // zero. The loop only tests the upper cap.
    total = total + std::trunc(step) + correction;
    step = step * factor;
    factor = (0.8 + level * 0.002) * (factor - 1) + 1;
    // Once the total passes 999999 the result is fixed at 1000000, which also ends the loop early.
    if (total > 999999)
      return 1000000;
  }
  // Only damaged values get here below the 32-bit range (or as NaN).
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  // Totals above 999999 have already returned, so only the lower end needs clamping. A NaN fails
  // the >= test and also yields the minimum.
  return total >= lowest ? static_cast<int32_t>(total) : std::numeric_limits<int32_t>::min();
}
