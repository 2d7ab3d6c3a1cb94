// The actor page's logic without windows: experience rows, the curve
// generator, drawing curves with the pointer, equipment, learned skills,
// ranks and the starting party.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "data/database/PlayerEdit.h"
#include "data/database/SystemEdit.h"
#include "data/database/ZD_Item.h"
#include "data/database/ZD_Skill.h"
#include "data/database/ZD_System.h"

// Each case builds the 50-level table from base, increase and correction, then checks one
// cumulative total and the two formatted rows; a negative total or a null row skips that check.
TEST(PlayerExpTable, TotalsAndRows) {
  const struct {
    int32_t base, increase, correction;
    int level;
    int32_t total;
    const char *totalLine, *nextLine;
  } cases[] = {
      {30, 30, 0, 1, 0, "Ｌ 1 :      0", "Ｌ 1 :     30"},
      {30, 30, 0, 2, 30, "Ｌ 2 :     30", "Ｌ 2 :     54"},
      {30, 30, 0, 3, 84, "Ｌ 3 :     84", nullptr},
      // factor 1.5, then (0.8 + 3 * 0.002) * 0.5 + 1: 10 + 5, 15 + 5.
      {10, 0, 5, 3, 35, "Ｌ 3 :     35", nullptr},
      {10, 0, 5, 50, -1, nullptr, "Ｌ50 : ------"},
  };
  for (const auto &c : cases) {
    const auto table = ZylExpTable(c.base, c.increase, c.correction);
    if (c.total >= 0) {
      EXPECT_EQ(table[c.level - 1], c.total) << c.level;
    }
    if (c.totalLine) {
      EXPECT_EQ(ExpTotalLine(table, c.level), c.totalLine);
    }
    // The next row is the experience from this level to the following one: 30 - 0 at level 1 and
    // 84 - 30 = 54 at level 2; level 50 has no following level, so it shows dashes.
    if (c.nextLine) {
      EXPECT_EQ(ExpNextLine(table, c.level), c.nextLine);
    }
  }
}

// Scans upward for the first capped level, then checks that every later level stays at kExpCap and
// shows dashes in its total row.
TEST(PlayerExpTable, CapHoldsFromTheFirstLevelBeyondIt) {
  const auto table = ZylExpTable(50, 50, 40);
  int first = 0;
  for (int level = 1; level <= 50 && !first; ++level)
    if (table[level - 1] == kExpCap)
      first = level;
  ASSERT_GT(first, 2) << "the steepest values reach the cap inside the table";
  for (int level = first; level <= 50; ++level) {
    EXPECT_EQ(table[level - 1], kExpCap);
    EXPECT_EQ(ExpTotalLine(table, level).substr(ExpTotalLine(table, level).size() - 6), "------");
  }
  // The level just before the first capped one is still under kExpCap, so first marks where the
  // cap begins.
  EXPECT_LT(table[first - 2], kExpCap);
  // The row before the cap has nothing left to reach.
  const std::string before = ExpNextLine(table, first - 1);
  EXPECT_EQ(before.substr(before.size() - 6), "------");
  const std::string earlier = ExpNextLine(table, first - 2);
  // The next row two levels below the first capped one is an ordinary number, read after the
  // colon, equal to the step between the two totals.
  EXPECT_EQ(std::stoi(earlier.substr(earlier.find(':') + 1)), table[first - 2] - table[first - 3]);
}

