/*
 * Turns event script lines into the Shift-JIS text of the event editor's list. RenderScript
 * renders each line through Render, which adds indentation of full-width spaces and asks
 * CommandText for the command itself. Any exception thrown inside CommandText turns that line into
 * a damaged-data marker. CommandText chooses its text by the line's code and reads numbered
 * parameters and the string parameter. It looks names up through the database, map tree, map and
 * troop members, and an unknown name reads "?". The helpers in the unnamed namespace format
 * numbers, variable references, positions and the screen transitions that several commands share.
 */
#include "data/ScriptConverter.h"

#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/ZD_MoveRoute.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Texts are built in Shift-JIS; each literal is converted once, at its first
// use, and kept for the run.
#define J(utf8)                                                                                    \
  ([]() -> const std::string & {                                                                   \
    static const std::string converted = Sjis(utf8);                                               \
    return converted;                                                                              \
  }())

// Converts each literal in order; WORDS calls this once per list, so each list is built a single
// time.
std::vector<std::string> SjisWords(std::initializer_list<const char *> words) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const char *w : words)
    out.push_back(Sjis(w));
  return out;
}

// A list of words chosen by a parameter value from 0.
#define WORDS(...)                                                                                 \
  ([]() -> const std::vector<std::string> & {                                                      \
    static const std::vector<std::string> converted = SjisWords({__VA_ARGS__});                    \
    return converted;                                                                              \
  }())

// The word for value i; nothing outside the list.
const std::string &Pick(const std::vector<std::string> &words, int64_t i) {
  static const std::string none;
  // A negative index or one past the end returns the shared empty string, so an unknown parameter
  // value adds nothing instead of failing. For example, index 2 of a two-word list gives "".
  return i >= 0 && static_cast<uint64_t>(i) < words.size() ? words[static_cast<size_t>(i)] : none;
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

// "%.Nd": at least n digits, zero-padded after the sign.
std::string Pad(int64_t v, int n) {
  char buf[32];
  // The precision gives the minimum digit count: Pad(7,4) gives "0007", Pad(-7,4) gives "-0007",
  // and Pad(12345,4) stays "12345" without being cut.
  std::snprintf(buf, sizeof buf, "%.*lld", n, static_cast<long long>(v));
  return buf;
}
std::string Pad4(int64_t v) {
  return Pad(v, 4);
}
std::string Pad3(int64_t v) {
  return Pad(v, 3);
}

std::string VarRef(int64_t id) {
  // VarRef(5) gives "V[0005]".
  return "V[" + Pad4(id) + "]";
}

// Tenths of a second as "1.5秒". The sign stands before the whole value, so a
// negative duration reads -1.5秒 and not -1.-5秒.
std::string Secs(int64_t tenths) {
  const int64_t a = tenths < 0 ? -tenths : tenths;
  // Tenths 7 give a=7, so the text is "0.7" followed by the seconds sign.
  return std::string(tenths < 0 ? "-" : "") + Num(a / 10) + "." + Num(a % 10) + J("秒");
}

// Seconds as "1分15秒", the sign before the minutes as in Secs.
std::string MinSec(int64_t seconds) {
  const int64_t a = seconds < 0 ? -seconds : seconds;
  // Only the seconds are padded to two digits: 75 gives "1分15秒" and 5 gives "0分05秒".
  return std::string(seconds < 0 ? "-" : "") + Num(a / 60) + J("分") + Pad(a % 60, 2) + J("秒");
}

std::string Wait(int32_t f) {
  // Only the value 1 adds the wait mark; every other value adds nothing.
  return f == 1 ? "(W)" : "";
}

// Type 0 shows the value itself, type 1 shows a variable reference, and any other type shows
// nothing.
std::string Opd(int32_t type, int32_t v) {
  if (type == 0)
    return Num(v);
  if (type == 1)
    return VarRef(v);
  return {};
}

std::string Pos(int32_t mode, int32_t x, int32_t y) {
  if (mode == 0)
    return "(" + Num(x) + "," + Num(y) + ")";
  if (mode == 1)
    return "(" + VarRef(x) + "," + VarRef(y) + ")";
  return {};
}

std::string Cell(int32_t mode, int32_t x, int32_t y) {
  // Differs from Pos only by padding direct coordinates to three digits, so (3,12) reads
  // "(003,012)"; the other modes go through Pos.
  if (mode == 0)
    return "(" + Pad3(x) + "," + Pad3(y) + ")";
  return Pos(mode, x, y);
}

std::string VarPlace(int32_t map, int32_t x, int32_t y) {
  // All three arguments are variable IDs.
  return VarRef(map) + " (" + VarRef(x) + "," + VarRef(y) + ")";
}

const std::string &Erase(int32_t t) {
  // -1 is handled before the list because Pick would return nothing for it.
  if (t == -1)
    return J("場所移動の設定");
  return Pick(WORDS("フェードアウト", "全体にランダムブロック", "上からランダムブロック",
                    "下からランダムブロック", "ブラインドクローズ", "上下からストライプ",
                    "左右からストライプ", "外側から中心へ", "中心から外側へ", "上にスクロール",
                    "下にスクロール", "左にスクロール", "右にスクロール", "上下に分割",
                    "左右に分割", "上下左右に分割", "ズームイン", "モザイク", "ラスタスクロール",
                    "瞬間消去", "消去しない"),
              t);
}

const std::string &Show(int32_t t) {
  // -1 is handled here before the list, for the same reason as in Erase.
  if (t == -1)
    return J("場所移動の設定");
  return Pick(WORDS("フェードイン", "全体にランダムブロック", "上からランダムブロック",
                    "下からランダムブロック", "ブラインドオープン", "上下からストライプ",
                    "左右からストライプ", "外側から中心へ", "中心から外側へ", "下からスクロール",
                    "上からスクロール", "右からスクロール", "左からスクロール", "上下から結合",
                    "左右から結合", "上下左右から結合", "ズームアウト", "モザイク",
                    "ラスタスクロール", "瞬間表示"),
              t);
}

const std::vector<std::string> &Vehicles() {
  // Shared by the vehicle graphic, vehicle position and vehicle condition texts, with index 0 as
  // the first vehicle.
  return WORDS("小型船", "大型船", "飛行船");
}

template <class List> std::string NameIn(const List &list, int32_t id) {
  // Works for any list whose FindItem returns a pointer to an item with a Name; a null pointer
  // gives "?".
  const auto *item = list.FindItem(id);
  return item ? item->Name : "?";
}

} // namespace

