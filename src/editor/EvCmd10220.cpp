/*
 * Builds the form for command 10220, which applies one of six arithmetic operations (assign, add,
 * subtract, multiply, divide, remainder) to a target variable. Each operand source gets its own
 * row, which starts with a radio that stores its op constant in OperandType and is followed by the
 * fields that source needs. The property lists come from Names, which numbers entries by position.
 */
#include "editor/EvCmd10220.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

namespace {

// Numbers each text by its position: {"所持数", "装備数"} gives (0, 所持数) and (1, 装備数). Reordering a list
// therefore changes which value each entry stands for.
TEvComboItems Names(std::initializer_list<const char *> texts) {
  TEvComboItems items;
  for (const char *t : texts)
    items.emplace_back(static_cast<int32_t>(items.size()), QString::fromUtf8(t));
  return items;
}

} // namespace

TFormEvCmd10220::TFormEvCmd10220(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10220, context, parent) {
  using namespace ev10220;
  TZylDataBase &db = ZylDataBase();
  TargetGroup(QStringLiteral("操作する変数"), false);
  OperationGroup(Operation,
                 {QStringLiteral("代入"), QStringLiteral("加算"), QStringLiteral("減算"),
                  QStringLiteral("乗算"), QStringLiteral("除算"), QStringLiteral("剰余")});
  QGroupBox *g = Group(QStringLiteral("オペランド"));
  // Starts a row with an OperandType radio that carries its own type value. The returned layout
  // lets the caller add that source's fields to the same row.
  auto row = [this, g](const QString &text, int32_t type) {
    auto *r = new QHBoxLayout;
    Lay(g)->addLayout(r);
    Radio(r, OperandType, text, type);
    return r;
  };
  Number(row(QStringLiteral("定数"), opConstant), Constant, -999999, 999999);
  VariableField(row(QStringLiteral("変数"), opVariable), Variable);
  // Uses the same label as the row above but a different type: here the chosen variable holds the
  // number of the variable to read.
  VariableField(row(QStringLiteral("変数"), opHeldVariable), VariableHolder,
                QStringLiteral("の番号の変数"));
  QBoxLayout *random = row(QStringLiteral("乱数"), opRandom);
  // The ～ suffix on the minimum makes the two fields read as a range; both bounds accept -999999
  // to 999999.
  Number(random, RandomMin, -999999, 999999, {}, QStringLiteral("～"));
  Number(random, RandomMax, -999999, 999999);
  QBoxLayout *item = row(QStringLiteral("アイテム"), opItem);
  RecordCombo(item, Item, db.Item());
  ValueCombo(item, ItemProperty, Names({"所持数", "装備数"}), true);
  QBoxLayout *actor = row(QStringLiteral("主人公"), opActor);
  RecordCombo(actor, Actor, db.Player());
  ValueCombo(actor, ActorProperty,
             Names({"レベル", "経験値", "HP", "MP", "最大HP", "最大MP", "攻撃力", "防御力",
                    "精神力", "敏捷性", "武器No.", "盾No.", "鎧No.", "兜No.", "装飾品No."}),
             true);
  // When Battle() is true, a member's stats replace the character row, so the two rows never
  // appear together.
  if (Battle()) {
    QBoxLayout *enemy = row(QStringLiteral("敵キャラ"), opEnemy);
    MemberCombo(enemy, Member);
    ValueCombo(enemy, EnemyProperty,
               Names({"HP", "MP", "最大HP", "最大MP", "攻撃力", "防御力", "精神力", "敏捷性"}),
               true);
  } else {
    QBoxLayout *character = row(QStringLiteral("キャラ"), opCharacter);
    CharacterCombo(character, Character);
    ValueCombo(character, CharacterProperty,
               Names({"マップID", "X座標", "Y座標", "向き", "画面X", "画面Y"}), true);
  }
  ValueCombo(row(QStringLiteral("その他"), opOther), Other,
             Names({"所持金", "タイマーの残り秒数", "パーティー人数", "セーブ回数", "戦闘回数",
                    "勝利回数", "敗北回数", "逃走回数", "MIDIの演奏位置(Tick)"}),
             true);
  Finish();
}