// CurveControlPoints gives four (level, value) points: the ends at levels 1 and 50 hold s and t,
// and g moves the two inner levels, 16 and 32 for g 0 and 22 and 38 for g 3. Swapping s and t
// mirrors the values but keeps the levels, as the first two cases show.
TEST(ParamCurve, ControlPointsTruncateTowardZero) {
  const struct {
    int32_t s, t;
    int g;
    std::array<TCurvePoint, 4> points;
  } cases[] = {
      {100, 600, 3, {{{1, 100}, {22, 200}, {38, 360}, {50, 600}}}},
      {600, 100, 3, {{{1, 600}, {22, 500}, {38, 340}, {50, 100}}}},
      {1, 8, 0, {{{1, 1}, {16, 3}, {32, 5}, {50, 8}}}},
      // -112 / 50 and -224 / 50 round toward zero: -2 and -4.
      {8, 1, 0, {{{1, 8}, {16, 6}, {32, 4}, {50, 1}}}},
      {10, 510, -2, {{{1, 10}, {12, 210}, {28, 370}, {50, 510}}}},
      {10, 510, 8, {{{1, 10}, {32, 10}, {48, 170}, {50, 510}}}},
  };
  for (const auto &c : cases) {
    const auto p = CurveControlPoints(c.s, c.t, c.g);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p[i].X, c.points[i].X) << c.s << " " << c.t << " " << c.g << " point " << i;
      EXPECT_EQ(p[i].Y, c.points[i].Y) << c.s << " " << c.t << " " << c.g << " point " << i;
    }
  }
}

namespace {

// The lowest rounded value over each column, found by dense stepping.
TParamCurve DenseReference(int32_t s, int32_t t, int g) {
  const auto p = CurveControlPoints(s, t, g);
  TParamCurve lowest;
  // Each column starts far above any curve value, so its first sample always replaces it.
  lowest.fill(1 << 30);
  // The steps are fine enough that consecutive x samples lie much closer than one level apart, so
  // each column from 1 to 50 gets samples.
  const int steps = 400000;
  for (int i = 0; i <= steps; ++i) {
    const double u = double(i) / steps, w = 1 - u;
    // Bernstein weights of the cubic Bezier curve through the four control points; they sum to 1
    // for every u.
    const double a = w * w * w, b = 3 * w * w * u, c = 3 * w * u * u, d = u * u * u;
    const double x = a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X;
    const double y = a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y;
    // Rounding half up maps x to its nearest level; samples outside 1 to 50 are dropped.
    const int col = int(std::floor(x + 0.5));
    if (col >= 1 && col <= 50)
      lowest[col - 1] = std::min<int32_t>(lowest[col - 1], int32_t(std::floor(y + 0.5)));
  }
  // The ends are pinned to s and t, which the generated curve must hit exactly.
  lowest.front() = s;
  lowest.back() = t;
  return lowest;
}

} // namespace

// GenerateParamCurve must keep both ends, stay within 1 of the dense reference at every inner
// level, and move only in the direction from s to t.
TEST(ParamCurve, GeneratedCurvesFollowTheCubic) {
  const struct {
    int32_t s, t;
    int g;
  } cases[] = {{1, 999, -2}, {1, 999, 8}, {40, 600, 3}, {20, 300, 5}, {900, 5, 0}, {100, 100, 3}};
  for (const auto &c : cases) {
    const TParamCurve curve = GenerateParamCurve(c.s, c.t, c.g);
    const TParamCurve dense = DenseReference(c.s, c.t, c.g);
    EXPECT_EQ(curve.front(), c.s);
    EXPECT_EQ(curve.back(), c.t);
    for (int level = 2; level <= 49; ++level) {
      EXPECT_NEAR(curve[level - 1], dense[level - 1], 1) << c.g << " level " << level;
      // Rising ends give a curve that never falls, falling ends one that
      // never rises.
      if (c.s <= c.t)
        EXPECT_GE(curve[level - 1], curve[level - 2]) << c.g << " level " << level;
      else
        EXPECT_LE(curve[level - 1], curve[level - 2]) << c.g << " level " << level;
    }
  }
  // Flat ends give a flat curve.
  for (int32_t v : GenerateParamCurve(100, 100, 3))
    EXPECT_EQ(v, 100);
  // Early growth is ahead of late growth in the middle levels.
  EXPECT_GT(GenerateParamCurve(1, 999, -2)[24], GenerateParamCurve(1, 999, 8)[24]);
}