std::string TEventScriptConverter::SwitchLabel(int32_t id) const {
  const TZylSwitchItem *item = DataBase->Switch().FindItem(id);
  return item ? item->Label() : "?";
}

std::string TEventScriptConverter::VariableLabel(int32_t id) const {
  const TZylVariableItem *item = DataBase->Variable().FindItem(id);
  return item ? item->Label() : "?";
}

std::string TEventScriptConverter::MapName(int32_t id) const {
  // A non-positive ID, or no map tree, gives "?" without a lookup.
  if (id <= 0 || !MapTree)
    return "?";
  const TZylMapTreeItem *item = MapTree->FindByID(id);
  return item ? item->Name : "?";
}

std::string TEventScriptConverter::CharacterName(int32_t value) const {
  switch (value) {
  case 10001:
    return J("主人公");
  case 10002:
    return J("小型船");
  case 10003:
    return J("大型船");
  case 10004:
    return J("飛行船");
  case 10005:
    return J("このイベント");
  default:
    break;
  }
  // Only events of the current map have names; the edited event shows its
  // unsaved name once it is on the map.
  const TZylEventItem *event = Map ? Map->Events.FindItem(value) : nullptr;
  if (!event)
    return "?";
  // The map lookup comes first, so the edited event's name from EventItem is used only when the
  // map already holds an event with that ID.
  if (value == EventId && EventItem)
    return EventItem->Name;
  return event->Name;
}

std::string TEventScriptConverter::MemberName(int32_t index) const {
  // A negative index stands for the whole group.
  if (index < 0)
    return J("グループ全体");
  // Widening before adding 1 keeps the largest int32 index from overflowing; index 0 shows as
  // "1:".
  const std::string number = Num(int64_t{index} + 1) + ":";
  // With no troop, or an index outside the members, the text is the number followed by "?".
  const TZylMonGroupMonsterItem *member = Troop ? Troop->Members.Item(index) : nullptr;
  if (!member)
    return number + "?";
  return number + NameIn(DataBase->Monster(), member->Monster);
}

std::vector<TRenderedLine>
TEventScriptConverter::RenderScript(const TZylEventScriptList &script) const {
  std::vector<TRenderedLine> out;
  out.reserve(static_cast<size_t>(script.Count()));
  for (int i = 0; i < script.Count(); ++i)
    out.push_back(Render(*script.Line(i)));
  return out;
}

TRenderedLine TEventScriptConverter::Render(const TZylEventScriptLine &line) const {
  TRenderedLine out;
  // An indent outside 0..kMaxDrawnIndent marks the line damaged even when its text renders
  // normally.
  out.Damaged = line.Indent < 0 || line.Indent > kMaxDrawnIndent;
  const std::string &space = J("　");
  try {
    out.Text.reserve(static_cast<size_t>(DrawnIndent(line)) * space.size() + 64);
    for (int32_t i = 0; i < DrawnIndent(line); ++i)
      out.Text += space;
    out.Text += CommandText(line);
  } catch (...) {
    out.Text.clear();
    for (int32_t i = 0; i < DrawnIndent(line); ++i)
      out.Text += space;
    out.Text += J("◆データが壊れています");
    out.Damaged = true;
  }
  return out;
}

