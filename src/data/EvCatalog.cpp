/*
 * Holds the table of event commands and the rules built on it: picker layout per host, expected
 * parameter counts, block shape, and conversion between a command's flat lines and its bodies. A
 * command is a head line, followed at the same indent by its labels and end sub-line, with each
 * body one indent deeper and closed by a body-end line. BuildEvCommandLines and SplitEvBlock
 * convert between that layout and bodies keyed by branch; FilterEvPaste, CheckEvScript and
 * PrepareEvPaste decide what may be pasted; EvSelectBlocks widens a selection to whole commands.
 */
#include "data/EvCatalog.h"

#include <algorithm>
#include <set>

#include "core/ZylError.h"
#include "data/ZD_MoveRoute.h"

namespace {

using B = TEvBlockKind;
using R = TEvParamRule;
// F abbreviates the fixed-count rule that most table entries use; only the shop and move-route
// entries name another rule.
constexpr R F = R::Fixed;

// Code, name, map page and button, battle button, window, parameters, rule, block.
const std::vector<TEvCommandInfo> kCommands = {
    // Messages and game data: map picker page 1.
    {10110, "文章の表示", 1, 1, 1, true, 0, F, B::Message},
    {10120, "文章オプション変更", 1, 2, 0, true, 4, F, B::None},
    {10130, "顔グラフィックの設定", 1, 3, 2, true, 3, F, B::None},
    {10140, "選択肢の表示", 1, 4, 0, true, 1, F, B::Choice},
    {10150, "数値入力の処理", 1, 5, 0, true, 2, F, B::None},
    {10210, "スイッチの操作", 1, 6, 3, true, 4, F, B::None},
    {10220, "変数の操作", 1, 7, 4, true, 7, F, B::None},
    {10230, "タイマーの操作", 1, 8, 0, true, 5, F, B::None},
    {10310, "所持金の増減", 1, 9, 0, true, 3, F, B::None},
    {10320, "アイテムの増減", 1, 10, 5, true, 5, F, B::None},
    {10330, "メンバーの入れ替え", 1, 11, 6, true, 3, F, B::None},
    {10410, "経験値の増減", 1, 12, 0, true, 6, F, B::None},
    {10420, "レベルの増減", 1, 13, 0, true, 6, F, B::None},
    {10430, "能力値の増減", 1, 14, 0, true, 6, F, B::None},
    {10440, "特殊技能の増減", 1, 15, 7, true, 5, F, B::None},
    {10450, "装備の変更", 1, 16, 8, true, 5, F, B::None},
    {10460, "HPの増減", 1, 17, 9, true, 6, F, B::None},
    {10470, "MPの増減", 1, 18, 10, true, 5, F, B::None},
    {10480, "状態の変更", 1, 19, 11, true, 4, F, B::None},
    {10490, "全回復", 1, 20, 12, true, 2, F, B::None},
    {10500, "ダメージの処理", 1, 21, 0, true, 8, F, B::None},
    {10610, "主人公の名前変更", 1, 22, 0, true, 1, F, B::None},
    {10620, "主人公の肩書き変更", 1, 23, 0, true, 1, F, B::None},
    {10630, "主人公の歩行グラフィック変更", 1, 24, 0, true, 3, F, B::None},
    {10640, "主人公の顔グラフィック変更", 1, 25, 0, true, 2, F, B::None},
    {10650, "乗り物グラフィックの変更", 1, 26, 0, true, 2, F, B::None},
    {10660, "システムBGMの変更", 1, 27, 0, true, 5, F, B::None},
    {10670, "システム効果音の変更", 1, 28, 0, true, 4, F, B::None},
    {10680, "システムグラフィックの変更", 1, 29, 0, true, 2, F, B::None},
    {10690, "画面切り替え方式の変更", 1, 30, 0, true, 2, F, B::None},
    // Scenes, movement and screen: page 2.
    {10710, "戦闘の処理", 2, 1, 0, true, 6, F, B::Battle},
    {10720, "お店の処理", 2, 2, 0, true, 4, R::Shop, B::Shop},
    {10730, "宿屋の処理", 2, 3, 0, true, 3, F, B::Inn},
    {10740, "名前入力の処理", 2, 4, 0, true, 3, F, B::None},
    {10810, "場所移動", 2, 5, 0, true, 3, F, B::None},
    {10820, "現在の場所を記憶", 2, 6, 0, true, 3, F, B::None},
    {10830, "記憶した場所へ移動", 2, 7, 0, true, 3, F, B::None},
    {10840, "乗り物の乗降", 2, 8, 0, false, 0, F, B::None},
    {10850, "乗り物の位置を設定", 2, 9, 0, true, 5, F, B::None},
    {10860, "イベントの位置を設定", 2, 10, 0, true, 4, F, B::None},
    {10870, "イベントの位置を交換", 2, 11, 0, true, 2, F, B::None},
    {10910, "指定位置の地形ID取得", 2, 12, 0, true, 4, F, B::None},
    {10920, "指定位置のイベントID取得", 2, 13, 0, true, 4, F, B::None},
    {11010, "画面の消去", 2, 14, 0, true, 1, F, B::None},
    {11020, "画面の表示", 2, 15, 0, true, 1, F, B::None},
    {11030, "画面の色調変更", 2, 16, 18, true, 6, F, B::None},
    {11040, "画面のフラッシュ", 2, 17, 19, true, 6, F, B::None},
    {11050, "画面のシェイク", 2, 18, 20, true, 4, F, B::None},
    {11060, "画面のスクロール", 2, 19, 0, true, 5, F, B::None},
    {11070, "天候エフェクトの設定", 2, 20, 0, true, 2, F, B::None},
    {11110, "ピクチャーの表示", 2, 21, 0, true, 14, F, B::None},
    {11120, "ピクチャーの移動", 2, 22, 0, true, 16, F, B::None},
    {11130, "ピクチャーの消去", 2, 23, 0, true, 1, F, B::None},
    {11210, "戦闘アニメの表示", 2, 24, 0, true, 4, F, B::None},
    {11310, "主人公の透明状態変更", 2, 25, 0, true, 1, F, B::None},
    {11320, "キャラクターのフラッシュ", 2, 26, 0, true, 7, F, B::None},
    {11330, "キャラクターの動作指定", 2, 27, 0, true, 4, R::MoveRoute, B::None},
    {11340, "指定動作の全実行", 2, 28, 0, false, 0, F, B::None},
    {11350, "指定動作の全解除", 2, 29, 0, false, 0, F, B::None},
    {11410, "ウェイト", 2, 30, 22, true, 1, F, B::None},
    // Sound, map settings and flow of control: page 3.
    {11510, "BGMの演奏", 3, 1, 23, true, 4, F, B::None},
    {11520, "BGMのフェードアウト", 3, 2, 24, true, 1, F, B::None},
    {11530, "現在のBGMを記憶", 3, 3, 0, false, 0, F, B::None},
    {11540, "記憶したBGMを演奏", 3, 4, 0, false, 0, F, B::None},
    {11550, "効果音の演奏", 3, 5, 25, true, 3, F, B::None},
    {11560, "ムービーの再生", 3, 6, 0, true, 5, F, B::None},
    {11610, "キー入力の処理", 3, 7, 0, true, 5, F, B::None},
    {11710, "チップセットの変更", 3, 8, 0, true, 1, F, B::None},
    {11720, "遠景の変更", 3, 9, 0, true, 6, F, B::None},
    {11740, "敵出現歩数の変更", 3, 10, 0, true, 1, F, B::None},
    {11750, "チップの置換", 3, 11, 0, true, 3, F, B::None},
    {11810, "テレポート位置の増減", 3, 12, 0, true, 6, F, B::None},
    {11820, "テレポート禁止の変更", 3, 13, 0, true, 1, F, B::None},
    {11830, "エスケープ位置の設定", 3, 14, 0, true, 5, F, B::None},
    {11840, "エスケープ禁止の変更", 3, 15, 0, true, 1, F, B::None},
    {11910, "セーブ画面の呼び出し", 3, 16, 0, false, 0, F, B::None},
    {11930, "セーブ禁止の変更", 3, 17, 0, true, 1, F, B::None},
    {11950, "メニュー画面の呼び出し", 3, 18, 0, false, 0, F, B::None},
    {11960, "メニュー画面禁止の変更", 3, 19, 0, true, 1, F, B::None},
    {12010, "条件分岐", 3, 20, 0, true, 6, F, B::Branch},
    {12110, "ラベルの設定", 3, 21, 0, true, 1, F, B::None},
    {12120, "指定ラベルへ飛ぶ", 3, 22, 0, true, 1, F, B::None},
    {12210, "繰り返し処理", 3, 23, 0, false, 0, F, B::Loop},
    {12220, "繰り返し処理の中断", 3, 24, 0, false, 0, F, B::None},
    {12310, "イベント処理の中断", 3, 25, 27, false, 0, F, B::None},
    {12320, "イベントの一時消去", 3, 26, 0, false, 0, F, B::None},
    {12330, "イベントの呼び出し", 3, 27, 0, true, 3, F, B::None},
    {12410, "注釈", 3, 28, 28, true, 0, F, B::Comment},
    {12420, "ゲームオーバー", 3, 29, 29, false, 0, F, B::None},
    {12510, "タイトル画面に戻す", 3, 30, 0, false, 0, F, B::None},
    // Troop battle events only.
    {13110, "敵キャラのHPの増減", 0, 0, 13, true, 5, F, B::None},
    {13120, "敵キャラのMPの増減", 0, 0, 14, true, 4, F, B::None},
    {13130, "敵キャラの状態の変更", 0, 0, 15, true, 3, F, B::None},
    {13150, "敵キャラの出現", 0, 0, 16, true, 1, F, B::None},
    {13210, "戦闘背景の変更", 0, 0, 17, true, 0, F, B::None},
    {13260, "戦闘アニメの表示", 0, 0, 21, true, 3, F, B::None},
    {13310, "条件分岐", 0, 0, 26, true, 6, F, B::BattleBranch},
    {13410, "戦闘の中断", 0, 0, 30, false, 0, F, B::None},
};

// Ties a sub-line code to the code of the head command whose block it belongs to.
struct TSubLine {
  int32_t Code;
  int32_t Head;
};
// Searched linearly by EvSubLineHead; a code absent here counts as no sub-line, with head 0.
const TSubLine kSubLines[] = {
    {evMessageLine, 10110},     {evChoiceLabel, 10140},  {evChoiceEnd, 10140},
    {evBattleVictory, 10710},   {evBattleEscape, 10710}, {evBattleDefeat, 10710},
    {evBattleEnd, 10710},       {evShopTraded, 10720},   {evShopNotTraded, 10720},
    {evShopEnd, 10720},         {evInnStayed, 10730},    {evInnNotStayed, 10730},
    {evInnEnd, 10730},          {evBranchElse, 12010},   {evBranchEnd, 12010},
    {evLoopEnd, 12210},         {evCommentLine, 12410},  {evBattleBranchElse, 13310},
    {evBattleBranchEnd, 13310},
};

// Lays the commands out as picker slots: on the map, page p and button b go to index (p - 1) *
// kEvPickerButtons + b - 1, so page 2 button 5 is kEvPickerButtons + 4; in battle the slot is
// BattleButton - 1. Entries with page 0 or battle button 0 get no slot there, and slots no entry
// claims stay 0.
std::vector<int32_t> MakePickerCodes(TEvHost host) {
  std::vector<int32_t> codes(
      host == TEvHost::Map ? kEvMapPickerPages * kEvPickerButtons : kEvPickerButtons, 0);
  for (const auto &c : kCommands) {
    const int pos =
        host == TEvHost::Map
            ? (c.MapPage > 0 ? (c.MapPage - 1) * kEvPickerButtons + c.MapButton - 1 : -1)
            : c.BattleButton - 1;
    // An entry with the same slot as an earlier one would overwrite it; table order decides.
    if (pos >= 0)
      codes[static_cast<size_t>(pos)] = c.Code;
  }
  return codes;
}

std::string Num(int64_t v) {
  return std::to_string(v);
}

} // namespace

