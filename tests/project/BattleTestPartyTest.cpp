/*
 * Tests TBattleTestParty, an editable copy of the database's test party: Load reads the stored
 * members, Normalize repairs them, the setters edit actors, levels and equipment while keeping the
 * party's rules, and Store writes the members back. Its choice lists and SecondSlotIsWeapon read
 * the database given to the constructor, so a change made there after Load shows at once. Each
 * test builds the database through the fixture and a stored party through SetParty before loading.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_DataBase.h"
#include "project/BattleTestParty.h"

namespace {

// Actors 1..n; actor k has initial level k, initial weapon 10 + k and
// shield 20 + k. Items: 1 sword, 2 two-handed axe, 3 shield, 4 armor,
// 5 helmet, 6 ring, 7 medicine, 8 a sword actor 2 may not equip.
class BattleTestPartyModel : public ::testing::Test {
protected:
  void SetUp() override { SetActors(3); }
  // SetDenseCount makes actors 1..n exist; equip slot 0 is the weapon and slot 1 the shield.
  void SetActors(int n) {
    db.Player().SetDenseCount(n);
    for (int k = 1; k <= n; ++k) {
      TZylPlayerItem *a = db.Player().FindItem(k);
      a->InitLevel = k;
      a->SetEquip(0, static_cast<uint16_t>(10 + k));
      a->SetEquip(1, static_cast<uint16_t>(20 + k));
    }
    db.Item().SetDenseCount(8);
    // Type per item 1..8: swords and axe 1, shield 2, armor 3, helmet 4, ring 5, medicine 6;
    // EquipChoices offers type s + 1 in slot s, so medicine never appears.
    const uint8_t types[] = {1, 1, 2, 3, 4, 5, 6, 1};
    for (int i = 1; i <= 8; ++i)
      db.Item().FindItem(i)->ItemType = types[i - 1];
    db.Item().FindItem(2)->TwoHanded = 1;
    // Actor flags are indexed by actor number: actor 1 may equip item 8, actor 2 may not.
    db.Item().FindItem(8)->ResizeActorFlags(2);
    db.Item().FindItem(8)->SetActorFlag(1, 1);
    db.Item().FindItem(8)->SetActorFlag(2, 0);
  }
  void SetParty(std::initializer_list<int32_t> actors) {
    // Every stored member gets level 3 and whatever equipment AddItem starts with.
    TZylTestPlayer &p = db.System().TestParty;
    p.Clear();
    for (int32_t a : actors) {
      TZylTestPlayerItem *m = p.AddItem();
      m->Player = a;
      m->Level = 3;
    }
  }

  TZylDataBase db;
};

} // namespace

TEST_F(BattleTestPartyModel, OpeningCorrectsSizeAndDuplicateActors) {
  const struct {
    int actors;
    std::initializer_list<int32_t> stored;
    std::vector<int32_t> shown;
  } cases[] = {
      {2, {1, 2, 3}, {1, 2}},             // more members than actors
      {4, {4, 3, 2, 1, 2}, {4, 3, 2, 1}}, // a fifth member from a foreign file
      {3, {2, 2}, {2, 1}},                // the later duplicate gives way
      {3, {9, 1}, {2, 1}},                // an actor that is gone
      {3, {}, {}},
  };
  // Traced: members beyond the actor count are dropped from the end; with 3 actors, {9, 1} keeps 1
  // and gives the missing 9 actor 2, the lowest no other member holds, and {2, 2} gives the later
  // 2 the free actor 1.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.actors);
    SetActors(c.actors);
    SetParty(c.stored);
    TBattleTestParty party(db);
    party.Load(db.System().TestParty);
    party.Normalize();
    std::vector<int32_t> shown;
    for (int i = 0; i < party.Size(); ++i)
      shown.push_back(party.Member(i).Player);
    EXPECT_EQ(shown, c.shown);
    // A party can start only with at least one member.
    EXPECT_EQ(party.CanStart(), !c.shown.empty());
  }
}

TEST_F(BattleTestPartyModel, RaisingTheSizeFillsFreeActorsResetToTheirStart) {
  SetActors(4);
  SetParty({2});
  TBattleTestParty party(db);
  party.Load(db.System().TestParty);
  // New members take the lowest free actors, 1 and then 3, at their initial level and initial
  // equipment, while the kept member 2 stays at level 3.
  party.SetSize(3);
  ASSERT_EQ(party.Size(), 3);
  EXPECT_EQ(party.Member(0).Player, 2);
  EXPECT_EQ(party.Member(0).Level, 3); // kept
  EXPECT_EQ(party.Member(1).Player, 1);
  EXPECT_EQ(party.Member(2).Player, 3);
  EXPECT_EQ(party.Member(2).Level, 3);
  EXPECT_EQ(party.Member(2).Equip[0], 13);
  EXPECT_EQ(party.Member(2).Equip[1], 23);
  // The size never passes the actor count.
  party.SetSize(9);
  EXPECT_EQ(party.Size(), 4);
  EXPECT_EQ(party.MaxSize(), 4);
}

TEST_F(BattleTestPartyModel, AMemberCannotTakeAnActorAnotherHolds) {
  SetParty({1, 3});
  TBattleTestParty party(db);
  party.Load(db.System().TestParty);
  // A member may pick any actor no other member holds, its own included: member 0 may not take 3,
  // member 1 may not take 1.
  EXPECT_EQ(party.ActorChoices(0), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(party.ActorChoices(1), (std::vector<int32_t>{2, 3}));
  // Giving member 1 actor 2 frees actor 3, which member 0 may now choose.
  party.SetActor(1, 2);
  EXPECT_EQ(party.Member(1).Level, 2); // reset to the new actor
  EXPECT_EQ(party.ActorChoices(0), (std::vector<int32_t>{1, 3}));
}

TEST_F(BattleTestPartyModel, LevelsStayWithinTheCurvesAndNeverInvert) {
  const struct {
    int32_t init, max, stored;
    int low, high, level;
  } cases[] = {
      {1, 50, 7, 1, 50, 7},   {5, 99, 70, 5, 50, 50}, {60, 99, 3, 50, 50, 50},
      {10, 3, 1, 10, 10, 10}, {-4, 0, 0, 1, 1, 1},    {2, 40, 45, 2, 40, 40},
  };
  // Traced from the cases: the low bound is the initial level held within 1..50 and the high bound
  // the maximum level held within low..50, so 60..99 gives 50..50, 10..3 gives 10..10 and -4..0
  // gives 1..1; Normalize pulls a stored level into range, 45 to 40 and 70 to 50.
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.init << ".." << c.max);
    TZylPlayerItem *a = db.Player().FindItem(1);
    a->InitLevel = c.init;
    a->MaxLevel = c.max;
    SetParty({1});
    db.System().TestParty.Item(0)->Level = c.stored;
    TBattleTestParty party(db);
    party.Load(db.System().TestParty);
    party.Normalize();
    EXPECT_EQ(party.MinLevel(0), c.low);
    EXPECT_EQ(party.MaxLevel(0), c.high);
    EXPECT_EQ(party.Member(0).Level, c.level);
    // Reset returns the member to the low bound, and SetLevel clamps 1000 to the high bound.
    party.Reset(0);
    EXPECT_EQ(party.Member(0).Level, c.low);
    party.SetLevel(0, 1000);
    EXPECT_EQ(party.Member(0).Level, c.high);
  }
}

TEST_F(BattleTestPartyModel, EquipmentListsFollowSlotTypeAndActorFlags) {
  SetParty({2});
  TBattleTestParty party(db);
  party.Load(db.System().TestParty);
  using V = std::vector<int32_t>;
  EXPECT_EQ(party.EquipChoices(0, 0), (V{1, 2})); // item 8 is barred to actor 2
  EXPECT_EQ(party.EquipChoices(0, 1), (V{3}));
  EXPECT_EQ(party.EquipChoices(0, 2), (V{4}));
  EXPECT_EQ(party.EquipChoices(0, 3), (V{5}));
  EXPECT_EQ(party.EquipChoices(0, 4), (V{6}));
  // Slot 1 holds a shield unless the actor has TwoWeapons; the flag is read live, without
  // reloading.
  EXPECT_FALSE(party.SecondSlotIsWeapon(0));
  db.Player().FindItem(2)->TwoWeapons = 1;
  EXPECT_TRUE(party.SecondSlotIsWeapon(0));
  EXPECT_EQ(party.EquipChoices(0, 1), (V{1, 2}));
  // Actor 1 may equip item 8, so it joins the list.
  party.SetActor(0, 1);
  EXPECT_EQ(party.EquipChoices(0, 0), (V{1, 2, 8}));
}

TEST_F(BattleTestPartyModel, TwoHandedWeaponsEmptyTheOtherHand) {
  const struct {
    bool twoWeapons;
    int32_t weapon, second; // before
    int slot;
    int32_t chosen;
    int32_t weaponAfter, secondAfter;
  } cases[] = {
      {false, 1, 3, 0, 2, 2, 0}, // a two-handed weapon drops the shield
      {false, 2, 0, 1, 3, 0, 3}, // a shield drops the two-handed weapon
      {false, 1, 0, 1, 3, 1, 3}, // one-handed: both stay
      {false, 2, 0, 1, 0, 2, 0}, // choosing none takes nothing away
      {true, 1, 1, 1, 2, 0, 2},  // a two-handed second weapon drops the first
      {true, 1, 0, 1, 1, 1, 1},
  };
  // Each case starts from a fresh stored member with both hands set directly, so only SetEquip's
  // two-handed rule changes them; item 2 is the only two-handed item.
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.weapon << "/" << c.second << " slot " << c.slot << " <- " << c.chosen);
    db.Player().FindItem(1)->TwoWeapons = c.twoWeapons;
    SetParty({1});
    TZylTestPlayerItem *m = db.System().TestParty.Item(0);
    m->SetEquip(0, static_cast<uint16_t>(c.weapon));
    m->SetEquip(1, static_cast<uint16_t>(c.second));
    TBattleTestParty party(db);
    party.Load(db.System().TestParty);
    party.SetEquip(0, c.slot, c.chosen);
    EXPECT_EQ(party.Member(0).Equip[0], c.weaponAfter);
    EXPECT_EQ(party.Member(0).Equip[1], c.secondAfter);
  }
}

TEST_F(BattleTestPartyModel, StatusAddsEquipmentBonusesAtTheMemberLevel) {
  TZylPlayerItem *a = db.Player().FindItem(1);
  // Parameter p at level 4 is 100 × (p + 1), giving bases 100 to 600.
  for (int p = 0; p < 6; ++p)
    a->SetParam(p, 4, static_cast<uint16_t>(100 * (p + 1)));
  db.Item().FindItem(1)->ParamChange[0] = 7;   // attack
  db.Item().FindItem(4)->ParamChange[1] = 5;   // defense
  db.Item().FindItem(6)->ParamChange[3] = -50; // agility
  SetParty({1});
  TZylTestPlayerItem *m = db.System().TestParty.Item(0);
  m->Level = 4;
  m->SetEquip(0, 1);
  m->SetEquip(1, 1); // the same item twice counts twice
  m->SetEquip(2, 4);
  m->SetEquip(4, 6);
  m->SetEquip(3, 77); // missing item: no bonus, no crash
  TBattleTestParty party(db);
  party.Load(db.System().TestParty);
  // ParamChange[k] lands in Status field k + 2: item 1 in both hands adds 7 + 7 to 300, item 4
  // adds 5 to 400 and item 6 takes 50 from 600, while item 77 adds nothing.
  EXPECT_EQ(party.Status(0), (TBattleTestStatus{100, 200, 314, 405, 500, 550}));
}

TEST_F(BattleTestPartyModel, StoringNumbersTheMembersFromOne) {
  SetParty({3, 1});
  TBattleTestParty party(db);
  party.Load(db.System().TestParty);
  // Member 0 (actor 3) gets armor 4 in slot 2; SetSize then adds actor 2, the only one free.
  party.SetEquip(0, 2, 4);
  party.SetSize(3);
  party.Store(db.System().TestParty);
  const TZylTestPlayer &p = db.System().TestParty;
  ASSERT_EQ(p.Count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(p.Item(i)->ID, i + 1);
  EXPECT_EQ(p.Item(0)->Player, 3);
  EXPECT_EQ(p.Item(0)->Equip(2), 4);
  EXPECT_EQ(p.Item(2)->Player, 2);
  // Storing an empty party empties the stored list.
  party.SetSize(0);
  party.Store(db.System().TestParty);
  EXPECT_EQ(db.System().TestParty.Count(), 0);
}