std::string TEventScriptConverter::CommandText(const TZylEventScriptLine &line) const {
  const auto p = [&line](int i) { return line.GetParam(i); };
  const std::string &str = line.StrParam;
  const TZylDataBase &db = *DataBase;
  const auto Actor = [&](int32_t id) { return NameIn(db.Player(), id); };
  const auto Skill = [&](int32_t id) { return NameIn(db.Skill(), id); };
  const auto Item = [&](int32_t id) { return NameIn(db.Item(), id); };
  const auto Cond = [&](int32_t id) { return NameIn(db.Status(), id); };
  const auto Anim = [&](int32_t id) { return NameIn(db.Animation(), id); };
  const auto Sw = [&](int32_t id) { return SwitchLabel(id); };
  const auto Var = [&](int32_t id) { return VariableLabel(id); };
  const auto Char = [&](int32_t v) { return CharacterName(v); };
  const auto Member = [&](int32_t i) { return MemberName(i); };
  // Mode 0 is the fixed all-members text, mode 1 an actor name, mode 2 a variable reference, and
  // any other mode gives nothing.
  const auto Target = [&](int32_t mode, int32_t v) -> std::string {
    if (mode == 0)
      return J("メンバー全員");
    if (mode == 1)
      return Actor(v);
    if (mode == 2)
      return VarRef(v);
    return {};
  };
  const auto MapPlace = [&](int32_t map, int32_t x, int32_t y) {
    // Map 3 at (5,12) gives "0003:" followed by the map name and " (005,012)".
    return Pad4(map) + ":" + MapName(map) + " (" + Pad3(x) + "," + Pad3(y) + ")";
  };
  // The switch and variable conditions shared by both conditional branches.
  const auto BasicCondition = [&]() -> std::string {
    // Condition kind 0 is a switch and any other kind a variable. For a variable, p(2) and p(3)
    // form the operand and p(4) selects the comparison.
    if (p(0) == 0)
      return J("スイッチ[") + Sw(p(1)) + J("]が") + Pick(WORDS("ON", "OFF"), p(2));
    std::string s = J("変数[") + Var(p(1)) + J("]が") + Opd(p(2), p(3));
    // Comparison 0 adds a suffix only when the operand is a variable; with a constant the text
    // ends at the value. Entry 0 of the comparison list is empty for the same case.
    if (p(4) == 0)
      return p(2) == 1 ? s + J("と同値") : s;
    return s + Pick(WORDS("", "以上", "以下", "より大きい", "より小さい", "以外"), p(4));
  };

  switch (line.Code) {
  case scEndOfScript:
  case scEndOfBody:
    return J("◆");

  // Messages
  case 10110:
    return J("◆文章：") + str;
  case 10120:
    return J("◆文章オプション変更：") + Pick(WORDS("通常，", "透明，"), p(0)) +
           Pick(WORDS("上，", "中，", "下，"), p(1)) + Pick(WORDS("固定，", "自動，"), p(2)) +
           Pick(WORDS("イベント移動禁止", "イベント移動許可"), p(3));
  case 10130:
    if (str.empty())
      return J("◆顔グラフィックの設定：") + J("消去");
    return J("◆顔グラフィックの設定：") + str + J("，") + Num(int64_t{p(0)} + 1) + J("，") +
           Pick(WORDS("左，", "右，"), p(1)) + Pick(WORDS("反転なし", "反転あり"), p(2));
  case 10140:
    return J("◆選択肢の表示：") + str;
  case 10150:
    return J("◆数値入力の処理：") + Num(p(0)) + J("桁，") + "[" + Var(p(1)) + "]";

  // Game data
  case 10210:
  case 10220: {
    const bool isSwitch = line.Code == 10210;
    std::string s = isSwitch ? J("◆スイッチの操作：") : J("◆変数の操作：");
    // p(0) selects a single ID, a range, or a variable-indexed target; any other value leaves the
    // brackets out.
    if (p(0) == 0)
      s += "[" + (isSwitch ? Sw(p(1)) : Var(p(1))) + "]";
    else if (p(0) == 1)
      s += "[" + Pad4(p(1)) + J("～") + Pad4(p(2)) + "]";
    else if (p(0) == 2)
      s += "[" + VarRef(p(1)) + "]";
    if (isSwitch)
      return s + Pick(WORDS("をONにする", "をOFFにする", "のON/OFFを逆転"), p(3));
    // p(3) selects the operation, and p(4) selects the kind of operand read from p(5) and p(6).
    s += Pick(WORDS("代入", "加算", "減算", "乗算", "除算", "剰余"), p(3)) + J("，");
    switch (p(4)) {
    case 0:
      return s + Num(p(5));
    case 1:
      // Kind 1 shows the variable ID padded, while kind 2 shows it as a V[...] reference.
      return s + J("変数[") + Pad4(p(5)) + J("]の値");
    case 2:
      return s + J("変数[") + VarRef(p(5)) + J("]の値");
    case 3:
      return s + J("乱数[") + Num(p(5)) + J("～") + Num(p(6)) + "]";
    case 4:
      return s + Item(p(5)) + Pick(WORDS("の所持数", "の装備数"), p(6));
    case 5:
      return s + Actor(p(5)) + J("の") +
             Pick(WORDS("レベル", "経験値", "HP", "MP", "最大HP", "最大MP", "攻撃力", "防御力",
                        "精神力", "敏捷性", "武器No.", "盾No.", "鎧No.", "兜No.", "装飾品No."),
                  p(6));
    case 6:
      return s + Char(p(5)) + J("の") +
             Pick(WORDS("マップID", "X座標", "Y座標", "向き", "画面X", "画面Y"), p(6));
    case 7:
      return s + Pick(WORDS("所持金", "タイマーの残り秒数", "パーティー人数", "セーブ回数",
                            "戦闘回数", "勝利回数", "敗北回数", "逃走回数", "MIDIの演奏位置(Tick)"),
                      p(5));
    case 8:
      return s + Member(p(5)) + J("の") +
             Pick(WORDS("HP", "MP", "最大HP", "最大MP", "攻撃力", "防御力", "精神力", "敏捷性"),
                  p(6));
    default:
      return s;
    }
  }
  case 10230: {
    std::string s = J("◆タイマーの操作：");
    // p(0) is 1 to start and 2 to stop; 0 sets the value, with p(1) choosing constant seconds
    // through MinSec or a variable.
    if (p(0) == 1)
      s += J("作動開始");
    else if (p(0) == 2)
      s += J("作動停止");
    else if (p(0) == 0) {
      s += J("値の設定，");
      if (p(1) == 0)
        s += MinSec(p(2));
      else if (p(1) == 1)
        s += VarRef(p(2));
    }
    return s;
  }
  case 10310:
    return J("◆所持金の増減：") + J("所持金を") + Opd(p(1), p(2)) +
           Pick(WORDS("増やす", "減らす"), p(0));
  case 10320:
    return J("◆アイテムの増減：") +
           (p(1) == 0   ? Item(p(2))
            : p(1) == 1 ? VarRef(p(2))
                        : std::string()) +
           J("を") + Opd(p(3), p(4)) + Pick(WORDS("増やす", "減らす"), p(0));
  case 10330:
    return J("◆メンバーの入れ替え：") +
           (p(1) == 0   ? Actor(p(2))
            : p(1) == 1 ? VarRef(p(2))
                        : std::string()) +
           J("を") + Pick(WORDS("加える", "外す"), p(0));
  case 10410:
    return J("◆経験値の増減：") + Target(p(0), p(1)) + J("の経験値を") + Opd(p(3), p(4)) +
           Pick(WORDS("増やす", "減らす"), p(2));
  case 10420:
    return J("◆レベルの増減：") + Target(p(0), p(1)) + J("のレベルを") + Opd(p(3), p(4)) +
           Pick(WORDS("上げる", "下げる"), p(2));
  case 10430:
    return J("◆能力値の増減：") + Target(p(0), p(1)) + J("の") +
           Pick(WORDS("最大HP", "最大MP", "攻撃力", "防御力", "精神力", "敏捷性"), p(3)) + J("を") +
           Opd(p(4), p(5)) + Pick(WORDS("上げる", "下げる"), p(2));
  case 10440:
    return J("◆特殊技能の増減：") + Target(p(0), p(1)) + J("が") +
           (p(3) == 0   ? Skill(p(4))
            : p(3) == 1 ? VarRef(p(4))
                        : std::string()) +
           J("を") + Pick(WORDS("覚える", "忘れる"), p(2));
  case 10450: {
    std::string s = J("◆装備の変更：") + Target(p(0), p(1)) + J("が");
    if (p(2) == 0)
      s += (p(3) == 0 ? Item(p(4)) : p(3) == 1 ? VarRef(p(4)) : std::string()) + J("を装備する");
    else if (p(2) == 1)
      s += Pick(WORDS("武器", "盾", "鎧", "兜", "装飾品", "すべて"), p(3)) + J("の装備を外す");
    return s;
  }
  case 10460:
    return J("◆HPの増減：") + Target(p(0), p(1)) + J("のHPを") + Opd(p(3), p(4)) +
           Pick(WORDS("回復させる", "減らす"), p(2));
  case 10470:
    return J("◆MPの増減：") + Target(p(0), p(1)) + J("のMPを") + Opd(p(3), p(4)) +
           Pick(WORDS("回復させる", "減らす"), p(2));
  case 10480:
    // p(2) selects both the particle and the verb, so 0 reads as applying the condition and 1 as
    // removing it.
    return J("◆状態の変更：") + Target(p(0), p(1)) + Pick(WORDS("を", "の"), p(2)) + Cond(p(3)) +
           Pick(WORDS("状態にする", "を解除する"), p(2));
  case 10490:
    return J("◆全回復：") + Target(p(0), p(1)) + J("を全回復する");
  case 10500:
    return J("◆ダメージの処理：") + Target(p(0), p(1)) + J("に攻撃力") + Num(p(2)) +
           J("のダメージ");
  case 10610:
    return J("◆主人公の名前変更：") + Actor(p(0)) + J("の名前を") + str + J("に変更");
  case 10620:
    return J("◆主人公の肩書き変更：") + Actor(p(0)) + J("の肩書きを") + str + J("に変更");
  case 10630:
    return J("◆主人公の歩行グラフィック変更：") + Actor(p(0)) + J("を") + str + "-" +
           Num(int64_t{p(1)} + 1) + J("に変更");
  case 10640:
    return J("◆主人公の顔グラフィック変更：") + Actor(p(0)) + J("を") + str + "-" +
           Num(int64_t{p(1)} + 1) + J("に変更");
  case 10650: {
    std::string s = J("◆乗り物グラフィックの変更：");
    // An unknown vehicle index leaves out both the name and its particle, rather than leaving a
    // stray particle.
    if (!Pick(Vehicles(), p(0)).empty())
      s += Pick(Vehicles(), p(0)) + J("を");
    return s + str + "-" + Num(int64_t{p(1)} + 1) + J("に変更");
  }
  case 10660:
    return J("◆システムBGMの変更：") +
           Pick(WORDS("戦闘", "戦闘終了", "宿屋", "小型船", "大型船", "飛行船", "ゲームオーバー"),
                p(0)) +
           J("を") + str + J("に変更");
  case 10670:
    return J("◆システム効果音の変更：") +
           Pick(WORDS("カーソル移動", "決定", "キャンセル", "ブザー", "戦闘開始", "逃走",
                      "敵の通常攻撃", "敵ダメージ", "味方ダメージ", "回避", "敵消滅",
                      "アイテム使用"),
                p(0)) +
           J("を") + str + J("に変更");
  case 10680:
    return J("◆システムグラフィックの変更：") + str;
  case 10690:
    return J("◆画面切り替え方式の変更：") +
           Pick(WORDS("場所移動/消去", "場所移動/表示", "戦闘開始/消去", "戦闘開始/表示",
                      "戦闘終了/消去", "戦闘終了/表示"),
                p(0)) +
           J("，") + ((p(0) & 1) == 0 ? Erase(p(1)) : Show(p(1)));

  // Scenes and movement
  case 10710: {
    std::string s = J("◆戦闘の処理：");
    if (p(0) == 0)
      s += NameIn(db.MonGroup(), p(1));
    else if (p(0) == 1)
      s += VarRef(p(1));
    // p(2)==1 appends the string parameter, and p(5)==1 appends a fixed suffix.
    if (p(2) == 1)
      s += J("，") + str;
    if (p(5) == 1)
      s += J("，") + J("先制攻撃");
    return s;
  }
  case 10720: {
    std::string s = J("◆お店の処理：");
    if (p(0) == 1)
      s += J("(購入のみ) ");
    else if (p(0) == 2)
      s += J("(売却のみ) ");
    // Items are listed only for p(0) of 0 or 1, from parameter 4 to the last, with commas between
    // them.
    if (p(0) <= 1)
      for (int i = 4; i < line.ParamCount(); ++i) {
        if (i > 4)
          s += J("，");
        s += Item(p(i));
      }
    return s;
  }
  case 10730:
    return J("◆宿屋の処理：") + J("宿泊料金") + Num(p(1));
  case 10740:
    return J("◆名前入力の処理：") + Actor(p(0));
  case 10810:
    return J("◆場所移動：") + MapPlace(p(0), p(1), p(2));
  case 10820:
    // All three values are variable IDs, padded to four digits without the V prefix.
    return J("◆現在の場所を記憶：") + "[" + Pad4(p(0)) + "]" + J("，") + "[" + Pad4(p(1)) + "]" +
           J("，") + "[" + Pad4(p(2)) + "]";
  case 10830:
    return J("◆記憶した場所へ移動：") + VarPlace(p(0), p(1), p(2));
  case 10840:
    return J("◆乗り物の乗降");
  case 10850: {
    std::string s = J("◆乗り物の位置を設定：") + Pick(Vehicles(), p(0)) + J("，");
    if (p(1) == 0)
      s += MapPlace(p(2), p(3), p(4));
    else if (p(1) == 1)
      s += VarPlace(p(2), p(3), p(4));
    return s;
  }
  case 10860:
    return J("◆イベントの位置を設定：") + Char(p(0)) + J("，") + Cell(p(1), p(2), p(3));
  case 10870:
    return J("◆イベントの位置を交換：") + Char(p(0)) + J("，") + Char(p(1));
  case 10910:
    return J("◆指定位置の地形ID取得：") + Cell(p(0), p(1), p(2)) + J("，") + "[" + Var(p(3)) + "]";
  case 10920:
    return J("◆指定位置のイベントID取得：") + Cell(p(0), p(1), p(2)) + J("，") + "[" + Var(p(3)) +
           "]";

  // Screen
  case 11010:
    return J("◆画面の消去：") + Erase(p(0));
  case 11020:
    return J("◆画面の表示：") + Show(p(0));
  case 11030:
    return J("◆画面の色調変更：") + "(R" + Pad3(p(0)) + ",G" + Pad3(p(1)) + ",B" + Pad3(p(2)) +
           ",S" + Pad3(p(3)) + ")" + J("，") + Secs(p(4)) + Wait(p(5));
  case 11040:
    return J("◆画面のフラッシュ：") + "(R" + Pad(p(0), 2) + ",G" + Pad(p(1), 2) + ",B" +
           Pad(p(2), 2) + ",V" + Pad(p(3), 2) + ")" + J("，") + Secs(p(4)) + Wait(p(5));
  case 11050:
    return J("◆画面のシェイク：") + J("強さ") + Num(p(0)) + J("，") + J("速さ") + Num(p(1)) +
           J("，") + Secs(p(2)) + Wait(p(3));
  case 11060: {
    std::string s = J("◆画面のスクロール：");
    if (p(0) == 0)
      s += J("固定する");
    else if (p(0) == 1)
      s += J("固定を解除する");
    else if (p(0) == 3)
      s += J("位置を元に戻す，");
    // Modes 2 and 3 add speed and wait. Mode 2 also adds a direction from the low byte of p(1) and
    // a distance from p(2).
    if (p(0) >= 2) {
      if (p(0) == 2)
        s += Pick(WORDS("上", "右", "下", "左"), p(1) & 0xFF) + J("に") + Num(p(2)) + J("ずらす，");
      s += J("速度") + Num(p(3)) + Wait(p(4));
    }
    return s;
  }
  case 11070: {
    std::string s = J("◆天候エフェクトの設定：") + Pick(WORDS("なし", "雨", "雪"), p(0));
    // The strength is shown only when some weather is chosen.
    if (p(0) >= 1)
      s += J("，") + Pick(WORDS("弱", "中", "強"), p(1));
    return s;
  }
  case 11110:
    return J("◆ピクチャーの表示：") + Num(p(0)) + J("，") + str + J("，") + Pos(p(1), p(2), p(3));
  case 11120:
    return J("◆ピクチャーの移動：") + Num(p(0)) + J("，") + Pos(p(1), p(2), p(3)) + J("，") +
           Secs(p(14)) + Wait(p(15));
  case 11130:
    return J("◆ピクチャーの消去：") + Num(p(0));
  case 11210:
    return J("◆戦闘アニメの表示：") + Anim(p(0)) + J("，") + Char(p(1)) + Wait(p(2));
  case 11310:
    return J("◆主人公の透明状態変更：") + Pick(WORDS("透明状態にする", "透明状態を解除する"), p(0));
  case 11320:
    return J("◆キャラクターのフラッシュ：") + Char(p(0)) + J("，") + Secs(p(5)) + Wait(p(6));
  case 11330: {
    std::string s = J("◆キャラクターの動作指定：") + Char(p(0));
    // The whole route is decoded first, so a damaged route shows as damaged
    // however short the summary.
    std::vector<uint8_t> bytes;
    for (int i = kMoveRouteLineHeader; i < line.ParamCount(); ++i) {
      // The range_error is caught in Render and shows the line as damaged.
      if (p(i) < 0 || p(i) > 255)
        throw std::range_error("route byte out of range");
      bytes.push_back(static_cast<uint8_t>(p(i)));
    }
    TZylMoveRoute route;
    route.SetFromBytes(bytes);
    // The summary ends with the command that takes it to 120 bytes.
    for (int i = 0; i < route.Count(); ++i) {
      s += J("，") + MoveCommandName(route.Command(i)->Code);
      // The size is counted in Shift-JIS bytes and checked after appending, so the last name can
      // run past 120.
      if (s.size() >= 120)
        break;
    }
    return s;
  }
  case 11340:
    return J("◆指定動作の全実行");
  case 11350:
    return J("◆指定動作の全解除");
  case 11410:
    return J("◆ウェイト：") + Secs(p(0));

  // Sound and map settings
  case 11510:
    return J("◆BGMの演奏：") + str;
  case 11520:
    // The parameter is divided by 1000 and truncated toward zero, so 2500 shows as "2秒".
    return J("◆BGMのフェードアウト：") + Num(p(0) / 1000) + J("秒");
  case 11530:
    return J("◆現在のBGMを記憶");
  case 11540:
    return J("◆記憶したBGMを演奏");
  case 11550:
    return J("◆効果音の演奏：") + str;
  case 11560:
    return J("◆ムービーの再生：") + str + J("，") + Pos(p(0), p(1), p(2)) + J("，") + "(" +
           Num(p(3)) + "," + Num(p(4)) + ")";
  case 11610:
    return J("◆キー入力の処理：") + "[" + Var(p(0)) + "]";
  case 11710:
    return J("◆チップセットの変更：") + NameIn(db.ChipSet(), p(0));
  case 11720: {
    const auto Speed = [](int32_t v) {
      // The sign is always written, so -3 reads "(-3)" and 0 reads "(+0)". Widening before
      // negation keeps the lowest int32 value intact.
      return (v >= 0 ? "(+" : "(-") + Num(v < 0 ? -int64_t{v} : v) + ")";
    };
    std::string s = J("◆遠景の変更：") + str;
    // The horizontal loop uses p(0), with auto scroll in p(2) and speed in p(3); the vertical loop
    // uses p(1), p(4) and p(5).
    if (p(0) == 1) {
      s += J("，") + J("横ループ");
      if (p(2) == 1)
        s += Speed(p(3));
    }
    if (p(1) == 1) {
      s += J("，") + J("縦ループ");
      if (p(4) == 1)
        s += Speed(p(5));
    }
    return s;
  }
  case 11740:
    return J("◆敵出現歩数の変更：") + Num(p(0)) + J("歩");
  case 11750:
    return J("◆チップの置換：") + Pick(WORDS("下層チップ", "上層チップ"), p(0)) + J("の") +
           Pad3(int64_t{p(1)} + 1) + J("番を") + Pad3(int64_t{p(2)} + 1) + J("番に置換");
  case 11810: {
    std::string s = J("◆テレポート位置の増減：");
    // Adding shows the full place, while removing shows only the map ID and name.
    if (p(0) == 0)
      s += J("追加，") + MapPlace(p(1), p(2), p(3));
    else if (p(0) == 1)
      s += J("削除，") + Pad4(p(1)) + ":" + MapName(p(1));
    return s;
  }
  case 11820:
    return J("◆テレポート禁止の変更：") + Pick(WORDS("禁止する", "許可する"), p(0));
  case 11830:
    return J("◆エスケープ位置の設定：") + MapPlace(p(0), p(1), p(2));
  case 11840:
    return J("◆エスケープ禁止の変更：") + Pick(WORDS("禁止する", "許可する"), p(0));
  case 11910:
    return J("◆セーブ画面の呼び出し");
  case 11930:
    return J("◆セーブ禁止の変更：") + Pick(WORDS("禁止する", "許可する"), p(0));
  case 11950:
    return J("◆メニュー画面の呼び出し");
  case 11960:
    return J("◆メニュー画面禁止の変更：") + Pick(WORDS("禁止する", "許可する"), p(0));

  // Flow of control
  case 12010: {
    std::string s = J("◆条件分岐：");
    switch (p(0)) {
    case 0:
    case 1:
      // Kinds 0 and 1 share BasicCondition, which reads p(0) itself to choose switch or variable.
      return s + BasicCondition();
    case 2:
      return s + J("タイマーが") + MinSec(p(1)) + Pick(WORDS("以上", "以下"), p(2));
    case 3:
      return s + J("所持金が") + Num(p(1)) + Pick(WORDS("以上", "以下"), p(2));
    case 4:
      return s + Item(p(1)) + Pick(WORDS("を持っている", "を持っていない"), p(2));
    case 5:
      s += Actor(p(1));
      // p(2) selects the actor condition and p(3) holds its argument; the name condition uses the
      // string parameter instead.
      switch (p(2)) {
      case 0:
        return s + J("がパーティーにいる");
      case 1:
        return s + J("の名前が") + str;
      case 2:
        return s + J("のレベルが") + Num(p(3)) + J("以上");
      case 3:
        return s + J("のHPが") + Num(p(3)) + J("以上");
      case 4:
        return s + J("が") + Skill(p(3)) + J("を使用できる");
      case 5:
        return s + J("が") + Item(p(3)) + J("を装備している");
      case 6:
        return s + J("が") + Cond(p(3)) + J("状態になっている");
      default:
        return s;
      }
    case 6:
      return s + Char(p(1)) + J("が") + Pick(WORDS("上", "右", "下", "左"), p(2)) +
             J("を向いている");
    case 7:
      return s + Pick(Vehicles(), p(1)) + J("に乗っている");
    case 8:
      return s + J("決定キーでこのイベントを開始した");
    case 9:
      return s + J("演奏中のBGMが一周した");
    default:
      return s;
    }
  }
  case 12110:
    return J("◆ラベルの設定：") + Num(p(0)) + J("番");
  case 12120:
    return J("◆指定ラベルへ飛ぶ：") + Num(p(0)) + J("番");
  case 12210:
    return J("◆繰り返し処理");
  case 12220:
    return J("◆繰り返し処理の中断");
  case 12310:
    return J("◆イベント処理の中断");
  case 12320:
    return J("◆イベントの一時消去");
  case 12330: {
    std::string s = J("◆イベントの呼び出し：");
    if (p(0) == 0)
      s += NameIn(db.CommonEvent(), p(1));
    else if (p(0) == 1)
      s += Char(p(1)) + "[" + Num(p(2)) + "]";
    else if (p(0) == 2)
      s += "V[" + Num(p(1)) + "][V[" + Num(p(2)) + "]]";
    return s;
  }
  case 12410:
    return J("◆注釈：") + str;
  case 12420:
    return J("◆ゲームオーバー");
  case 12510:
    return J("◆タイトル画面に戻す");

  // Troop battle events
  case 13110:
    return J("◆敵キャラのHPの増減：") + Member(p(0)) + J("のHPを") + Opd(p(2), p(3)) +
           Pick(WORDS("回復させる", "減らす"), p(1));
  case 13120:
    return J("◆敵キャラのMPの増減：") + Member(p(0)) + J("のMPを") + Opd(p(2), p(3)) +
           Pick(WORDS("回復させる", "減らす"), p(1));
  case 13130:
    return J("◆敵キャラの状態の変更：") + Member(p(0)) + Pick(WORDS("を", "の"), p(1)) +
           Cond(p(2)) + Pick(WORDS("状態にする", "を解除する"), p(1));
  case 13150:
    return J("◆敵キャラの出現：") + Member(p(0));
  case 13210:
    return J("◆戦闘背景の変更：") + str;
  case 13260:
    return J("◆戦闘アニメの表示：") + Anim(p(0)) + J("，") + Member(p(1)) + Wait(p(2));
  case 13310: {
    // The battle branch reuses BasicCondition for kinds 0 and 1; kinds 2 and 3 test an actor and a
    // troop member.
    const std::string &s = J("◆条件分岐：");
    switch (p(0)) {
    case 0:
    case 1:
      return s + BasicCondition();
    case 2:
      return s + Actor(p(1)) + J("が行動可能");
    case 3:
      return s + Member(p(1)) + J("が行動可能");
    default:
      return s;
    }
  }
  case 13410:
    return J("◆戦闘の中断");

  // Sub-lines
  case 20110:
  case 22410:
    // The continuation lines of these two commands show a bare sub-line mark followed by their
    // text.
    return J("：　　：") + str;
  case 20140:
    // Parameter value 4 is the cancel case; any other value shows the choice's own text.
    return p(0) == 4 ? J("：キャンセルの場合") : J("：[") + str + J("]の場合");
  case 20141:
  case 20713:
  case 20722:
  case 20732:
  case 22011:
  case 23311:
    // Six block-end codes share one closing text.
    return J("：分岐終了");
  case 20710:
    return J("：勝った場合");
  case 20711:
    return J("：逃げた場合");
  case 20712:
    return J("：負けた場合");
  case 20720:
    return J("：売買した場合");
  case 20721:
    return J("：売買しない場合");
  case 20730:
    return J("：宿泊した場合");
  case 20731:
    return J("：宿泊しない場合");
  case 22010:
  case 23310:
    return J("：それ以外の場合");
  case 22210:
    return J("：以上繰り返し");
  default:
    // An unknown sub-line keeps the sub-line mark, so it stays with the
    // command above it.
    return line.Code >= scFirstSubLine ? J("：未知のコマンド") : J("◆未知のコマンド");
  }
}
