/*
 * Builds the form for command 10690, which sets the transition for one of six screen changes.
 * Which selects the change. Two groups both edit the same Transition value: one lists 21 erase
 * effects, the other 20 show effects. The refresh callback shows only the group that matches
 * Which, so Transition is always read against the visible list.
 */
#include "editor/EvCmd10690.h"

#include "data/evcmd/EvCmdModels2.h"

namespace {

// Numbers entries by position, so the first text gets 0.
TEvComboItems Items(std::initializer_list<const char *> texts) {
  TEvComboItems items;
  for (const char *t : texts)
    items.emplace_back(static_cast<int32_t>(items.size()), QString::fromUtf8(t));
  return items;
}

} // namespace

TFormEvCmd10690::TFormEvCmd10690(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10690, context, parent) {
  using namespace ev10690;
  ValueCombo(Lay(Group(QStringLiteral("画面切り替えの種類"))), Which,
             Items({"場所移動/消去", "場所移動/表示", "戦闘開始/消去", "戦闘開始/表示",
                    "戦闘終了/消去", "戦闘終了/表示"}));
  QGroupBox *erase = Group(QStringLiteral("画面の消去方法"));
  // Erase index 20 (消去しない) has no counterpart in the show list, which ends at 19.
  ValueCombo(Lay(erase), Transition,
             Items({"フェードアウト",
                    "全体にランダムブロック",
                    "上からランダムブロック",
                    "下からランダムブロック",
                    "ブラインドクローズ",
                    "上下からストライプ",
                    "左右からストライプ",
                    "外側から中心へ",
                    "中心から外側へ",
                    "上にスクロール",
                    "下にスクロール",
                    "左にスクロール",
                    "右にスクロール",
                    "上下に分割",
                    "左右に分割",
                    "上下左右に分割",
                    "ズームイン",
                    "モザイク",
                    "ラスタスクロール",
                    "瞬間消去",
                    "消去しない"}));
  QGroupBox *show = Group(QStringLiteral("画面の表示方法"));
  ValueCombo(Lay(show), Transition, Items({"フェードイン",           "全体にランダムブロック",
                                           "上からランダムブロック", "下からランダムブロック",
                                           "ブラインドオープン",     "上下からストライプ",
                                           "左右からストライプ",     "外側から中心へ",
                                           "中心から外側へ",         "下からスクロール",
                                           "上からスクロール",       "右からスクロール",
                                           "左からスクロール",       "上下から結合",
                                           "左右から結合",           "上下左右から結合",
                                           "ズームアウト",           "モザイク",
                                           "ラスタスクロール",       "瞬間表示"}));
  // The erase group serves the even kinds, the show group the odd ones.
  OnRefresh([this, erase, show] {
    // The kinds alternate erase and show, so the low bit chooses the group: 3 (戦闘開始/表示) is odd and
    // shows the show group, while 2 keeps the erase group.
    const bool odd = (Model().Value(Which) & 1) != 0;
    erase->setVisible(!odd);
    show->setVisible(odd);
  });
  Finish();
}
