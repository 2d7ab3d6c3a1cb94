// The troop page's window-free parts: arranging and placing members, the
// drawing order and hit test, dragging, the automatic name, start-condition
// texts and the battle event page commands.
#include <gtest/gtest.h>

#include <functional>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/database/MonGroupEdit.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Enemy 1 has a 64 x 64 graphic, 2 one of 80 x 80 (airborne), 3 one of
// 400 x 200; others the blank 64 x 64.
struct TTroopFixture {
  TZylDataBase db;
  TZylMonGroupItem troop{1};
  TMonsterSizeOf sizeOf = [](int32_t id) {
    switch (id) {
    case 2:
      return TGraphicSize{80, 80};
    case 3:
      return TGraphicSize{400, 200};
    default:
      return TGraphicSize{64, 64};
    }
  };
  TTroopFixture() {
    db.Monster().FindOrCreate(1)->Name = "Slime";
    db.Monster().FindOrCreate(2)->Name = "Bat";
    db.Monster().FindOrCreate(3)->Name = "Dragon";
  }
  void Members(std::initializer_list<int32_t> ids) {
    troop.Members.Clear();
    for (int32_t id : ids)
      troop.Members.AddItem()->Monster = id;
  }
  std::vector<int32_t> Xs() const {
    std::vector<int32_t> xs;
    for (int i = 0; i < troop.Members.Count(); ++i)
      xs.push_back(troop.Members.Item(i)->X);
    return xs;
  }
};

} // namespace

TEST(MonGroupEdit, ArrangingSpreadsAndOverlaps) {
  TTroopFixture f;
  f.Members({1, 1, 1});
  EXPECT_FALSE(ArrangeTroop(f.troop, f.db.Monster(), f.sizeOf, true));
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{88, 160, 232}));
  EXPECT_EQ(f.troop.Members.Item(0)->Y, 116); // bottom edge at 148
  EXPECT_TRUE(ArrangeTroop(f.troop, f.db.Monster(), f.sizeOf, false));

  // Seven 80 x 80: a = 616, o = 49. Enemy 2 is airborne: y = 80 / 4 + 48.
  f.db.Monster().FindItem(2)->Airborne = 1;
  f.Members({2, 2, 2, 2, 2, 2, 2});
  ArrangeTroop(f.troop, f.db.Monster(), f.sizeOf, true);
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{44, 83, 122, 161, 200, 239, 278}));
  EXPECT_EQ(f.troop.Members.Item(3)->Y, 68);

  // Eleven members (a file may hold more than ten) and a graphic larger
  // than the field: every position stays on the field.
  f.Members({3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9});
  ArrangeTroop(f.troop, f.db.Monster(), f.sizeOf, true);
  ASSERT_EQ(f.troop.Members.Count(), 11);
  for (int i = 0; i < 11; ++i) {
    const auto *m = f.troop.Members.Item(i);
    EXPECT_GE(m->X, 0);
    EXPECT_LE(m->X, 320);
    EXPECT_GE(m->Y, 0);
    EXPECT_LE(m->Y, 160);
  }
  // 400 wide: x 204, lower bound 200, then upper bound 120 wins.
  EXPECT_EQ(f.troop.Members.Item(0)->X, 120);
  EXPECT_EQ(f.troop.Members.Item(0)->Y, 60);
}

TEST(MonGroupEdit, ClampingWithCrossingBounds) {
  const struct {
    int32_t v, lo, hi, limit, want;
  } cases[] = {{50, 32, 288, 320, 50}, {10, 32, 288, 320, 32}, {300, 32, 288, 320, 288},
               {50, 200, -80, 320, 0}, {50, 60, 100, 160, 60}, {500, 400, 500, 320, 320}};
  for (const auto &c : cases)
    EXPECT_EQ(ClampToField(c.v, c.lo, c.hi, c.limit), c.want) << c.v << " " << c.lo << " " << c.hi;
}

