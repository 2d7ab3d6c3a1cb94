/*
 * Holds the troop editor's rules outside any window. It places members on the battle field and
 * gives them a draw order and hit testing. It also snaps dragged positions, builds a troop's
 * automatic name, and describes and checks battle event triggers. Finally it adds, copies, pastes
 * and deletes battle event pages through the clipboard. Graphic sizes come from the caller's
 * sizeOf callback. Adding or deleting a member keeps the automatic layout only when the troop
 * already matched it.
 */
#include "data/database/MonGroupEdit.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "core/ZylError.h"
#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Each use of the macro expands to its own lambda with its own static, so every literal is
// converted to Shift-JIS once and then reused.
#define J(utf8)                                                                                    \
  ([]() -> const std::string & {                                                                   \
    static const std::string converted = Sjis(utf8);                                               \
    return converted;                                                                              \
  }())

// A missing callback, or a size with a non-positive side, yields the default-constructed size.
TGraphicSize SizeOf(const TMonsterSizeOf &sizeOf, int32_t monsterId) {
  TGraphicSize s = sizeOf ? sizeOf(monsterId) : TGraphicSize{};
  if (s.W <= 0 || s.H <= 0)
    s = TGraphicSize{};
  return s;
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

} // namespace

// Applying lo before hi means hi wins when a graphic is wider than the field. For example, lo 200
// and hi 120 give 120, which is then kept within 0..limit.
int32_t ClampToField(int32_t v, int32_t lo, int32_t hi, int32_t limit) {
  v = std::max(v, lo);
  v = std::min(v, hi);
  return std::clamp(v, 0, limit);
}

// Each member takes its width plus 8. When the total exceeds the field width and there are at
// least two members, the excess is split into an overlap o per gap, so the row spans the field
// exactly. The row is centred. For two members 64 wide the total is 144, so x is W/2 - 36 and W/2
// + 36. Airborne monsters sit at h/4 + 48, and all others have their bottom at 148. The result
// tells whether every member already stands where the layout puts it.
bool ArrangeTroop(TZylMonGroupItem &troop, const TZylMonster &monsters,
                  const TMonsterSizeOf &sizeOf, bool store) {
  const int n = troop.Members.Count();
  std::vector<TGraphicSize> sizes;
  sizes.reserve(static_cast<size_t>(n));
  int64_t a = 0;
  for (int i = 0; i < n; ++i) {
    sizes.push_back(SizeOf(sizeOf, troop.Members.Item(i)->Monster));
    a += sizes.back().W + 8;
  }
  int64_t o = 0;
  if (a > kBattleFieldWidth && n >= 2) {
    o = (a - kBattleFieldWidth) / (n - 1);
    a = kBattleFieldWidth;
  }
  int64_t c = kBattleFieldWidth / 2 - a / 2;
  bool arranged = true;
  for (int i = 0; i < n; ++i) {
    TZylMonGroupMonsterItem *m = troop.Members.Item(i);
    const int32_t w = sizes[static_cast<size_t>(i)].W, h = sizes[static_cast<size_t>(i)].H;
    const int64_t wantX = c + w / 2 + 4;
    const int32_t x =
        ClampToField(static_cast<int32_t>(std::clamp<int64_t>(wantX, INT32_MIN, INT32_MAX)), w / 2,
                     kBattleFieldWidth - w / 2, kBattleFieldWidth);
    const TZylMonsterItem *enemy = monsters.FindItem(m->Monster);
    int32_t y = enemy && enemy->Airborne ? h / 4 + 48 : 148 - h / 2;
    y = ClampToField(y, h / 2, kBattleFieldHeight - h / 2, kBattleFieldHeight);
    if (m->X != x || m->Y != y)
      arranged = false;
    if (store) {
      m->X = x;
      m->Y = y;
    }
    c += static_cast<int64_t>(w / 2 + 4) * 2 - o;
  }
  return arranged;
}