TEST(ParamCurve, PresetsDrawInAFixedOrder) {
  // The numbers each call receives, and what it answers.
  struct TScript {
    // Each pair is the argument the random function should receive and the answer it gives, taken
    // front to back, so the order of the draws is checked as well as their values.
    std::deque<std::pair<int, int>> calls;
    std::function<int(int)> Fn() {
      return [this](int n) {
        EXPECT_FALSE(calls.empty());
        auto [expectN, answer] = calls.front();
        calls.pop_front();
        EXPECT_EQ(n, expectN);
        return answer;
      };
    }
  };
  // Max HP, genius: c = 10: 1 -> Random(11) = 4 -> 4 + 50; 10 * (80 + 19)
  // + Random(10) = 7; growth Random(3) + 2.
  TScript hp{{{2, 1}, {11, 4}, {20, 19}, {10, 7}, {3, 2}}};
  const TCurvePreset a = CurvePreset(0, TCurvePresetKind::Genius, hp.Fn());
  EXPECT_EQ(a.Level1, 54);
  EXPECT_EQ(a.Level50, 997);
  EXPECT_EQ(a.Growth, 4);
  // Attack, inferior: c = 2.5: trunc(0 + 2.5) = 2 -> 1 + 5 -> 6, plus 5;
  // 2.5 * (20 + 3) = 57.5, + Random(2) = 1 -> 58.
  TScript atk{{{2, 0}, {2, 1}, {20, 3}, {2, 1}, {3, 0}}};
  const TCurvePreset b = CurvePreset(2, TCurvePresetKind::Inferior, atk.Fn());
  EXPECT_EQ(b.Level1, 11);
  EXPECT_EQ(b.Level50, 58);
  EXPECT_EQ(b.Growth, 2);
  // Both scripts must be used up, so a preset that skipped a draw would fail here.
  EXPECT_TRUE(hp.calls.empty() && atk.calls.empty());
}

// In these cases the level is x / 10 + 1 truncated toward zero, so 95 gives 10 and -45 gives -3,
// and the value is (250 - y) times the divisor, clamped to the minimum and maximum passed last.
TEST(ParamCurve, PointerDrawsStraightLinesBetweenMovements) {
  TParamCurve curve{};
  TCurveDrag drag;
  // Level 10 at value 100, then one movement to level 14 at 200.
  EXPECT_EQ(DragParamCurve(curve, drag, 95, 150, 1, 1, 999), 10);
  EXPECT_EQ(curve[9], 100);
  EXPECT_EQ(curve[10], 0) << "the first movement has no previous point";
  EXPECT_EQ(DragParamCurve(curve, drag, 135, 50, 1, 1, 999), 14);
  // Levels 10 to 14 are filled by a straight line from the previous point (10, 100) to the new one
  // (14, 200), 25 per level.
  const int32_t rising[] = {100, 125, 150, 175, 200};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(curve[9 + i], rising[i]) << 10 + i;
  // Back to level 12 at 20 (divisor 4 on the HP tabs: (250 - 245) * 4).
  TCurveDrag hp = drag;
  hp.Value = 200;
  EXPECT_EQ(DragParamCurve(curve, hp, 115, 245, 4, 1, 999), 12);
  EXPECT_EQ(curve[13], 200);
  // Level 13 gets 110, halfway between 200 at level 14 and 20 at level 12.
  EXPECT_EQ(curve[12], 110);
  EXPECT_EQ(curve[11], 20);
  // Off the left edge: levels below 1 are skipped, values stay in bounds.
  TParamCurve edge{};
  TCurveDrag d2;
  DragParamCurve(edge, d2, 15, 250, 1, 1, 999); // level 2 at 0 -> 1
  EXPECT_EQ(edge[1], 1);
  // The line from level 2 to -3 writes only levels that exist: level 1 ends at the 999 ceiling
  // while level 2 keeps its 1.
  EXPECT_EQ(DragParamCurve(edge, d2, -45, -20000, 1, 1, 999), -3);
  EXPECT_EQ(edge[0], 999);
  EXPECT_EQ(edge[1], 1);
}