TEST(MonGroupEdit, AddingAndDeletingKeepAnArrangedLayoutArranged) {
  TTroopFixture f;
  EXPECT_EQ(AddTroopMember(f.troop, 1, f.db.Monster(), f.sizeOf), 0);
  // Alone: at x = 160, bottom edge at 148; that is also the arranged place.
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{160}));
  EXPECT_EQ(f.troop.Members.Item(0)->Y, 116);
  AddTroopMember(f.troop, 1, f.db.Monster(), f.sizeOf);
  AddTroopMember(f.troop, 1, f.db.Monster(), f.sizeOf);
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{88, 160, 232}));
  EXPECT_EQ(DeleteTroopMember(f.troop, 2, f.db.Monster(), f.sizeOf), 1);
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{124, 196}));

  // Dragged away: adding places right of the last one, no re-arranging.
  f.troop.Members.Item(0)->X = 20;
  EXPECT_EQ(AddTroopMember(f.troop, 2, f.db.Monster(), f.sizeOf), 2);
  EXPECT_EQ(f.Xs(), (std::vector<int32_t>{20, 196, 228}));
  EXPECT_EQ(f.troop.Members.Item(2)->Y, 108);
  for (int k = 3; k < kMaxTroopMembers; ++k)
    AddTroopMember(f.troop, 1, f.db.Monster(), f.sizeOf);
  EXPECT_EQ(f.troop.Members.Item(9)->X, 288); // stopped at the right edge
  EXPECT_EQ(AddTroopMember(f.troop, 1, f.db.Monster(), f.sizeOf), -1);
  EXPECT_EQ(f.troop.Members.Count(), 10);
  EXPECT_EQ(f.troop.Members.Item(9)->ID, 10);
  EXPECT_EQ(DeleteTroopMember(f.troop, 0, f.db.Monster(), f.sizeOf), 0);
  EXPECT_EQ(f.troop.Members.Item(8)->ID, 9);
}

TEST(MonGroupEdit, DrawOrderAndHitTest) {
  TTroopFixture f;
  f.Members({1, 1, 2});
  const int32_t place[3][2] = {{100, 100}, {110, 100}, {200, 40}};
  for (int i = 0; i < 3; ++i) {
    f.troop.Members.Item(i)->X = place[i][0];
    f.troop.Members.Item(i)->Y = place[i][1];
  }
  // Member 2's bottom edge is 80; 0 and 1 share 132: the later drawn first.
  EXPECT_EQ(TroopDrawOrder(f.troop, f.sizeOf), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 105, 100), 0);
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 140, 100), 1);
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 200, 40), 2);
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 300, 150), -1);
  // A missing enemy is hit in its blank 64 x 64.
  f.Members({0});
  f.troop.Members.Item(0)->X = 32;
  f.troop.Members.Item(0)->Y = 32;
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 63, 63), 0);
  EXPECT_EQ(TroopHitTest(f.troop, f.sizeOf, 64, 10), -1);
}

TEST(MonGroupEdit, DraggingStepsAndSnaps) {
  const struct {
    int32_t drag, pos, target, step, limit;
    int32_t wantDrag, wantPos;
  } cases[] = {
      {100, 100, 107, 1, 320, 107, 107}, // Shift: pixel by pixel
      {100, 100, 107, 4, 320, 108, 108}, // four at a time
      {100, 101, 105, 4, 320, 104, 104}, // 105 after the step, snapped down
      {100, 102, 105, 4, 320, 104, 104}, // 106: halfway stays down
      {100, 103, 105, 4, 320, 104, 108}, // 107: snapped up
      {10, 5, -50, 4, 320, -50, 0},      // stops at the left edge
      {300, 318, 400, 4, 320, 400, 320}, // and at the right
      {80, 80, 81, 4, 160, 80, 80},      // within half a step: no move
  };
  for (const auto &c : cases) {
    int32_t drag = c.drag, pos = c.pos;
    DragAxis(drag, pos, c.target, c.step, c.limit);
    EXPECT_EQ(drag, c.wantDrag) << c.drag << "->" << c.target << " step " << c.step;
    EXPECT_EQ(pos, c.wantPos) << c.pos << "->" << c.target << " step " << c.step;
  }
}

