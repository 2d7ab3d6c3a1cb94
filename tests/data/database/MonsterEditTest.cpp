// The enemy page's window-free parts: action rows, the condition ranges and
// their check, the action list commands and the clipboard shared with
// encounter lists.
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/MapTreeOps.h"
#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Names skill 1, enemies 1 and 2, switch 3 and items 1 and 2, so texts can show names while other
// IDs show "?".
struct TEnemyFixture {
  TZylDataBase db;
  TEnemyFixture() {
    db.Skill().FindOrCreate(1)->Name = Sjis("ファイア");
    db.Monster().FindOrCreate(1)->Name = "Slime";
    db.Monster().FindOrCreate(2)->Name = "Bat";
    db.Switch().FindOrCreate(3)->Name = "Door";
    db.Item().FindOrCreate(1)->Name = "Herb";
    db.Item().FindOrCreate(2)->Name = "Potion";
  }
};

// Action fields in a compact order: kind, basic action, skill, transform target, condition type,
// A, B and switch.
struct TActionCase {
  uint8_t kind, basic;
  int32_t skill, target;
  uint8_t type;
  int32_t a, b, sw;
  // Fills an action with these values.
  void Fill(TZylMonsterActItem &act) const {
    act.Kind = kind;
    act.BasicAction = basic;
    act.Skill = skill;
    act.TransformTo = target;
    act.ConditionType = type;
    act.ConditionA = a;
    act.ConditionB = b;
    act.ConditionSwitch = sw;
  }
};

} // namespace

// Kind 0 names the basic action, 1 the skill and 2 the transform target; kind 3 and condition type
// 9 give "?". Turn texts: A = 0, B = 3 gives "3"; A = 2, B = 1 gives "2x+1"; A = 5, B = 0 gives
// "5x".
TEST(MonsterEdit, ActionRowTexts) {
  TEnemyFixture f;
  const struct {
    TActionCase act;
    const char *action, *condition;
  } cases[] = {
      {{0, 0, 1, 1, 0, 0, 0, 1}, "通常攻撃", "常時"},
      {{0, 7, 1, 1, 1, 0, 0, 3}, "何もしない", "スイッチ[0003:Door]がON"},
      {{0, 9, 1, 1, 1, 0, 0, 4}, "?", "スイッチ[?]がON"},
      {{1, 0, 1, 1, 2, 0, 3, 1}, "ファイア", "ターン数[3]"},
      {{1, 0, 9, 1, 2, 2, 1, 1}, "?", "ターン数[2x+1]"},
      {{2, 0, 1, 2, 2, 5, 0, 1}, "変身：Bat", "ターン数[5x]"},
      {{2, 0, 1, 0, 3, 2, 2, 1}, "変身：?", "グループ個体数[2]体"},
      {{0, 1, 1, 1, 4, 10, 50, 1}, "連続攻撃", "自分のHP[10～50]％"},
      {{0, 2, 1, 1, 5, 0, 100, 1}, "防御する", "自分のMP[0～100]％"},
      {{0, 3, 1, 1, 6, 1, 50, 1}, "様子を見る", "主人公平均レベル[1～50]"},
      {{0, 4, 1, 1, 7, 80, 80, 1}, "力をためる", "主人公消耗度[80]％"},
      {{3, 0, 1, 1, 9, 0, 0, 1}, "?", "?"},
  };
  for (const auto &c : cases) {
    TZylMonsterActItem act(1);
    c.act.Fill(act);
    EXPECT_EQ(SjisToUtf8(MonsterActionText(f.db, act)), c.action);
    EXPECT_EQ(SjisToUtf8(MonsterConditionText(f.db, act)), c.condition);
  }
}

TEST(MonsterEdit, ConditionTypeSetsTheRangeAndOkChecksIt) {
  const struct {
    int type;
    int32_t a, b;
  } ranges[] = {{2, 0, 0}, {3, 1, 10}, {4, 0, 100}, {5, 0, 100}, {6, 1, 50}, {7, 0, 100}};
  for (const auto &r : ranges) {
    TZylMonsterActItem act(1);
    act.ConditionA = 77;
    act.ConditionB = 77;
    // Overwrites both 77s with the defaults of the type; for type 2 that is 0 and 0.
    SetMonsterConditionType(act, r.type);
    EXPECT_EQ(act.ConditionA, r.a) << r.type;
    EXPECT_EQ(act.ConditionB, r.b) << r.type;
  }
  // B below A is refused for the ranged types only.
  for (int type = 0; type < 9; ++type) {
    TZylMonsterActItem act(1);
    // A = 5 and B = 3, so B lies below A; types 3 to 7 refuse this, while types 0 to 2 and 8 do
    // not check it.
    TActionCase{0, 0, 1, 1, static_cast<uint8_t>(type), 5, 3, 1}.Fill(act);
    EXPECT_EQ(MonsterActionRangeValid(act), type < 3 || type > 7) << type;
    act.ConditionB = 5;
    EXPECT_TRUE(MonsterActionRangeValid(act)) << type;
  }
}