// The layout check runs before adding, so the troop stays automatically arranged only if it was so
// before. Otherwise the new member goes 32 pixels right of the last one, or to the centre of an
// empty troop. The result is the new member's index, or -1 when the troop is full.
int AddTroopMember(TZylMonGroupItem &troop, int32_t monsterId, const TZylMonster &monsters,
                   const TMonsterSizeOf &sizeOf) {
  if (troop.Members.Count() >= kMaxTroopMembers)
    return -1;
  const bool arranged = ArrangeTroop(troop, monsters, sizeOf, false);
  const int previous = troop.Members.Count() - 1;
  TZylMonGroupMonsterItem *m = troop.Members.AddItem();
  m->Monster = monsterId;
  const TGraphicSize s = SizeOf(sizeOf, monsterId);
  const int32_t x = previous >= 0 ? troop.Members.Item(previous)->X + 32 : kBattleFieldWidth / 2;
  m->X = ClampToField(x, s.W / 2, kBattleFieldWidth - s.W / 2, kBattleFieldWidth);
  m->Y = ClampToField(148 - s.H / 2, s.H / 2, kBattleFieldHeight - s.H / 2, kBattleFieldHeight);
  if (arranged)
    ArrangeTroop(troop, monsters, sizeOf, true);
  return troop.Members.Count() - 1;
}

// An invalid index changes nothing and returns the nearest valid selection. Removal goes by the
// member's ID, not its index. The result is the index to select next, which is -1 once the troop
// is empty.
int DeleteTroopMember(TZylMonGroupItem &troop, int index, const TZylMonster &monsters,
                      const TMonsterSizeOf &sizeOf) {
  const TZylMonGroupMonsterItem *m = troop.Members.Item(index);
  if (!m)
    return index < troop.Members.Count() ? index : troop.Members.Count() - 1;
  const bool arranged = ArrangeTroop(troop, monsters, sizeOf, false);
  troop.Members.RemoveAt(m->ID);
  if (arranged)
    ArrangeTroop(troop, monsters, sizeOf, true);
  return std::min(index, troop.Members.Count() - 1);
}

// Members are sorted by the bottom edge of their graphic, so lower members are drawn later and
// appear in front. On equal bottoms the higher index is drawn first, leaving the lower index on
// top.
std::vector<int> TroopDrawOrder(const TZylMonGroupItem &troop, const TMonsterSizeOf &sizeOf) {
  const int n = troop.Members.Count();
  std::vector<int> order(static_cast<size_t>(n));
  std::vector<int64_t> bottom(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const TZylMonGroupMonsterItem *m = troop.Members.Item(i);
    bottom[static_cast<size_t>(i)] = int64_t(m->Y) + SizeOf(sizeOf, m->Monster).H / 2;
  }
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const int64_t ba = bottom[static_cast<size_t>(a)], bb = bottom[static_cast<size_t>(b)];
    return ba != bb ? ba < bb : a > b;
  });
  return order;
}

TMemberRect MemberRect(const TZylMonGroupMonsterItem &member, const TMonsterSizeOf &sizeOf) {
  const TGraphicSize s = SizeOf(sizeOf, member.Monster);
  return {member.X - s.W / 2, member.Y - s.H / 2, s.W, s.H};
}

// Walking the draw order backwards finds the front-most member under the point first.
int TroopHitTest(const TZylMonGroupItem &troop, const TMonsterSizeOf &sizeOf, int32_t x,
                 int32_t y) {
  const std::vector<int> order = TroopDrawOrder(troop, sizeOf);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (MemberRect(*troop.Members.Item(*it), sizeOf).Contains(x, y))
      return *it;
  return -1;
}

// drag follows the pointer in whole steps, and pos moves with it within 0..limit; pos is then
// snapped to the nearest multiple of step, with halves rounding down. For example, with step 8,
// drag 0, target 21 and pos 5, drag ends at 24 and pos at 29; pos then snaps to 32, and the result
// is true. A step below 1 is raised to 1 so the loop can end.
bool DragAxis(int32_t &drag, int32_t &pos, int32_t target, int32_t step, int32_t limit) {
  if (step < 1)
    step = 1;
  const int32_t before = pos;
  // Bounded: the distance shrinks by a step each round.
  while (std::abs(int64_t(target) - drag) > step / 2) {
    const int32_t d = target > drag ? step : -step;
    drag += d;
    pos = std::clamp(pos + d, 0, limit);
  }
  const int32_t rest = ((pos % step) + step) % step;
  pos -= rest;
  if (rest > step / 2)
    pos += step;
  pos = std::clamp(pos, 0, limit);
  return pos != before;
}