TEST(MonGroupEdit, AutomaticName) {
  TTroopFixture f;
  f.Members({1, 2, 1});
  EXPECT_EQ(TroopAutoName(f.db, f.troop), "Slimex2,Bat");
  // Missing and unnamed enemies are skipped.
  f.db.Monster().FindOrCreate(4);
  f.Members({0, 4, 9, 2});
  EXPECT_EQ(TroopAutoName(f.db, f.troop), "Bat");
  f.Members({});
  EXPECT_EQ(TroopAutoName(f.db, f.troop), "");

  // Too long: cut to 19 bytes and "-", or 18 when byte 20 is the second
  // byte of a double-byte character.
  const struct {
    std::string first, second;
    std::string want;
  } cuts[] = {
      {"Abcdefgh", "Ijklmnopqrst", "Abcdefgh,Ijklmnopqr-"},
      {"Abcdefgh", Sjis("スライム大王"), "Abcdefgh," + Sjis("スライム大") + "-"},
      {"Abcdefg", Sjis("スライム大王様"), "Abcdefg," + Sjis("スライム大") + "-"},
  };
  for (const auto &c : cuts) {
    f.db.Monster().FindItem(1)->Name = c.first;
    f.db.Monster().FindItem(2)->Name = c.second;
    f.Members({1, 2});
    const std::string name = TroopAutoName(f.db, f.troop);
    EXPECT_EQ(SjisToUtf8(name), SjisToUtf8(c.want));
    EXPECT_LE(name.size(), 20u);
  }
}

TEST(MonGroupEdit, TriggerTexts) {
  TTroopFixture f;
  f.db.Switch().FindOrCreate(2)->Name = "Boss";
  f.db.Variable().FindOrCreate(1)->Name = "Count";
  f.db.Player().FindOrCreate(1)->Name = "Hero";
  f.Members({1, 0});
  using T = TZylBattleEventTrigger;
  struct TSetup {
    uint8_t bits;
    std::function<void(T &)> set;
  };
  auto trigger = [](uint8_t bits, std::function<void(T &)> set) { return TSetup{bits, set}; };
  const struct {
    TSetup t;
    const char *want;
  } cases[] = {
      {trigger(0, [](T &) {}), "(なし)"},
      {trigger(T::bcTurns, [](T &t) { t.TurnB = 2; }), "ターン数[2]"},
      {trigger(T::bcTurns, [](T &t) { t.TurnA = 3, t.TurnB = 1; }), "ターン数[3x+1]"},
      {trigger(T::bcTurns, [](T &t) { t.TurnA = 3; }), "ターン数[3x]"},
      {trigger(T::bcExhaustion, [](T &t) { t.ExhaustionFrom = 20, t.ExhaustionTo = 80; }),
       "消耗度[20～80]％"},
      {trigger(T::bcExhaustion, [](T &t) { t.ExhaustionFrom = t.ExhaustionTo = 50; }),
       "消耗度[50]％"},
      {trigger(T::bcMonsterHP, [](T &t) { t.MonsterHPTo = 30; }), "敵キャラ[1:Slime]のHP[0～30]％"},
      // The second member's enemy does not exist; the third member neither.
      {trigger(T::bcMonsterHP, [](T &t) { t.Monster = 1; }), "敵キャラ[2:?]のHP[0～100]％"},
      {trigger(T::bcMonsterHP, [](T &t) { t.Monster = 2; }), "敵キャラ[3:?]のHP[0～100]％"},
      {trigger(T::bcSwitchA | T::bcSwitchB, [](T &t) { t.SwitchA = 2, t.SwitchB = 7; }),
       "スイッチ[0002:Boss]がON; ?"},
      {trigger(T::bcVariable | T::bcPlayerHP, [](T &t) { t.VariableValue = -5, t.Player = 1; }),
       "変数[0001:Count]の値が[-5]以上; 主人公[Hero]のHP[0～100]％"},
      {trigger(T::bcVariable | T::bcPlayerHP, [](T &t) { t.Variable = 9, t.Player = 9; }),
       "変数[?]の値が[0]以上; 主人公[?]のHP[0～100]％"},
  };
  for (const auto &c : cases) {
    T t;
    t.Conditions = c.t.bits;
    c.t.set(t);
    EXPECT_EQ(SjisToUtf8(BattleTriggerText(f.db, f.troop, t)), c.want);
  }
  EXPECT_EQ(TriggerMemberText(f.db, f.troop, 0), "1:Slime");
  EXPECT_EQ(TriggerMemberText(f.db, f.troop, 1), "2:");
}