const std::vector<TEvCommandInfo> &EvCommands() {
  return kCommands;
}

// The binary search needs kCommands to stay ascending by Code; an entry placed out of order could
// make lookups for it or its neighbours return nullptr.
const TEvCommandInfo *FindEvCommand(int32_t code) {
  auto it = std::lower_bound(kCommands.begin(), kCommands.end(), code,
                             [](const TEvCommandInfo &c, int32_t v) { return c.Code < v; });
  return it != kCommands.end() && it->Code == code ? &*it : nullptr;
}

int32_t EvSubLineHead(int32_t code) {
  for (const auto &s : kSubLines)
    if (s.Code == code)
      return s.Head;
  return 0;
}

// Each layout is built once, on first use, and then shared; initialisation of function-local
// statics is thread-safe in C++.
const std::vector<int32_t> &EvPickerCodes(TEvHost host) {
  static const std::vector<int32_t> map = MakePickerCodes(TEvHost::Map);
  static const std::vector<int32_t> battle = MakePickerCodes(TEvHost::Battle);
  return host == TEvHost::Map ? map : battle;
}

// A position outside the layout gives 0, the same as an empty slot.
int32_t EvPickerCode(TEvHost host, int position) {
  const auto &codes = EvPickerCodes(host);
  return position >= 0 && position < static_cast<int>(codes.size())
             ? codes[static_cast<size_t>(position)]
             : 0;
}

