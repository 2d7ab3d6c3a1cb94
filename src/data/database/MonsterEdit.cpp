/*
 * Builds the enemy page's texts and commands. Each action row's three columns are assembled from
 * Shift-JIS literals, each converted once through J, and skill, enemy and switch names are looked
 * up in the database, with "?" shown for anything missing. The condition helpers give each ranged
 * type its bounds and reset A and B when the type changes. Row commands take positions, where
 * Count() is the empty adding row, and turn them into the list's IDs for storing, deleting,
 * copying and pasting. A pasted block is checked chunk by chunk before it is loaded, and it is
 * then inserted at the row's ID.
 */
#include "data/database/MonsterEdit.h"

#include <cstdio>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Each literal is converted once, at its first use.
#define J(utf8)                                                                                    \
  ([]() -> const std::string & {                                                                   \
    static const std::string converted = Sjis(utf8);                                               \
    return converted;                                                                              \
  }())

// Only the first "%s" is replaced. A pattern without one comes back unchanged, and a itself is
// never searched, so a name containing "%s" stays as it is.
std::string Format(const std::string &pattern, const std::string &a) {
  const size_t at = pattern.find("%s");
  return at == std::string::npos ? pattern : pattern.substr(0, at) + a + pattern.substr(at + 2);
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

} // namespace

std::string RangeText(int32_t low, int32_t high) {
  return low == high ? Num(low) : Num(low) + J("～") + Num(high);
}

// A of 0 takes precedence over B, so (0, 0) gives "ターン数[0]", (2, 0) gives "ターン数[2x]", and (2, 1)
// gives "ターン数[2x+1]".
std::string TurnText(int32_t a, int32_t b) {
  if (a == 0)
    return J("ターン数[") + Num(b) + "]";
  if (b != 0)
    return J("ターン数[") + Num(a) + "x+" + Num(b) + "]";
  return J("ターン数[") + Num(a) + "x]";
}

std::string MonsterActionText(const TZylDataBase &db, const TZylMonsterActItem &action) {
  static const char *const kBasic[8] = {"通常攻撃",   "連続攻撃", "防御する", "様子を見る",
                                        "力をためる", "自爆する", "逃げる",   "何もしない"};
  // Kind 0 indexes the eight basic names by BasicAction. A value of 8 or more shows "?", as any
  // unknown kind does.
  switch (action.Kind) {
  case 0:
    return action.BasicAction < 8 ? Sjis(kBasic[action.BasicAction]) : std::string("?");
  case 1: {
    // A skill or transform target missing from its table shows "?" in place of the name.
    const TCatalogItem *skill = db.Skill().Find(action.Skill);
    return skill ? skill->Name : std::string("?");
  }
  case 2: {
    const TCatalogItem *enemy = db.Monster().Find(action.TransformTo);
    return J("変身：") + (enemy ? enemy->Name : std::string("?"));
  }
  default:
    return "?";
  }
}

std::string MonsterConditionText(const TZylDataBase &db, const TZylMonsterActItem &action) {
  // The range is built for every type, even for types 0 to 2, which do not use it.
  const std::string range = RangeText(action.ConditionA, action.ConditionB);
  switch (action.ConditionType) {
  case 0:
    return J("常時");
  case 1: {
    const TZylSwitchItem *s = db.Switch().FindItem(action.ConditionSwitch);
    return Format(J("スイッチ[%s]がON"), s ? s->Label() : std::string("?"));
  }
  case 2:
    // Turn conditions use A and B as a multiple and an offset, not as a range, so they go through
    // TurnText instead.
    return TurnText(action.ConditionA, action.ConditionB);
  case 3:
    return Format(J("グループ個体数[%s]体"), range);
  case 4:
    return Format(J("自分のHP[%s]％"), range);
  case 5:
    return Format(J("自分のMP[%s]％"), range);
  case 6:
    return Format(J("主人公平均レベル[%s]"), range);
  case 7:
    return Format(J("主人公消耗度[%s]％"), range);
  default:
    return "?";
  }
}

std::string MonsterPriorityText(const TZylMonsterActItem &action) {
  return Num(action.Priority);
}

bool MonsterConditionRange(int type, int32_t &low, int32_t &high) {
  // Turns (2) and the percentage types 4, 5 and 7 share 0..100, group count is 1..10, and average
  // level is 1..50. Types 0 and 1 and anything above 7 return false and leave low and high
  // untouched.
  switch (type) {
  case 2:
  case 4:
  case 5:
  case 7:
    low = 0;
    high = 100;
    return true;
  case 3:
    low = 1;
    high = 10;
    return true;
  case 6:
    low = 1;
    high = 50;
    return true;
  default:
    return false;
  }
}

void SetMonsterConditionType(TZylMonsterActItem &action, int type) {
  action.ConditionType = static_cast<uint8_t>(type);
  int32_t low = 0, high = 0;
  // Only types with a range reset A and B; types 0 and 1 keep their old values. Example: type 3
  // sets A=1 and B=10, while type 2 sets both to 0.
  if (MonsterConditionRange(type, low, high)) {
    action.ConditionA = low;
    action.ConditionB = type == 2 ? low : high;
  }
}

bool MonsterActionRangeValid(const TZylMonsterActItem &action) {
  // Types 0 to 2 and unknown types always pass. Type 2 is excluded because its A and B are a
  // multiple and an offset, not bounds.
  return action.ConditionType < 3 || action.ConditionType > 7 ||
         action.ConditionB >= action.ConditionA;
}