TEST(MonGroupEdit, TriggerRangeCheck) {
  using T = TZylBattleEventTrigger;
  const struct {
    uint8_t bits;
    bool valid;
  } cases[] = {{0, true},
               {T::bcExhaustion, false},
               {T::bcMonsterHP, true},
               {T::bcPlayerHP, true},
               {T::bcTurns, true}};
  for (const auto &c : cases) {
    T t;
    t.Conditions = c.bits;
    t.ExhaustionFrom = 80; // 80 to 20
    t.ExhaustionTo = 20;
    t.TurnA = 9;
    EXPECT_EQ(BattleTriggerRangeValid(t), c.valid) << int(c.bits);
    t.Conditions |= T::bcPlayerHP;
    t.PlayerHPFrom = 60;
    t.PlayerHPTo = 59;
    EXPECT_FALSE(BattleTriggerRangeValid(t));
  }
}

TEST(MonGroupEdit, BattlePageCommands) {
  TZylMonGroupItem troop(1);
  ASSERT_EQ(BattlePageTabCount(troop), 1);
  troop.Pages.Item(0)->Trigger.TurnA = 1;
  EXPECT_EQ(NewBattlePage(troop, 0), 1);
  EXPECT_EQ(NewBattlePage(troop, 0), 1); // before the one added first
  ASSERT_EQ(BattlePageTabCount(troop), 3);
  troop.Pages.Item(2)->Trigger.TurnA = 3;

  // Copy page 1, paste after page 2: it becomes page 3, old 3 becomes 4.
  CopyBattlePage(troop, 0);
  EXPECT_TRUE(ClipboardHasBattlePage());
  EXPECT_EQ(PasteBattlePage(troop, 1), 2);
  ASSERT_EQ(BattlePageTabCount(troop), 4);
  EXPECT_EQ(troop.Pages.Item(2)->Trigger.TurnA, 1);
  EXPECT_EQ(troop.Pages.Item(3)->Trigger.TurnA, 3);
  EXPECT_EQ(troop.Pages.Item(3)->ID, 4);

  // Deleting page 2 of 4 renumbers; deleting the last selects the new last.
  EXPECT_EQ(DeleteBattlePage(troop, 1), 1);
  EXPECT_EQ(troop.Pages.Item(2)->ID, 3);
  EXPECT_EQ(troop.Pages.Item(2)->Trigger.TurnA, 3);
  EXPECT_EQ(DeleteBattlePage(troop, 2), 1);
  EXPECT_EQ(DeleteBattlePage(troop, 0), 0);
  EXPECT_EQ(DeleteBattlePage(troop, 0), -1); // the last page stays
  EXPECT_EQ(troop.Pages.Count(), 1);

  // A hundred pages: no new page, no paste.
  while (troop.Pages.Count() < kMaxBattlePages)
    NewBattlePage(troop, 0);
  EXPECT_EQ(NewBattlePage(troop, 0), -1);
  EXPECT_EQ(PasteBattlePage(troop, 0), -1);

  // No pages (a foreign file): the first new page is page 1.
  troop.Pages.Clear();
  EXPECT_EQ(BattlePageTabCount(troop), 0);
  EXPECT_EQ(NewBattlePage(troop, -1), 0);
  EXPECT_EQ(troop.Pages.Item(0)->ID, 1);

  // A damaged block pastes nothing.
  ZylClipboard().SetData(cfBattleEventPage, {9, 0, 0, 0, 1, 0, 0, 0, 2});
  EXPECT_EQ(PasteBattlePage(troop, 0), -1);
  EXPECT_EQ(troop.Pages.Count(), 1);
}