// Monsters are listed in order of first appearance, with repeats counted, as in "Name,Otherx2".
// Unknown or unnamed monsters are skipped. A name over the limit is cut to limit - 1 bytes plus
// "-". If that cut would keep a Shift-JIS lead byte without its second byte, one more byte is
// dropped.
std::string TroopAutoName(const TZylDataBase &db, const TZylMonGroupItem &troop) {
  std::string name;
  const int n = troop.Members.Count();
  std::vector<bool> counted(static_cast<size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    if (counted[static_cast<size_t>(i)])
      continue;
    const int32_t id = troop.Members.Item(i)->Monster;
    int count = 0;
    for (int j = i; j < n; ++j)
      if (troop.Members.Item(j)->Monster == id) {
        counted[static_cast<size_t>(j)] = true;
        ++count;
      }
    const TCatalogItem *enemy = db.Monster().Find(id);
    if (!enemy || enemy->Name.empty())
      continue;
    if (!name.empty())
      name += ",";
    name += enemy->Name;
    if (count > 1)
      name += "x" + Num(count);
  }
  const size_t limit = kTroopNameBytes;
  if (name.size() > limit) {
    // Is byte L (1-based) the second byte of a double-byte character?
    bool second = false;
    for (size_t k = 0; k < limit; ++k) {
      if (IsSjisLeadByte(static_cast<unsigned char>(name[k])) && k + 1 < name.size()) {
        if (k + 1 == limit - 1)
          second = true;
        ++k;
      }
    }
    name.resize(second ? limit - 2 : limit - 1);
    name += "-";
  }
  return name;
}

namespace {

std::string SwitchText(const TZylDataBase &db, int32_t id) {
  const TZylSwitchItem *s = db.Switch().FindItem(id);
  return s ? J("スイッチ[") + s->Label() + J("]がON") : std::string("?");
}

} // namespace

// The parts always appear in the same fixed order and are joined by "; ". Missing switches,
// variables, enemies or actors show as "?". The enemy number is 1-based. With no condition set,
// the fixed none text is returned.
std::string BattleTriggerText(const TZylDataBase &db, const TZylMonGroupItem &troop,
                              const TZylBattleEventTrigger &t) {
  std::vector<std::string> parts;
  if (t.Conditions & TZylBattleEventTrigger::bcSwitchA)
    parts.push_back(SwitchText(db, t.SwitchA));
  if (t.Conditions & TZylBattleEventTrigger::bcSwitchB)
    parts.push_back(SwitchText(db, t.SwitchB));
  if (t.Conditions & TZylBattleEventTrigger::bcVariable) {
    const TZylVariableItem *v = db.Variable().FindItem(t.Variable);
    parts.push_back(J("変数[") + (v ? v->Label() : std::string("?")) + J("]の値が[") +
                    Num(t.VariableValue) + J("]以上"));
  }
  if (t.Conditions & TZylBattleEventTrigger::bcTurns)
    parts.push_back(TurnText(t.TurnA, t.TurnB));
  if (t.Conditions & TZylBattleEventTrigger::bcExhaustion)
    parts.push_back(J("消耗度[") + RangeText(t.ExhaustionFrom, t.ExhaustionTo) + J("]％"));
  if (t.Conditions & TZylBattleEventTrigger::bcMonsterHP) {
    const TZylMonGroupMonsterItem *m = troop.Members.Item(t.Monster);
    const TCatalogItem *enemy = m ? db.Monster().Find(m->Monster) : nullptr;
    parts.push_back(J("敵キャラ[") + Num(int64_t(t.Monster) + 1) + ":" +
                    (enemy ? enemy->Name : std::string("?")) + J("]のHP[") +
                    RangeText(t.MonsterHPFrom, t.MonsterHPTo) + J("]％"));
  }
  if (t.Conditions & TZylBattleEventTrigger::bcPlayerHP) {
    const TCatalogItem *actor = db.Player().Find(t.Player);
    parts.push_back(J("主人公[") + (actor ? actor->Name : std::string("?")) + J("]のHP[") +
                    RangeText(t.PlayerHPFrom, t.PlayerHPTo) + J("]％"));
  }
  if (parts.empty())
    return J("(なし)");
  std::string text = parts[0];
  for (size_t k = 1; k < parts.size(); ++k)
    text += "; " + parts[k];
  return text;
}