// Returns the first slot holding the code, or -1 when the host has no slot for it, as for 13110 on
// the map, whose page is 0.
int EvPickerPosition(TEvHost host, int32_t code) {
  const auto &codes = EvPickerCodes(host);
  auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

// A command belongs to a host exactly when the table gives it a slot there: a nonzero map page, or
// a nonzero battle button; unknown codes are refused.
bool EvCommandAllowed(TEvHost host, int32_t code) {
  const TEvCommandInfo *c = FindEvCommand(code);
  return c && (host == TEvHost::Map ? c->MapPage > 0 : c->BattleButton > 0);
}

// Decides line by line whether a pasted line survives for the host. The map uses a deny list,
// while battle hosts use an allow list, so unknown codes survive on the map but not in battle.
bool EvPasteKeeps(TEvHost host, int32_t code) {
  if (host == TEvHost::Map) {
    // Everything but the end line and the battle-only lines, unknown codes
    // included.
    static const std::set<int32_t> dropped = {0,
                                              13110,
                                              13120,
                                              13130,
                                              13150,
                                              13210,
                                              13260,
                                              13310,
                                              13410,
                                              evBattleBranchElse,
                                              evBattleBranchEnd};
    return !dropped.contains(code);
  }
  // Battle keeps body ends, commands with a battle button, message and comment lines and the
  // battle-branch sub-lines; a choice head 10140, with no battle button, is dropped along with its
  // labels.
  return code == scEndOfBody || EvCommandAllowed(TEvHost::Battle, code) || code == evMessageLine ||
         code == evCommentLine || code == evBattleBranchElse || code == evBattleBranchEnd;
}

// The parameter count a line must have, or -1 when its code is unknown so no count can be checked.
// Sub-lines take no parameters except a choice label, which carries its index.
int EvExpectedParamCount(const TZylEventScriptLine &line) {
  if (line.Code == scEndOfScript || line.Code == scEndOfBody)
    return 0;
  if (line.Code >= scFirstSubLine) {
    if (!EvSubLineHead(line.Code))
      return -1;
    return line.Code == evChoiceLabel ? 1 : 0;
  }
  const TEvCommandInfo *c = FindEvCommand(line.Code);
  if (!c)
    return -1;
  switch (c->Rule) {
  case R::Fixed:
    return c->ParamCount;
  case R::Shop:
    // When parameter 0 is 2 exactly 4; otherwise at least 4 and however many more the line holds,
    // so a 7-parameter line expects 7 and a 3-parameter line expects 4.
    return line.GetParam(0) == 2 ? 4 : std::max(4, line.ParamCount());
  case R::MoveRoute:
    // Move-route lines carry the header and then one parameter per route byte, so any length from
    // the header up is accepted here.
    return std::max(kMoveRouteLineHeader, line.ParamCount());
  }
  return c->ParamCount;
}

// Counts up to the last non-empty text among the first kEvMaxChoices, never below one: {"a", "",
// "b", ""} gives 3, and all empty texts give 1.
int ChoiceCount(const std::vector<std::string> &texts) {
  int k = 0;
  for (int i = 0; i < static_cast<int>(texts.size()) && i < kEvMaxChoices; ++i)
    if (!texts[static_cast<size_t>(i)].empty())
      k = i + 1;
  return std::max(k, 1);
}

// Inner empty texts are kept as empty fields: {"a", "", "b"} gives "a//b"; an empty vector still
// counts one choice and gives "".
std::string JoinChoiceTexts(const std::vector<std::string> &texts) {
  std::string joined;
  const int k = ChoiceCount(texts);
  for (int i = 0; i < k; ++i) {
    if (i > 0)
      joined += '/';
    if (i < static_cast<int>(texts.size()))
      joined += texts[static_cast<size_t>(i)];
  }
  return joined;
}

// '/' (2F) is never the second byte of a double-byte character, so a byte
// search is exact.
bool ChoiceTextValid(const std::string &text) {
  return text.find('/') == std::string::npos;
}

// The inverse of JoinChoiceTexts; the result always has at least one entry, so "" gives {""} and
// "a//b" gives {"a", "", "b"}.
std::vector<std::string> SplitChoiceTexts(const std::string &joined) {
  std::vector<std::string> texts(1);
  for (char ch : joined) {
    if (ch == '/')
      texts.emplace_back();
    else
      texts.back() += ch;
  }
  return texts;
}

// Lists the branches a head opens, in the order their labels and bodies follow it. Each entry
// names the label code (0 when the body follows the head with no label), the body key, the label's
// parameter (-1 for none) and the label's text. Heads that open no block, and unknown codes, give
// an empty list.
std::vector<TEvBranch> EvBranchesOf(const TZylEventScriptLine &head) {
  const TEvCommandInfo *c = FindEvCommand(head.Code);
  std::vector<TEvBranch> out;
  if (!c)
    return out;
  switch (c->Block) {
  case B::Choice: {
    const auto texts = SplitChoiceTexts(head.StrParam);
    const int k = std::min(static_cast<int>(texts.size()), kEvMaxChoices);
    // Choice i gets body key i and label parameter i, so the choices' bodies sit under keys 0, 1,
    // 2 in order.
    for (int i = 0; i < k; ++i)
      out.push_back({evChoiceLabel, i, i, texts[static_cast<size_t>(i)]});
    // Only when parameter 0 asks for its own branch does a cancel label follow, keyed
    // kEvCancelBranch.
    if (head.GetParam(0) == kEvCancelOwnBranch)
      out.push_back({evChoiceLabel, kEvCancelBranch, kEvCancelBranch, {}});
    break;
  }
  case B::Battle: {
    // Victory gets a label only when an escape (parameter 3 equals 2) or defeat (parameter 4
    // equals 1) branch exists; with neither, the battle opens no block at all.
    const bool escape = head.GetParam(3) == 2, defeat = head.GetParam(4) == 1;
    if (escape || defeat)
      out.push_back({evBattleVictory, bkVictory, -1, {}});
    if (escape)
      out.push_back({evBattleEscape, bkEscape, -1, {}});
    if (defeat)
      out.push_back({evBattleDefeat, bkDefeat, -1, {}});
    break;
  }
  case B::Shop:
    // A nonzero parameter 2 gives the two outcome branches; zero gives none, and EvBlockEndOf then
    // gives no end line either.
    if (head.GetParam(2) != 0) {
      out.push_back({evShopTraded, bkFirst, -1, {}});
      out.push_back({evShopNotTraded, bkSecond, -1, {}});
    }
    break;
  case B::Inn:
    if (head.GetParam(2) != 0) {
      out.push_back({evInnStayed, bkFirst, -1, {}});
      out.push_back({evInnNotStayed, bkSecond, -1, {}});
    }
    break;
  case B::Branch:
  case B::BattleBranch:
    // The then-body follows the head with no label; the else label is added only when parameter 5
    // is nonzero.
    out.push_back({0, bkThen, -1, {}});
    if (head.GetParam(5) != 0)
      out.push_back({c->Block == B::Branch ? evBranchElse : evBattleBranchElse, bkElse, -1, {}});
    break;
  case B::Loop:
    out.push_back({0, bkLoop, -1, {}});
    break;
  default:
    break;
  }
  return out;
}

// The end sub-line of the head's block, or 0 when the head opens no block; shop and inn follow
// parameter 2 as EvBranchesOf does.
int32_t EvBlockEndOf(const TZylEventScriptLine &head) {
  const TEvCommandInfo *c = FindEvCommand(head.Code);
  if (!c)
    return 0;
  switch (c->Block) {
  case B::Choice:
    return evChoiceEnd;
  case B::Battle:
    // A battle with neither escape nor defeat branch has no end line.
    return EvBranchesOf(head).empty() ? 0 : evBattleEnd;
  case B::Shop:
    return head.GetParam(2) != 0 ? evShopEnd : 0;
  case B::Inn:
    return head.GetParam(2) != 0 ? evInnEnd : 0;
  case B::Branch:
    return evBranchEnd;
  case B::BattleBranch:
    return evBattleBranchEnd;
  case B::Loop:
    return evLoopEnd;
  default:
    return 0;
  }
}

// Rebuilds one command at indent 0 from a head, bodies keyed as EvBranchesOf keys them, and
// continuation texts, after clearing target. Order: the head, its continuation lines, then for
// each branch its label and its body, then the end sub-line.
void BuildEvCommandLines(TZylEventScriptList &target, const TZylEventScriptLine &head,
                         const TEvBodies &bodies, const std::vector<std::string> &continuation) {
  target.Clear();
  TZylEventScriptLine first = head;
  first.Indent = 0;
  target.Add(first);
  const TEvCommandInfo *c = FindEvCommand(head.Code);
  // Continuation texts are used only by message and comment heads; for any other head they are
  // ignored.
  if (c && (c->Block == B::Message || c->Block == B::Comment))
    for (const std::string &text : continuation)
      target.Add(
          TZylEventScriptLine(c->Block == B::Message ? evMessageLine : evCommentLine, 0, text));
  for (const TEvBranch &b : EvBranchesOf(first)) {
    if (b.Label)
      target.Add(TZylEventScriptLine(b.Label, 0, b.LabelText,
                                     b.LabelParam >= 0 ? std::vector<int32_t>{b.LabelParam}
                                                       : std::vector<int32_t>{}));
    auto it = bodies.find(b.Key);
    // A missing or empty body becomes a lone body-end line at indent 1, so the block stays well
    // formed for CheckEvScript.
    if (it != bodies.end() && it->second.Count() > 0)
      target.InsertCopies(target.Count(), it->second, 1);
    else
      target.Add(TZylEventScriptLine(scEndOfBody, 1));
  }
  // Added after all branches, so an if-else yields head, then-body, else label, else-body, end
  // line.
  if (const int32_t end = EvBlockEndOf(first))
    target.Add(TZylEventScriptLine(end, 0));
}

namespace {

// The body key a label opens, or -1 when the sub-line is no label.
int LabelKey(const TZylEventScriptLine &line) {
  // Maps each label sub-line to the body key BuildEvCommandLines files its body under.
  switch (line.Code) {
  case evChoiceLabel: {
    const int32_t p = line.GetParam(0);
    // A choice label's parameter is its index; a value outside 0..kEvCancelBranch gives -2, which
    // SplitEvBlock treats as a failure.
    return p >= 0 && p <= kEvCancelBranch ? p : -2;
  }
  case evBattleVictory:
    return bkVictory;
  case evBattleEscape:
    return bkEscape;
  case evBattleDefeat:
    return bkDefeat;
  case evShopTraded:
  case evInnStayed:
    return bkFirst;
  case evShopNotTraded:
  case evInnNotStayed:
    return bkSecond;
  case evBranchElse:
  case evBattleBranchElse:
    return bkElse;
  default:
    return -1;
  }
}

} // namespace

bool SplitEvBlock(const TZylEventScriptList &lines, TEvBodies &bodies) {
  bodies.clear();
  const TZylEventScriptLine *head = lines.Line(0);
  if (!head || !IsEvHeadCode(head->Code) || head->Code == scEndOfScript ||
      head->Code == scEndOfBody)
    return false;
  const TEvCommandInfo *c = FindEvCommand(head->Code);
  const B block = c ? c->Block : B::None;
  const int32_t base = head->Indent;
  // Conditional branches and loops start with their body, others with a label.
  int key = block == B::Branch || block == B::BattleBranch || block == B::Loop ? 0 : -1;
  auto fail = [&] {
    bodies.clear();
    return false;
  };
  for (int i = 1; i < lines.Count(); ++i) {
    const TZylEventScriptLine &line = *lines.Line(i);
    if (line.Indent < base)
      return fail();
    if (line.Indent > base) {
      if (key < 0)
        return fail(); // body lines before any label: nothing to keep them under
      bodies[key].Add(line);
      continue;
    }
    // The end sub-line passes this test because its head matches; LabelKey gives it -1, so any
    // deeper line after it fails.
    if (IsEvHeadCode(line.Code) || EvSubLineHead(line.Code) != head->Code)
      return fail();
    const int k = LabelKey(line);
    // A repeated label, such as two choice labels with parameter 1, fails rather than merging two
    // bodies under one key.
    if (k == -2 || (k >= 0 && bodies.contains(k)))
      return fail();
    key = k;
    if (k >= 0)
      bodies[k]; // a label whose body is missing still counts as seen
  }
  // Labels without body lines leave empty lists: those get a fresh body.
  return true;
}

// Builds a command that opens no dialog straight from its code. When target already holds the same
// command its bodies are carried over, so applying the loop 12210 again keeps the loop's body.
bool BuildNoWindowCommand(int32_t code, TZylEventScriptList &target) {
  const TEvCommandInfo *c = FindEvCommand(code);
  if (!c || c->HasWindow)
    return false;
  TEvBodies bodies;
  // A target holding this command but not splitting cleanly returns false with target left as it
  // was.
  if (target.Count() > 0 && target.Line(0)->Code == code && !SplitEvBlock(target, bodies))
    return false;
  BuildEvCommandLines(target, TZylEventScriptLine(code, 0), bodies);
  return true;
}

// Removes the lines the host does not keep, together with everything they own.
void FilterEvPaste(TZylEventScriptList &lines, TEvHost host) {
  // Kept lines go to a new list: deleting one at a time would be quadratic
  // on a large paste.
  TZylEventScriptList kept;
  const int n = lines.Count();
  int i = 0;
  while (i < n) {
    const TZylEventScriptLine &line = *lines.Line(i);
    if (EvPasteKeeps(host, line.Code)) {
      kept.Add(line);
      ++i;
      continue;
    }
    const int32_t indent = line.Indent;
    for (++i; i < n; ++i) {
      const TZylEventScriptLine &next = *lines.Line(i);
      // After a dropped line, lines are skipped while deeper, or at its indent but sub-lines (code
      // at least scFirstSubLine); a dropped head thus takes its labels, bodies and end line with
      // it.
      if (next.Indent < indent || (next.Indent == indent && next.Code < scFirstSubLine))
        break;
    }
  }
  lines.Assign(kept);
}

namespace {

// Recursive-descent check of script lines: i_ is the cursor every method shares and advances, n_
// the line count, and each problem goes to out_. Sequence reads a run of commands at one depth,
// Command reads one head with its sub-lines, bodies and end line, and Body and Choice descend one
// level. After most problems reading goes on, so later lines are still checked.
class TChecker {
public:
  TChecker(const TZylEventScriptList &lines, TEvHost host, TEvCheckMode mode,
           std::vector<TEvScriptProblem> &out)
      : lines_(lines), host_(host), mode_(mode), out_(out), n_(lines.Count()) {}

  void Run() {
    if (mode_ == TEvCheckMode::Script)
      RunScript();
    else
      RunFragment();
  }

private:
  const TZylEventScriptLine &At(int k) const { return *lines_.Line(k); }
  // Line numbers are zero-based indexes into lines_; callers add 1 when showing them.
  void Report(int line, std::string message) { out_.push_back({line, std::move(message)}); }

  // A whole script: commands at indent 0 and exactly one end line, which must be the last line.
  void RunScript() {
    if (n_ == 0) {
      Report(0, "empty script: the end line (code 0) is missing");
      return;
    }
    // Sequence at depth 0 stops only at the end line or a negative indent; such a line is reported
    // as needed and skipped, and parsing resumes after it.
    while (i_ < n_) {
      Sequence(0, false);
      if (i_ >= n_)
        break;
      const TZylEventScriptLine &line = At(i_);
      if (line.Indent != 0)
        Report(i_, "indent " + Num(line.Indent) + " where 0 is expected");
      if (line.Code == scEndOfScript) {
        CheckParamCount(line, i_);
        if (i_ != n_ - 1)
          Report(i_, "end line (code 0) before the last line");
      }
      ++i_;
    }
    // n_ is at least 1 here, as an empty script returned earlier.
    if (At(n_ - 1).Code != scEndOfScript)
      Report(n_ - 1, "the script does not end with its end line (code 0)");
  }

  // Copied lines: the first line's indent is the base every later top-level line must share. An
  // empty fragment passes, and any end line is reported.
  void RunFragment() {
    if (n_ == 0)
      return;
    const int32_t base = At(0).Indent;
    if (base < 0 || base > kEvMaxIndent) {
      Report(0, "indent " + Num(base) + " out of range");
      return;
    }
    while (i_ < n_) {
      Sequence(base, false);
      if (i_ >= n_)
        break;
      const TZylEventScriptLine &line = At(i_);
      Report(i_, line.Code == scEndOfScript
                     ? std::string("end line (code 0) among copied lines")
                     : "indent " + Num(line.Indent) + " where " + Num(base) + " is expected");
      ++i_;
    }
  }

  // Commands at depth, up to a shallower line or, in a body, its code 10
  // line. Returns whether a code 10 line closed the body.
  bool Sequence(int32_t depth, bool inBody) {
    while (i_ < n_) {
      const TZylEventScriptLine &line = At(i_);
      if (line.Indent < depth)
        return false;
      // A line deeper than expected has no head that opened it, so it is reported and skipped
      // alone.
      if (line.Indent > depth) {
        Report(i_, "indent " + Num(line.Indent) + " where " + Num(depth) + " is expected");
        ++i_;
        continue;
      }
      if (line.Code == scEndOfScript) {
        if (!inBody && mode_ == TEvCheckMode::Script && depth == 0)
          return false; // the caller's
        Report(i_, "end line (code 0) inside a block or among copied lines");
        ++i_;
        continue;
      }
      // A body-end line ends the current body; at the top of a sequence no body is open, so it is
      // reported but still consumed.
      if (line.Code == scEndOfBody) {
        CheckParamCount(line, i_);
        ++i_;
        if (inBody)
          return true;
        Report(i_ - 1, "body end (code 10) outside any body");
        continue;
      }
      // A sub-line where a command should start belongs to no head read here, so it is reported
      // and skipped.
      if (!IsEvHeadCode(line.Code)) {
        const int32_t head = EvSubLineHead(line.Code);
        Report(i_, head ? "sub-line " + Num(line.Code) + " not directly under a " + Num(head) +
                              " command that opens it"
                        : "unknown sub-line code " + Num(line.Code));
        ++i_;
        continue;
      }
      Command(depth);
    }
    return false;
  }

  // Codes with no known count, where EvExpectedParamCount gives -1, are left unchecked.
  void CheckParamCount(const TZylEventScriptLine &line, int at) {
    const int expected = EvExpectedParamCount(line);
    if (expected >= 0 && line.ParamCount() != expected)
      Report(at, "code " + Num(line.Code) + " has " + Num(line.ParamCount()) +
                     " parameters, expected " + Num(expected));
  }

  // Route parameters past the header must each lie in 0..255; they are gathered into bytes and
  // decoded through TZylMoveRoute, and any EZylError it raises is reported.
  void CheckMoveRoute(const TZylEventScriptLine &line, int at) {
    std::vector<uint8_t> bytes;
    for (int p = kMoveRouteLineHeader; p < line.ParamCount(); ++p) {
      const int32_t v = line.GetParam(p);
      if (v < 0 || v > 255) {
        Report(at, "move route parameter " + Num(p) + " is " + Num(v) + ", not a byte");
        return;
      }
      bytes.push_back(static_cast<uint8_t>(v));
    }
    try {
      TZylMoveRoute route;
      route.SetFromBytes(bytes);
    } catch (const EZylError &) {
      Report(at, "move route bytes do not decode (a command is cut short)");
    }
  }

  // Parses a body at depth that a label or head at opener opens.
  void Body(int32_t depth, int opener) {
    // A body must end with its own body-end line; if a shallower line or the end of the lines
    // comes first, the opener is reported.
    if (!Sequence(depth, true))
      Report(opener, "body not closed by its end line (code 10) at indent " + Num(depth));
  }

  // Consumes the expected sub-line when it is next at depth and returns true.
  bool Expect(int32_t depth, int32_t code, int head) {
    if (i_ < n_ && At(i_).Indent == depth && At(i_).Code == code) {
      CheckParamCount(At(i_), i_);
      ++i_;
      return true;
    }
    // Otherwise nothing is consumed, and the problem is reported at the current line, or at the
    // head once the lines have run out.
    Report(i_ < n_ ? i_ : head, "sub-line " + Num(code) + " of the " + Num(At(head).Code) +
                                    " command on line " + Num(head + 1) + " is missing");
    return false;
  }

  // Reads one command starting at i_: checks host, parameter count and special cases, then reads
  // its block. An unknown code, or nesting too deep, returns with only the head consumed, and the
  // enclosing Sequence then reports the block's deeper lines one by one.
  void Command(int32_t depth) {
    const int h = i_;
    const TZylEventScriptLine &head = At(h);
    ++i_;
    const TEvCommandInfo *c = FindEvCommand(head.Code);
    if (!c) {
      Report(h, "unknown command code " + Num(head.Code));
      return;
    }
    if (!EvCommandAllowed(host_, head.Code))
      Report(h, "command " + Num(head.Code) + " is not allowed in a " +
                    (host_ == TEvHost::Map ? "map or common event" : "battle event") + " script");
    CheckParamCount(head, h);
    // Code 10220 with parameter 4 equal to 8 is reported only for map hosts.
    if (head.Code == 10220 && head.GetParam(4) == 8 && host_ == TEvHost::Map)
      Report(h, "operand type 8 (enemy) exists in battle events only");
    if (c->Rule == R::MoveRoute)
      CheckMoveRoute(head, h);
    // Blocks stop at kEvMaxIndent: a block head at that depth would put its body past the limit.
    if (c->Block != B::None && depth >= kEvMaxIndent) {
      Report(h, "blocks nested deeper than " + Num(kEvMaxIndent) + " levels");
      return;
    }
    switch (c->Block) {
    case B::None:
      return;
    case B::Message:
    case B::Comment: {
      const int32_t code = c->Block == B::Message ? evMessageLine : evCommentLine;
      while (i_ < n_ && At(i_).Indent == depth && At(i_).Code == code) {
        CheckParamCount(At(i_), i_);
        ++i_;
      }
      return;
    }
    case B::Choice:
      Choice(depth, h);
      return;
    default:
      break;
    }
    for (const TEvBranch &b : EvBranchesOf(head)) {
      int opener = h;
      // When a label is missing its body is not read, and the enclosing Sequence reports the
      // body's deeper lines as wrongly indented.
      if (b.Label) {
        if (!Expect(depth, b.Label, h))
          continue;
        opener = i_ - 1;
      }
      Body(depth + 1, opener);
    }
    if (const int32_t end = EvBlockEndOf(head))
      Expect(depth, end, h);
  }

  // Reads choice labels in order, each followed by its body: indices 0, 1, 2 and so on below
  // kEvMaxChoices, then at most one cancel label, last. The labels' texts joined with '/' must
  // equal the head's string, so labels "Yes" and "No" need the head string "Yes/No", and parameter
  // 0 must agree with the labels present.
  void Choice(int32_t depth, int h) {
    const TZylEventScriptLine &head = At(h);
    std::vector<std::string> texts;
    bool cancelBranch = false;
    while (i_ < n_ && At(i_).Indent == depth && At(i_).Code == evChoiceLabel) {
      const int label = i_;
      const TZylEventScriptLine &line = At(label);
      CheckParamCount(line, label);
      const int32_t index = line.GetParam(0);
      // Once a cancel label has been seen, any label after it is reported whatever its index.
      if (cancelBranch)
        Report(label, "choice label after the cancel branch");
      else if (index == kEvCancelBranch)
        cancelBranch = true;
      else if (index != static_cast<int32_t>(texts.size()) || index >= kEvMaxChoices)
        Report(label,
               "choice label " + Num(index) + " where " + Num(texts.size()) + " is expected");
      if (index != kEvCancelBranch) {
        if (!ChoiceTextValid(line.StrParam))
          Report(label, "choice text holds \"/\", which separates the choices");
        // Texts are collected even after an index problem, so the joined-string comparison still
        // runs.
        texts.push_back(line.StrParam);
      }
      ++i_;
      Body(depth + 1, label);
    }
    // The choice end line is expected at the head's depth after the last label's body.
    Expect(depth, evChoiceEnd, h);
    const int k = static_cast<int>(texts.size());
    if (k == 0)
      Report(h, "choice command without choices");
    std::string joined;
    for (int j = 0; j < k; ++j)
      joined += (j ? "/" : "") + texts[static_cast<size_t>(j)];
    // With no labels the mismatch is not reported separately, as a choice without choices already
    // was.
    if (k > 0 && joined != head.StrParam)
      Report(h, "choice string does not match the texts of its labels");
    const int32_t cancel = head.GetParam(0);
    // Parameter 0 is checked in order: range first, then a chosen index beyond the label count,
    // then agreement between the own-branch value and a cancel label.
    if (cancel < 0 || cancel > kEvCancelOwnBranch)
      Report(h, "cancel setting " + Num(cancel) + " out of range 0..5");
    else if (cancel >= 1 && cancel <= kEvMaxChoices && cancel > k)
      Report(h,
             "cancel selects choice " + Num(cancel) + " but there are only " + Num(k) + " choices");
    else if (cancel == kEvCancelOwnBranch && !cancelBranch)
      Report(h, "cancel setting 5 (own branch) without a cancel branch");
    else if (cancel != kEvCancelOwnBranch && cancelBranch)
      Report(h, "cancel branch present but the cancel setting is " + Num(cancel));
  }

  const TZylEventScriptList &lines_;
  TEvHost host_;
  TEvCheckMode mode_;
  std::vector<TEvScriptProblem> &out_;
  int n_;
  int i_ = 0;
};

} // namespace

// Runs a fresh checker over the lines; an empty result means they passed.
std::vector<TEvScriptProblem> CheckEvScript(const TZylEventScriptList &lines, TEvHost host,
                                            TEvCheckMode mode) {
  std::vector<TEvScriptProblem> problems;
  TChecker(lines, host, mode, problems).Run();
  return problems;
}

// Turns clipboard bytes into lines fit to paste for host: decode, drop what the host does not
// keep, then check as a fragment. On any failure out is empty and why, when given, receives the
// first problem with a one-based line number.
bool PrepareEvPaste(const uint8_t *data, size_t size, TEvHost host, TZylEventScriptList &out,
                    std::string *why) {
  out.Clear();
  auto fail = [&](std::string reason) {
    out.Clear();
    if (why)
      *why = std::move(reason);
    return false;
  };
  try {
    out.Decode(data, size);
  } catch (const EZylError &) {
    return fail("the copied lines are cut short");
  }
  // Filtering comes before the check, so lines the host drops cannot cause the paste to fail.
  FilterEvPaste(out, host);
  const auto problems = CheckEvScript(out, host, TEvCheckMode::Fragment);
  if (!problems.empty())
    return fail("line " + Num(problems.front().Line + 1) + ": " + problems.front().Message);
  return true;
}

// Widens a cursor and anchor selection to whole commands, giving -1 for both ends when none can be
// chosen.
void EvSelectBlocks(const TZylEventScriptList &script, int cursor, int anchor, int &start,
                    int &end) {
  start = end = -1;
  const int n = script.Count();
  if (n == 0)
    return;
  cursor = std::clamp(cursor, 0, n - 1);
  anchor = std::clamp(anchor, 0, n - 1);
  const int lo = std::min(cursor, anchor), hi = std::max(cursor, anchor);
  auto depth = [&](int i) { return script.Line(i)->Indent; };
  auto head = [&](int i) { return IsEvHeadCode(script.Line(i)->Code); };
  // c is the shallowest indent in the range, so a nested line selected with its outer head is
  // selected at the head's level.
  int32_t c = depth(lo);
  for (int i = lo + 1; i <= hi; ++i)
    c = std::min(c, depth(i));
  // start is the first head at depth c, scanning down from lo; when the range holds only labels,
  // body ends or deeper lines at c, start and end stay -1.
  for (int i = lo; i <= hi && start < 0; ++i)
    if (head(i) && depth(i) == c)
      start = i;
  if (start < 0)
    return;
  for (int i = hi; i >= start; --i)
    if (head(i) && depth(i) == c) {
      end = i;
      break;
    }
  // Through the last head's sub-lines and bodies, up to the next head at
  // its depth or anything shallower.
  for (int i = end + 1; i < n; ++i) {
    if (depth(i) < c)
      break;
    if (depth(i) == c && head(i)) {
      end = i - 1;
      break;
    }
  }
  // The end line is selected only when it alone is chosen.
  if (end == n - 1 && (cursor < end || start < end))
    end = n - 2;
}