TEST(MonsterEdit, ListCommandsKeepOrderAndRenumber) {
  TZylMonsterAct list;
  for (int k = 0; k < 3; ++k)
    list.AddItem()->Priority = 10 * (k + 1); // 10, 20, 30
  // Paste on the second row puts the pasted action second.
  TZylMonsterActItem pasted(0);
  pasted.Priority = 99;
  // This format is shared with encounter lists, so paste must tell the blocks apart by content.
  pasted.CopyToClipboard(cfEncounterOrAction);
  EXPECT_TRUE(CanPasteMonsterAction(list, 1));
  // Pasting on row 1 inserts before the old row 1 and returns the new row; IDs are renumbered 1 to
  // 4.
  EXPECT_EQ(PasteMonsterAction(list, 1), 1);
  ASSERT_EQ(list.Count(), 4);
  const int32_t order[] = {10, 99, 20, 30};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(list.Item(k)->Priority, order[k]);
    EXPECT_EQ(list.Item(k)->ID, k + 1);
  }
  // The empty row appends; a row stores in place.
  TZylMonsterActItem values(0);
  values.Priority = 5;
  // Row 4 equals Count, which is the empty row, so the values are appended as ID 5; row 0 is
  // overwritten in place and keeps ID 1.
  EXPECT_EQ(StoreMonsterAction(list, 4, values), 4);
  EXPECT_EQ(StoreMonsterAction(list, 0, values), 0);
  EXPECT_EQ(list.Item(0)->ID, 1);
  EXPECT_EQ(list.Item(4)->ID, 5);
  EXPECT_EQ(list.Item(4)->Priority, 5);
  // The rows after it move up and are renumbered: old row 2 (20) becomes ID 2.
  DeleteMonsterAction(list, 1);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(1)->Priority, 20);
  EXPECT_EQ(list.Item(1)->ID, 2);
}

// Row -1 and rows past Count are refused; row Count is the empty row: editable and pasteable but
// not an entry. At 500 actions paste is refused and row 500 does not exist.
TEST(MonsterEdit, ListLimits) {
  TZylMonsterActItem(0).CopyToClipboard(cfEncounterOrAction);
  const struct {
    int count, row;
    bool edit, entry, paste;
  } cases[] = {
      {1, -1, false, false, false},    {1, 0, true, true, true},      {1, 1, true, false, true},
      {1, 2, false, false, false},     {499, 499, true, false, true}, {500, 499, true, true, false},
      {500, 500, false, false, false},
  };
  for (const auto &c : cases) {
    TZylMonsterAct list;
    for (int k = 0; k < c.count; ++k)
      list.AddItem();
    SCOPED_TRACE(testing::Message() << c.count << " actions, row " << c.row);
    EXPECT_EQ(CanEditMonsterActionRow(list, c.row), c.edit);
    EXPECT_EQ(IsMonsterActionRow(list, c.row), c.entry);
    EXPECT_EQ(CanPasteMonsterAction(list, c.row), c.paste);
    // Storing succeeds exactly when the row is editable.
    EXPECT_EQ(StoreMonsterAction(list, c.row, TZylMonsterActItem(0)) >= 0, c.edit);
  }
}

TEST(MonsterEdit, EncounterAndActionBlocksAreNotMixedUp) {
  TZylMonsterAct actions;
  actions.AddItem()->Priority = 7;
  TZylEncount encounters;
  encounters.AddItem()->Troop = 4;

  // An encounter entry on the clipboard: the action list refuses it.
  ZylClipboard().SetData(cfEncounterOrAction, EncounterBlock(*encounters.Item(0)));
  EXPECT_FALSE(ClipboardHasMonsterAction());
  EXPECT_FALSE(CanPasteMonsterAction(actions, 0));
  EXPECT_EQ(PasteMonsterAction(actions, 0), -1);
  EXPECT_EQ(actions.Count(), 1);
  EXPECT_TRUE(CanPasteEncounter(encounters, 0));

  // An action on the clipboard: the encounter list refuses it, even one
  // whose every chunk is short.
  CopyMonsterAction(actions, 0);
  EXPECT_TRUE(ClipboardHasMonsterAction());
  EXPECT_FALSE(ClipboardHasEncounter());
  EXPECT_EQ(PasteEncounter(encounters, 0), -1);
  EXPECT_EQ(encounters.Count(), 1);
  EXPECT_EQ(PasteMonsterAction(actions, 1), 1);
  EXPECT_EQ(actions.Item(1)->Priority, 7);

  // Damaged blocks change nothing.
  const std::vector<uint8_t> bad[] = {
      {},
      MakeRecordBlock({0x01, 0x01, 0x00, 0x02, 0x01, 0x00, 0x05, 0x01, 0x00}, 1), // no end mark
      MakeRecordBlock({0x01, 0x01, 0x00, 0x02, 0x01, 0x00, 0x05, 0x09, 0x00, 0x00}, 1),
      MakeRecordBlock({0x01, 0x01, 0x00, 0x02, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00}, 0),
  };
  for (const auto &bytes : bad) {
    ZylClipboard().SetData(cfEncounterOrAction, bytes);
    EXPECT_EQ(PasteMonsterAction(actions, 0), -1);
  }
  // The earlier paste made two; none of the damaged blocks added one.
  EXPECT_EQ(actions.Count(), 2);
}

TEST(MonsterEdit, DropItemBeyondTheItemsBecomesNone) {
  TEnemyFixture f;
  const struct { int32_t stored, after; } cases[] = {{0, 0}, {2, 2}, {3, 0}, {5000, 0}, {-4, -4}};
  for (const auto &c : cases) {
    TZylMonsterItem m(1);
    m.DropItem = c.stored;
    // True only when the value changed: IDs above the two items become 0, while 0 and -4 are left
    // as they are.
    EXPECT_EQ(MendDropItem(m, f.db), c.stored != c.after);
    EXPECT_EQ(m.DropItem, c.after);
  }
}
