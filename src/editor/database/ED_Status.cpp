/*
 * Builds the condition database page: a record list and three columns of fields bound to the
 * current TZylStatusItem through getters that yield nullptr while no record is selected. The
 * colour picker offers colours sampled from the system graphic by SystemTextColors. RefreshPage
 * enables or disables fields per record. Record ID 1 locks locked_, messages 2 and 3, and all
 * drains. Each seal-limit dial follows its checkbox, and the walking drains also need Type 1.
 */
#include "editor/database/ED_Status.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"

// Samples 10 pixels, at x = 0, 16, ..., 144, on each of two rows and returns their palette colours
// in row order. Any sample outside the sheet's size becomes black, so the result always has 20
// entries. For example, i = 3 on the second row reads pixel (48, 72).
std::vector<QColor> SystemTextColors(const TOrvaneSheet &sheet) {
  std::vector<QColor> colors;
  for (int row : {56, 72})
    for (int i = 0; i < 10; ++i) {
      const int x = 16 * i;
      if (x >= sheet.Width() || row >= sheet.Height()) {
        colors.emplace_back(Qt::black);
        continue;
      }
      // The scanline byte is an index into the sheet's palette.
      const TPaletteEntry &e = sheet.Palette[sheet.ScanLine(row)[x]];
      colors.emplace_back(e.Red, e.Green, e.Blue);
    }
  return colors;
}

namespace {
const char *const kMessageLabels[5] = {
    "味方がこの状態になったときのメッセージ",
    "敵がこの状態になったときのメッセージ",
    "すでにこの状態になっているときのメッセージ（空白で非表示）",
    "この状態のときの自分のターンのメッセージ（空白で非表示）",
    "この状態が回復したときのメッセージ",
};
} // namespace