// Only ranges whose condition bit is set are checked, and equal ends are valid.
bool BattleTriggerRangeValid(const TZylBattleEventTrigger &t) {
  auto bad = [&](uint8_t bit, int32_t from, int32_t to) {
    return (t.Conditions & bit) && to < from;
  };
  return !bad(TZylBattleEventTrigger::bcExhaustion, t.ExhaustionFrom, t.ExhaustionTo) &&
         !bad(TZylBattleEventTrigger::bcMonsterHP, t.MonsterHPFrom, t.MonsterHPTo) &&
         !bad(TZylBattleEventTrigger::bcPlayerHP, t.PlayerHPFrom, t.PlayerHPTo);
}

std::string TriggerMemberText(const TZylDataBase &db, const TZylMonGroupItem &troop, int index) {
  const TZylMonGroupMonsterItem *m = troop.Members.Item(index);
  const TCatalogItem *enemy = m ? db.Monster().Find(m->Monster) : nullptr;
  return Num(int64_t(index) + 1) + ":" + (enemy ? enemy->Name : std::string());
}

// This counts the leading pages whose IDs run 1, 2, 3 and so on, stopping at the first gap. For
// example, IDs 1, 2, 4 give 2 tabs.
int BattlePageTabCount(const TZylMonGroupItem &troop) {
  int n = 0;
  while (n < troop.Pages.Count() && troop.Pages.Item(n)->ID == n + 1)
    ++n;
  return n;
}

// The new page goes right after the given tab, and tab -1 puts it first. For example, tab 10 with
// 3 tabs clamps to 2, inserts ID 4 and returns index 3.
int NewBattlePage(TZylMonGroupItem &troop, int tab) {
  if (troop.Pages.Count() >= kMaxBattlePages)
    return -1;
  tab = std::clamp(tab, -1, BattlePageTabCount(troop) - 1);
  troop.Pages.InsertAt(tab + 2);
  return tab + 1;
}

void CopyBattlePage(const TZylMonGroupItem &troop, int tab) {
  if (tab >= 0 && tab < BattlePageTabCount(troop))
    troop.Pages.Item(tab)->CopyToClipboard(cfBattleEventPage);
}

namespace {

// The result is false when the format is absent, the block does not parse, the block holds no
// record, or loading throws EZylError.
bool ReadClipboardPage(TZylBattleEventPageItem &page) {
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(cfBattleEventPage, raw) || !ParseRecordBlock(raw, block) ||
      block.Count < 1)
    return false;
  try {
    page.LoadFromBytes(block.Data);
    return true;
  } catch (const EZylError &) {
    return false;
  }
}

} // namespace

bool ClipboardHasBattlePage() {
  return ZylClipboard().HasFormat(cfBattleEventPage);
}

// The clipboard is read into a scratch page before any insertion, so a failed read leaves the
// troop's pages unchanged.
int PasteBattlePage(TZylMonGroupItem &troop, int tab) {
  if (troop.Pages.Count() >= kMaxBattlePages)
    return -1;
  TZylBattleEventPageItem scratch(0);
  if (!ReadClipboardPage(scratch))
    return -1;
  const int added = NewBattlePage(troop, tab);
  if (added < 0)
    return -1;
  troop.Pages.Item(added)->Assign(scratch);
  return added;
}

// Deleting is refused when only one page remains. The page goes by ID tab + 1, and the result is
// the tab to select next.
int DeleteBattlePage(TZylMonGroupItem &troop, int tab) {
  const int tabs = BattlePageTabCount(troop);
  if (troop.Pages.Count() < 2 || tab < 0 || tab >= tabs)
    return -1;
  troop.Pages.RemoveAt(tab + 1);
  return std::min(tab, BattlePageTabCount(troop) - 1);
}