namespace {

// Items: 1 two-handed sword, 2 dagger, 3 shield, 4 helmet the actor may
// not wear, 5 a medicine.
TZylItem EquipTable() {
  TZylItem items;
  // Each pair is ItemType and TwoHanded; the items get IDs 1 to 5 in this order.
  const struct { uint8_t type, twoHanded; } defs[] = {{1, 1}, {1, 0}, {2, 0}, {4, 0}, {0, 0}};
  for (const auto &d : defs) {
    TZylItemItem *it = items.AddItem();
    it->ItemType = d.type;
    it->TwoHanded = d.twoHanded;
  }
  // Only item 4 has actor flags: set for actor 1 and cleared for actor 2.
  items.FindItem(4)->ResizeActorFlags(3);
  items.FindItem(4)->SetActorFlag(1, 1);
  items.FindItem(4)->SetActorFlag(2, 0);
  return items;
}

} // namespace

TEST(PlayerEquip, CandidatesFollowTypeFlagsAndTwoWeapons) {
  const TZylItem items = EquipTable();
  // Each slot's list starts with 0 for no equipment, then the IDs whose type fits the slot: both
  // weapons for slot 0, the shield for slot 1 and the helmet for slot 3.
  auto lists = EquipCandidates(items, 2, false);
  EXPECT_EQ(lists[0], (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(lists[1], (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(lists[3], (std::vector<int32_t>{0})) << "the helmet is not for actor 2";
  EXPECT_EQ(EquipCandidates(items, 1, false)[3], (std::vector<int32_t>{0, 4}));
  // With the two-weapon flag the second slot offers the weapon list instead of shields.
  lists = EquipCandidates(items, 2, true);
  EXPECT_EQ(lists[1], lists[0]);
}

TEST(PlayerEquip, TwoHandedRuleBothWays) {
  const TZylItem items = EquipTable();
  const struct {
    uint16_t weapon, second;
    int slot;
    int32_t item;
    uint16_t wantWeapon, wantSecond;
  } cases[] = {
      {2, 3, 0, 1, 1, 0}, // a two-handed sword empties the second slot
      {1, 0, 1, 3, 0, 3}, // a shield beside it empties the first
      {1, 0, 1, 0, 1, 0}, // "(none)" beside it keeps the sword
      {2, 3, 0, 2, 2, 3}, {2, 3, 1, 3, 2, 3},
      {2, 2, 1, 1, 0, 1}, // the sword in the second slot empties the first
      {2, 1, 0, 2, 2, 0}, // a stored sword in the second slot goes too
  };
  // Each case fills both slots, chooses one item and checks both: choosing a two-handed weapon
  // clears the other slot, choosing any item beside a two-handed weapon clears that weapon, and
  // choosing none clears nothing else.
  for (const auto &c : cases) {
    TZylPlayerItem actor(1);
    actor.SetEquip(0, c.weapon);
    actor.SetEquip(1, c.second);
    ChooseEquip(actor, items, c.slot, c.item);
    EXPECT_EQ(actor.Equip(0), c.wantWeapon) << c.weapon << c.second << c.slot << c.item;
    EXPECT_EQ(actor.Equip(1), c.wantSecond) << c.weapon << c.second << c.slot << c.item;
  }
}

TEST(PlayerEquip, NowValueAddsEquipmentFromTheInitialLevel) {
  TZylItem items = EquipTable();
  items.FindItem(2)->ParamChange[0] = 7;  // attack
  items.FindItem(3)->ParamChange[1] = 4;  // defense
  items.FindItem(3)->ParamChange[3] = -2; // agility
  TZylPlayerItem actor(1);
  actor.SetEquip(0, 2);
  actor.SetEquip(1, 3);
  actor.SetEquip(2, 99); // missing items add nothing
  actor.InitLevel = 2;
  // ParamNowValue adds equipment to the curve value at InitLevel; ParamChange entries 0 to 3 go to
  // param indexes 2 to 5, so the dagger's 7 reaches index 2 and the shield's 4 and -2 reach
  // indexes 3 and 5.
  EXPECT_EQ(ParamNowValue(actor, items, 0), 43);
  EXPECT_EQ(ParamNowValue(actor, items, 2), 16 + 7);
  EXPECT_EQ(ParamNowValue(actor, items, 3), 16 + 4);
  EXPECT_EQ(ParamNowValue(actor, items, 5), 22 - 2);
  actor.InitLevel = 60; // curves end at 50
  // Past level 50 the curve part reads 0, leaving only the equipment: 7 for index 2 and nothing
  // for index 0.
  EXPECT_EQ(ParamNowValue(actor, items, 2), 7);
  EXPECT_EQ(ParamNowValue(actor, items, 0), 0);
}

TEST(PlayerLearning, EntriesStaySortedUpTo500) {
  TZylPlayerLearning list;
  // StoreLearning takes a row, a level and a skill and returns the row where the entry lands after
  // sorting; a row at the end appends.
  EXPECT_EQ(StoreLearning(list, 0, 5, 2), 0);
  EXPECT_EQ(StoreLearning(list, 1, 1, 7), 0);
  EXPECT_EQ(StoreLearning(list, 2, 3, 4), 1) << "level 3 goes between 1 and 5";
  ASSERT_EQ(list.Count(), 3);
  const int32_t levels[] = {1, 3, 5};
  for (int i = 0; i < 3; ++i) {
    // IDs follow the sorted order, so row i holds ID i + 1.
    EXPECT_EQ(list.Item(i)->ID, i + 1);
    EXPECT_EQ(list.Item(i)->Level, levels[i]);
  }
  // Editing moves the entry; equal levels order by skill.
  EXPECT_EQ(StoreLearning(list, 0, 5, 1), 1);
  EXPECT_EQ(list.Item(1)->Skill, 1);
  EXPECT_EQ(list.Item(2)->Skill, 2);
  EXPECT_EQ(StoreLearning(list, 3, 9, 0), -1) << "no skill chosen stores nothing";
  EXPECT_EQ(list.Count(), 3);
  // Deleting row 0 renumbers the rest from 1.
  DeleteLearning(list, 0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(0)->ID, 1);
  EXPECT_EQ(list.Item(1)->ID, 2);

  TZylPlayerLearning full;
  for (int i = 0; i < kMaxLearning; ++i)
    full.AddItem();
  // A full list has no row past its end to edit, so nothing can be added, while existing rows stay
  // editable.
  EXPECT_FALSE(CanEditLearningRow(full, kMaxLearning));
  EXPECT_TRUE(CanEditLearningRow(full, kMaxLearning - 1));
  EXPECT_EQ(StoreLearning(full, kMaxLearning, 1, 1), -1);
  EXPECT_EQ(full.Count(), kMaxLearning);
  EXPECT_GE(StoreLearning(full, 10, 2, 3), 0);
}

TEST(PlayerLearning, SkillChoicesLeaveOutOtherEntries) {
  TZylSkill skills;
  for (int i = 0; i < 4; ++i)
    skills.AddItem();
  TZylPlayerLearning list;
  StoreLearning(list, 0, 1, 2);
  StoreLearning(list, 1, 2, 3);
  // Choices leave out skills used by other rows but keep the row's own: row 2 is new, so skills 2
  // and 3 are out, and row 0 may keep its skill 2.
  EXPECT_EQ(LearningSkillChoices(list, skills, 2), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(LearningSkillChoices(list, skills, 0), (std::vector<int32_t>{1, 2, 4}));
  // InitialSkillChoice gives the index of the skill in the choices, 0 when it is not there, and -1
  // for an empty list.
  EXPECT_EQ(InitialSkillChoice({1, 2, 4}, 3), 2);
  EXPECT_EQ(InitialSkillChoice({1, 2, 4}, 9), 0);
  EXPECT_EQ(InitialSkillChoice({}, 1), -1);
  StoreLearning(list, 2, 3, 1);
  StoreLearning(list, 3, 3, 4);
  // With skills 1 to 4 all taken by other rows, a new row has nothing to offer.
  EXPECT_TRUE(LearningSkillChoices(list, skills, 4).empty());
}

TEST(PlayerRanks, RowsResizeTheArray) {
  TZylPlayerItem actor(1);
  actor.ResizeConditionRanks(2);
  actor.SetConditionRank(1, 0);
  // StoreRankRows replaces the array with the rows given, setting its count to theirs.
  StoreRankRows(actor.ConditionRanks, {0, 2, 4, 1});
  EXPECT_EQ(actor.ConditionRanks.Count(), 4);
  EXPECT_EQ(actor.ConditionRank(3), 4);
  StoreRankRows(actor.ConditionRanks, {3});
  EXPECT_EQ(actor.ConditionRanks.Count(), 1);
  // Shrinking to one row leaves entry 2 outside the array, where it reads the neutral 2.
  EXPECT_EQ(actor.ConditionRank(1), 3);
  EXPECT_EQ(actor.ConditionRank(2), 2);
}

TEST(SystemParty, SlotsAndChoices) {
  TZylPlayer actors;
  for (int i = 0; i < 5; ++i)
    actors.AddItem();
  // The size is set first, then each member in slot order.
  auto party = [](TZylSystem &s, std::vector<int> ids) -> TZylSystem & {
    s.SetPartySize(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
      s.SetPartyMember(static_cast<int>(i), static_cast<uint16_t>(ids[i]));
    return s;
  };
  auto members = [](const TZylSystem &s) {
    std::vector<int> ids;
    for (int i = 0; i < s.PartySize(); ++i)
      ids.push_back(s.PartyMember(i));
    return ids;
  };
  {
    TZylSystem none, four;
    party(none, {});
    // With an empty party only slot 0 is enabled; a four-member party enables all four slots.
    EXPECT_TRUE(PartySlotEnabled(none, 0));
    EXPECT_FALSE(PartySlotEnabled(none, 1));
    EXPECT_EQ(PartySlotEntry(none, actors, 0), 0);
    party(four, {1, 2, 3, 4});
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(PartySlotEnabled(four, k));
    // Slot 1 offers its own member, 2, and actor 5, who is not in the party.
    EXPECT_EQ(PartySlotChoices(four, actors, 1), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(PartySlotEntry(four, actors, 1), 1);
  }
  const struct {
    std::vector<int> before;
    int slot;
    int32_t actor;
    std::vector<int> after;
  } cases[] = {
      {{1, 2, 3}, 1, 0, {1}},       // "(none)" for the second member
      {{1, 2}, 2, 5, {1, 2, 5}},    // the first free slot adds
      {{1, 2, 3}, 2, 4, {1, 2, 4}}, // replace
      {{1, 9, 3}, 0, 2, {2}},       // a missing actor goes once the user chooses
      {{1, 2, 2}, 0, 4, {4}},       // so does one held twice
  };
  for (const auto &c : cases) {
    TZylSystem s;
    party(s, c.before);
    ChoosePartyMember(s, actors, c.slot, c.actor);
    EXPECT_EQ(members(s), c.after) << c.slot << " " << c.actor;
  }
  // Viewing keeps a member the list does not offer.
  TZylSystem odd;
  party(odd, {1, 9});
  // Member 9 is not among the actors, so the entry index is -1, and reading it changes nothing.
  EXPECT_EQ(PartySlotEntry(odd, actors, 1), -1);
  EXPECT_EQ(members(odd), (std::vector<int>{1, 9}));
}