TFormEDStatus::TFormEDStatus(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDStatus"));
  QWidget *list = MakeRecordList(&ZylDataBase().Status(), cfConditions, QStringLiteral("status"));
  auto rec = [this] { return Record(); };
  // field is generic, but BindDial<int32_t> means it must point to an int32_t member.
  auto dial = [&](QWidget *parent, const char *name, int lo, int hi, auto field) {
    auto *d = new TDialEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->SetBounds(lo, hi);
    BindDial<int32_t>(d, [rec, field] { return rec() ? &(rec()->*field) : nullptr; });
    return d;
  };
  auto check = [&](QWidget *parent, const QString &caption, const char *name, auto field) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    BindCheck<uint8_t>(c, [rec, field] { return rec() ? &(rec()->*field) : nullptr; });
    return c;
  };
  auto label = [](const QString &text, QWidget *parent) { return new QLabel(text, parent); };

  // Left column: name, type, colour, priority, restriction, incidences.
  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  EditName = new TOverEdit(nameGroup);
  EditName->setObjectName(QStringLiteral("EditName"));
  EditName->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(EditName);
  BindName(EditName);

  auto *typeGroup = new QGroupBox(QStringLiteral("種別"), this);
  auto *typeLayout = new QVBoxLayout(typeGroup);
  const char *types[2] = {"戦闘中のみ有効", "移動中も有効"};
  for (int k = 0; k < 2; ++k) {
    RadioType[k] = new QRadioButton(QString::fromUtf8(types[k]), typeGroup);
    RadioType[k]->setObjectName(QStringLiteral("RadioType%1").arg(k));
    typeLayout->addWidget(RadioType[k]);
  }
  // Type is later read by RefreshPage, where Type 1 enables the walking drains.
  BindChoice<uint8_t>({RadioType[0], RadioType[1]},
                      [rec] { return rec() ? &rec()->Type : nullptr; });

  auto *colorGroup = new QGroupBox(QStringLiteral("表示色"), this);
  ColorPicker1 = new TColorPicker(colorGroup);
  ColorPicker1->setObjectName(QStringLiteral("ColorPicker1"));
  (new QHBoxLayout(colorGroup))->addWidget(ColorPicker1);
  {
    TOrvaneSheet sheet;
    sheet.AutoSize = true;
    // The system graphic is resolved and loaded once, at construction. When no path resolves,
    // nothing is loaded and SystemTextColors falls back to black for any sample outside the
    // sheet's size.
    const std::string path =
        ResolveMaterialPath(ZylDataBase().System().SystemGraphic, "System", ImageExtensions());
    if (!path.empty())
      sheet.LoadFromFile(path, false);
    ColorPicker1->SetColors(SystemTextColors(sheet));
  }
  BindCombo<int32_t>(ColorPicker1, [rec] { return rec() ? &rec()->Color : nullptr; });

  auto *priorityGroup = new QGroupBox(QStringLiteral("優先度"), this);
  DialPriority = dial(priorityGroup, "DialPriority", 0, 100, &TZylStatusItem::Priority);
  (new QHBoxLayout(priorityGroup))->addWidget(DialPriority);

  GroupRestriction = new QGroupBox(QStringLiteral("行動制限"), this);
  auto *restrictionLayout = new QVBoxLayout(GroupRestriction);
  const char *restrictions[4] = {"制限なし", "行動できない", "敵を通常攻撃する",
                                 "味方を通常攻撃する"};
  for (int k = 0; k < 4; ++k) {
    RadioRestriction[k] = new QRadioButton(QString::fromUtf8(restrictions[k]), GroupRestriction);
    RadioRestriction[k]->setObjectName(QStringLiteral("RadioRestriction%1").arg(k));
    restrictionLayout->addWidget(RadioRestriction[k]);
  }
  BindChoice<uint8_t>(
      {RadioRestriction[0], RadioRestriction[1], RadioRestriction[2], RadioRestriction[3]},
      [rec] { return rec() ? &rec()->Restriction : nullptr; });

  auto *incidenceGroup = new QGroupBox(QStringLiteral("異常発生率"), this);
  auto *incidences = new QGridLayout(incidenceGroup);
  for (int k = 0; k < 5; ++k) {
    // QChar(u'A' + k) labels the five rows A to E.
    incidences->addWidget(label(QStringLiteral("%1:").arg(QChar(u'A' + k)), incidenceGroup), k, 0);
    DialIncidence[k] = new TDialEdit(incidenceGroup);
    DialIncidence[k]->setObjectName(QStringLiteral("DialIncidence%1").arg(QChar(u'A' + k)));
    DialIncidence[k]->SetBounds(0, 100);
    BindDial<int32_t>(DialIncidence[k],
                      [rec, k] { return rec() ? &rec()->Incidences[k] : nullptr; });
    incidences->addWidget(DialIncidence[k], k, 1);
    incidences->addWidget(label(QStringLiteral("％"), incidenceGroup), k, 2);
  }

  // Middle column: recovery, halving, hit rate, seals.
  auto *recoveryGroup = new QGroupBox(QStringLiteral("自然治癒"), this);
  auto *recovery = new QGridLayout(recoveryGroup);
  DialMinTurns = dial(recoveryGroup, "DialMinTurns", 0, 999, &TZylStatusItem::MinTurns);
  DialNaturalRecovery =
      dial(recoveryGroup, "DialNaturalRecovery", 0, 100, &TZylStatusItem::NaturalRecovery);
  recovery->addWidget(label(QStringLiteral("最低"), recoveryGroup), 0, 0);
  recovery->addWidget(DialMinTurns, 0, 1);
  recovery->addWidget(label(QStringLiteral("ターン持続し"), recoveryGroup), 0, 2);
  recovery->addWidget(DialNaturalRecovery, 1, 1);
  recovery->addWidget(label(QStringLiteral("％の確率で治る"), recoveryGroup), 1, 2);

  auto *damageGroup = new QGroupBox(QStringLiteral("衝撃による治癒"), this);
  DialRecoveryByDamage =
      dial(damageGroup, "DialRecoveryByDamage", 0, 100, &TZylStatusItem::RecoveryByDamage);
  auto *damage = new QHBoxLayout(damageGroup);
  damage->addWidget(DialRecoveryByDamage);
  damage->addWidget(label(QStringLiteral("％"), damageGroup));

  auto *halvesGroup = new QGroupBox(QStringLiteral("半減する能力値"), this);
  auto *halves = new QGridLayout(halvesGroup);
  const char *halvesCaptions[4] = {"攻撃力", "防御力", "精神力", "敏捷性"};
  uint8_t TZylStatusItem::*halvesFields[4] = {
      &TZylStatusItem::HalvesAttack, &TZylStatusItem::HalvesDefense, &TZylStatusItem::HalvesSpirit,
      &TZylStatusItem::HalvesAgility};
  for (int k = 0; k < 4; ++k) {
    CheckHalves[k] =
        check(halvesGroup, QString::fromUtf8(halvesCaptions[k]),
              QStringLiteral("CheckHalves%1").arg(k).toLatin1().constData(), halvesFields[k]);
    // A 2×2 grid: k / 2 is the row and k % 2 the column, so k = 3 lands in row 1, column 1.
    halves->addWidget(CheckHalves[k], k / 2, k % 2);
  }

  auto *hitGroup = new QGroupBox(QStringLiteral("命中率変化値"), this);
  DialHitRate = dial(hitGroup, "DialHitRate", 0, 100, &TZylStatusItem::HitRate);
  auto *hit = new QHBoxLayout(hitGroup);
  hit->addWidget(DialHitRate);
  hit->addWidget(label(QStringLiteral("％"), hitGroup));

  auto *sealGroup = new QGroupBox(QStringLiteral("使用できなくなる特殊技能"), this);
  auto *seal = new QGridLayout(sealGroup);
  CheckSealPhysical = check(sealGroup, QStringLiteral("打撃関係度"), "CheckSealPhysical",
                            &TZylStatusItem::SealByPhysical);
  DialPhysicalLimit = dial(sealGroup, "DialPhysicalLimit", 0, 999, &TZylStatusItem::PhysicalLimit);
  CheckSealSpirit = check(sealGroup, QStringLiteral("精神関係度"), "CheckSealSpirit",
                          &TZylStatusItem::SealBySpirit);
  DialSpiritLimit = dial(sealGroup, "DialSpiritLimit", 0, 999, &TZylStatusItem::SpiritLimit);
  seal->addWidget(CheckSealPhysical, 0, 0);
  seal->addWidget(DialPhysicalLimit, 0, 1);
  seal->addWidget(label(QStringLiteral("以上"), sealGroup), 0, 2);
  seal->addWidget(CheckSealSpirit, 1, 0);
  seal->addWidget(DialSpiritLimit, 1, 1);
  seal->addWidget(label(QStringLiteral("以上"), sealGroup), 1, 2);

  // Right column: messages and drains.
  auto *messages = new QGridLayout;
  std::string TZylStatusItem::*messageFields[5] = {
      &TZylStatusItem::MessageAlly, &TZylStatusItem::MessageEnemy, &TZylStatusItem::MessageAlready,
      &TZylStatusItem::MessageOwnTurn, &TZylStatusItem::MessageHealed};
  for (int k = 0; k < 5; ++k) {
    LabelMessage[k] = label(QString::fromUtf8(kMessageLabels[k]), this);
    PlaceMessage[k] = label(QStringLiteral("( キャラの名前 )"), this);
    EditMessage[k] = new TOverEdit(this);
    EditMessage[k]->setObjectName(QStringLiteral("EditMessage%1").arg(k));
    BindText(EditMessage[k],
             [rec, f = messageFields[k]] { return rec() ? &(rec()->*f) : nullptr; });
    // Each message takes two grid rows: the caption across both columns, then the name placeholder
    // and the edit. Message 2 uses rows 4 and 5.
    messages->addWidget(LabelMessage[k], 2 * k, 0, 1, 2);
    messages->addWidget(PlaceMessage[k], 2 * k + 1, 0);
    messages->addWidget(EditMessage[k], 2 * k + 1, 1);
  }

  auto *drains = new QGridLayout;
  const char *drainCaptions[4] = {"戦闘中毎ターン減少するHP", "マップ移動中に減少するHP",
                                  "戦闘中毎ターン減少するMP", "マップ移動中に減少するMP"};
  // The fields come in pairs per group: group g uses entries 2g and 2g+1.
  int32_t TZylStatusItem::*drainFields[8] = {
      &TZylStatusItem::HpDrainPercent, &TZylStatusItem::HpDrainPoints,
      &TZylStatusItem::HpWalkSteps,    &TZylStatusItem::HpWalkPoints,
      &TZylStatusItem::MpDrainPercent, &TZylStatusItem::MpDrainPoints,
      &TZylStatusItem::MpWalkSteps,    &TZylStatusItem::MpWalkPoints};
  for (int g = 0; g < 4; ++g) {
    GroupDrain[g] = new QGroupBox(QString::fromUtf8(drainCaptions[g]), this);
    GroupDrain[g]->setObjectName(QStringLiteral("GroupDrain%1").arg(g));
    auto *row = new QHBoxLayout(GroupDrain[g]);
    // Odd groups are the map-walking drains; their first dial is labelled as steps rather than as
    // a percent.
    const bool walk = g % 2 == 1;
    for (int j = 0; j < 2; ++j) {
      const int k = 2 * g + j;
      // The first dial of a pair runs 0..100 and the second 0..999. The empty name is replaced
      // just below.
      DialDrain[k] = dial(GroupDrain[g], "", 0, j == 0 ? 100 : 999, drainFields[k]);
      DialDrain[k]->setObjectName(QStringLiteral("DialDrain%1").arg(k));
      row->addWidget(DialDrain[k]);
      row->addWidget(label(j == 0 ? (walk ? QStringLiteral("歩ごとに") : QStringLiteral("％ +"))
                                  : QStringLiteral("ポイント"),
                           GroupDrain[g]));
    }
    // The four drain groups form a 2×2 grid, with battle drains in column 0 and walking drains in
    // column 1.
    drains->addWidget(GroupDrain[g], g / 2, g % 2);
  }

  // These fields are disabled by RefreshPage for condition 1.
  locked_ = {DialPriority, GroupRestriction, DialNaturalRecovery, DialRecoveryByDamage, halvesGroup,
             DialHitRate,  sealGroup};

  auto *left = new QVBoxLayout;
  for (QWidget *w : std::initializer_list<QWidget *>{
           nameGroup, typeGroup, colorGroup, priorityGroup, GroupRestriction, incidenceGroup})
    left->addWidget(w);
  left->addStretch(1);
  auto *middle = new QVBoxLayout;
  for (QWidget *w : std::initializer_list<QWidget *>{recoveryGroup, damageGroup, halvesGroup,
                                                     hitGroup, sealGroup})
    middle->addWidget(w);
  middle->addStretch(1);
  auto *right = new QVBoxLayout;
  right->addLayout(messages);
  right->addLayout(drains);
  right->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right, 1);

  StartRecordList();
}