TZylMonsterActItem &RememberedMonsterAction() {
  // This function-local static is created with ID 0 on the first call and lives for the process.
  // Callers get a reference and may change it in place.
  static TZylMonsterActItem remembered(0);
  return remembered;
}

void ForgetRememberedMonsterAction() {
  RememberedMonsterAction().Clear();
}

bool IsMonsterActionRow(const TZylMonsterAct &list, int row) {
  return row >= 0 && row < list.Count();
}

bool CanEditMonsterActionRow(const TZylMonsterAct &list, int row) {
  // The adding row counts as editable only while the list holds fewer than kMaxMonsterActions
  // actions, so a full list offers no empty row.
  return IsMonsterActionRow(list, row) || (row == list.Count() && row < kMaxMonsterActions);
}

bool CanPasteMonsterAction(const TZylMonsterAct &list, int row) {
  // Pasting accepts the adding row as well. It needs room for one more action and a clipboard
  // block that parses as an action, not merely data in the shared format.
  return row >= 0 && row <= list.Count() && list.Count() < kMaxMonsterActions &&
         ClipboardHasMonsterAction();
}

int StoreMonsterAction(TZylMonsterAct &list, int row, const TZylMonsterActItem &values) {
  TZylMonsterActItem *target = nullptr;
  if (IsMonsterActionRow(list, row))
    target = list.Item(row);
  else if (row == list.Count() && row < kMaxMonsterActions)
    target = list.AddItem();
  if (!target)
    return -1;
  // Assign also copies values' ID, so the target's own ID is saved and restored afterwards. The
  // row is then looked up by that ID, which for an appended item gives its new position.
  const int32_t id = target->ID;
  target->Assign(values);
  target->ID = id;
  return list.IndexOf(id);
}

void DeleteMonsterAction(TZylMonsterAct &list, int row) {
  // RemoveAt is given the item's ID, not the row position.
  if (IsMonsterActionRow(list, row))
    list.RemoveAt(list.Item(row)->ID);
}

void CopyMonsterAction(const TZylMonsterAct &list, int row) {
  if (IsMonsterActionRow(list, row))
    list.Item(row)->CopyToClipboard(cfEncounterOrAction);
}

bool ParseMonsterActionBlock(const std::vector<uint8_t> &block, TZylMonsterActItem &out) {
  TRecordBlock rb;
  if (!ParseRecordBlock(block, rb) || rb.Count != 1)
    return false;
  try {
    // Walk the chunks first: the record must end inside the block and
    // carry the chunks every action writes.
    TMemoryStream m(rb.Data);
    // seen[i] records whether chunk i (for i below 6) had length 1. A repeated chunk ID overrides
    // the earlier result.
    bool seen[6] = {};
    for (;;) {
      const int32_t id = ReadBerInt(m);
      if (id == 0)
        break;
      const int32_t length = ReadBerInt(m);
      // A negative ID or length, or a length that runs past the end of the data, rejects the block
      // before any seek. Position never passes Size here, so the subtraction cannot wrap.
      if (id < 0 || length < 0 || static_cast<uint64_t>(length) > m.Size() - m.Position())
        return false;
      if (id < 6)
        seen[id] = length == 1;
      m.SetPosition(m.Position() + static_cast<uint64_t>(length));
    }
    // Without these three one-byte chunks, the block is taken to be another record type that
    // shares the clipboard format.
    if (!seen[1] || !seen[2] || !seen[5])
      return false;
    // The record loads into a fresh item that carries out's ID, so out changes only after loading
    // succeeds; a throw from LoadFromBytes leaves out as it was.
    TZylMonsterActItem action(out.ID);
    action.LoadFromBytes(rb.Data);
    out.Assign(action);
    return true;
  } catch (const EZylError &) {
    return false;
  }
}

bool ClipboardHasMonsterAction() {
  std::vector<uint8_t> block;
  TZylMonsterActItem action(0);
  // The block is parsed into a throwaway action only to test it; a paste reads the clipboard
  // again.
  return ZylClipboard().GetData(cfEncounterOrAction, block) &&
         ParseMonsterActionBlock(block, action);
}

int PasteMonsterAction(TZylMonsterAct &list, int row) {
  std::vector<uint8_t> block;
  TZylMonsterActItem action(0);
  if (row < 0 || row > list.Count() || list.Count() >= kMaxMonsterActions ||
      !ZylClipboard().GetData(cfEncounterOrAction, block) ||
      !ParseMonsterActionBlock(block, action))
    return -1;
  // The new action takes the ID of the row it goes before, or one past the last action's ID on the
  // adding row (1 in an empty list). For example, with IDs 1, 2, 3, pasting at row 1 inserts at ID
  // 2.
  const int32_t id = row < list.Count() ? list.Item(row)->ID
                                        : (list.Count() ? list.Item(list.Count() - 1)->ID + 1 : 1);
  TZylMonsterActItem *inserted = list.InsertItemAt(id);
  inserted->Assign(action);
  inserted->ID = id;
  return row;
}

bool MendDropItem(TZylMonsterItem &monster, const TZylDataBase &db) {
  // IDs of 0 and below are kept, as is any ID the item table finds. Only a positive ID without an
  // item is cleared to 0.
  if (monster.DropItem < 1 || db.Item().Find(monster.DropItem))
    return false;
  monster.DropItem = 0;
  return true;
}