void TFormEDStatus::RefreshPage() {
  const TZylStatusItem *r = Record();
  if (!r)
    return;
  // Condition 1 is fixed by the game in most respects.
  const bool free = r->ID != 1;
  for (QWidget *w : locked_)
    SetFieldEnabled(w, free);
  // Messages 2 and 3 (already affected, own turn) are locked along with their captions.
  for (int k : {2, 3}) {
    SetFieldEnabled(EditMessage[k], free);
    LabelMessage[k]->setEnabled(free);
    PlaceMessage[k]->setEnabled(free);
  }
  // A limit dial is enabled only when its seal checkbox is on and the record is not ID 1.
  SetFieldEnabled(DialPhysicalLimit, free && r->SealByPhysical != 0);
  SetFieldEnabled(DialSpiritLimit, free && r->SealBySpirit != 0);
  for (int g = 0; g < 4; ++g) {
    const bool walk = g % 2 == 1;
    // Battle drains (even g) depend only on free. Walking drains also need Type 1, so with Type 0,
    // group 1 is disabled.
    const bool on = free && (!walk || r->Type == 1);
    GroupDrain[g]->setEnabled(on);
    for (int j = 0; j < 2; ++j)
      SetFieldEnabled(DialDrain[2 * g + j], on);
  }
}
