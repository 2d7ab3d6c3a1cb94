/*
 * Runs the actor test dialog of a conditional branch and turns an actor test into the text the
 * branch shows. Execute calls Load, which copies Test, Values and Name into the controls. The
 * radios and UpdateState keep only the chosen test's control enabled, and OK runs Store before
 * accept. Store always writes level and HP, but writes the name and each drop-down only when the
 * user edited it, so a stored ID the database lacks, or a name, comes back as it was.
 */
#include "editor/EvCmdIf2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"

namespace {

// Limit of the stored name in Shift-JIS bytes; a double-byte character counts 2, so six kanji fill
// it.
constexpr int kNameBytes = 12;

// Fills a drop-down with a table's names in ID order; a stored ID the table
// lacks gets its own entry so that it is shown and kept.
void FillRecords(QComboBox *combo, const TCatalog &table, int32_t id) {
  // Load calls this on every run, so old entries must go before the table is read again.
  combo->clear();
  for (int i = 0; i < table.Count(); ++i)
    combo->addItem(FromSjis(table.Items(i)->Name), table.Items(i)->ID);
  int index = combo->findData(id);
  if (index < 0) {
    // A stored ID the table lacks, say 7, gets the entry "0007:?" at the end, and that entry is
    // selected.
    combo->addItem(QStringLiteral("%1:?").arg(id, 4, 10, QLatin1Char('0')), id);
    index = combo->count() - 1;
  }
  combo->setCurrentIndex(index);
}

// Name of a record, or the same "0007:?" form for an ID the table lacks.
QString RecordName(const TCatalog &table, int32_t id) {
  const TCatalogItem *item = table.Find(id);
  return item ? FromSjis(item->Name) : QStringLiteral("%1:?").arg(id, 4, 10, QLatin1Char('0'));
}

} // namespace

// The value is the level or HP number for those tests and a record ID for skill, item and
// condition; only the name test reads nameSjis, and an unknown test gives "?".
QString ActorTestText(int32_t test, int32_t value, const std::string &nameSjis) {
  using namespace ev12010;
  const TZylDataBase &db = ZylDataBase();
  switch (test) {
  case atInParty:
    return QStringLiteral("がパーティーにいる");
  case atName:
    return QStringLiteral("の名前が%1").arg(FromSjis(nameSjis));
  case atLevel:
    return QStringLiteral("のレベルが%1以上").arg(value);
  case atHp:
    return QStringLiteral("のHPが%1以上").arg(value);
  case atSkill:
    return QStringLiteral("が特殊技能%1を使用できる").arg(RecordName(db.Skill(), value));
  case atItem:
    return QStringLiteral("がアイテム%1を装備している").arg(RecordName(db.Item(), value));
  case atCondition:
    return QStringLiteral("が状態%1になっている").arg(RecordName(db.Status(), value));
  default:
    return QStringLiteral("?");
  }
}

TFormEvCmdIf2::TFormEvCmdIf2(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEvCmdIf2"));
  setWindowTitle(QStringLiteral("主人公の条件"));
  setFont(ZylFont());
  auto *body = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  body->addLayout(grid);
  const QStringList texts = {QStringLiteral("～がパーティーにいる"),
                             QStringLiteral("～の名前が"),
                             QStringLiteral("～のレベルが"),
                             QStringLiteral("～のHPが"),
                             QStringLiteral("～が特殊技能"),
                             QStringLiteral("～がアイテム"),
                             QStringLiteral("～が状態")};
  // Radio i stands for test i; a click stores it in Test and re-enables the controls.
  for (int i = 0; i < 7; ++i) {
    RadioTest[i] = new QRadioButton(texts[i], this);
    grid->addWidget(RadioTest[i], i, 0);
    connect(RadioTest[i], &QRadioButton::clicked, this, [this, i] {
      Test = i;
      UpdateState();
    });
  }
  // Each control sits in the grid row of its test; row 0, the party test, has no value control.
  EditName = new QLineEdit(this);
  grid->addWidget(EditName, 1, 1);
  EditLevel = new TDialEdit(this);
  EditLevel->SetBounds(1, 50);
  grid->addWidget(EditLevel, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("以上"), this), 2, 2);
  EditHp = new TDialEdit(this);
  EditHp->SetBounds(1, 999);
  grid->addWidget(EditHp, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("以上"), this), 3, 2);
  ComboSkill = new QComboBox(this);
  grid->addWidget(ComboSkill, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("を使用できる"), this), 4, 2);
  ComboItem = new QComboBox(this);
  grid->addWidget(ComboItem, 5, 1);
  grid->addWidget(new QLabel(QStringLiteral("を装備している"), this), 5, 2);
  ComboCondition = new QComboBox(this);
  grid->addWidget(ComboCondition, 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("になっている"), this), 6, 2);
  // The name takes up to 12 bytes as stored; a longer text is refused.
  connect(EditName, &QLineEdit::textEdited, this, [this](const QString &text) {
    // Over 12 bytes the edit is undone: the cursor moves back by the characters added, e.g. 13
    // characters over a 12-character last name put it back from 13 to 12, and it is clamped at 0.
    if (ToSjis(text).size() > kNameBytes) {
      const int cursor = EditName->cursorPosition() - (text.size() - lastName_.size());
      EditName->setText(lastName_);
      EditName->setCursorPosition(std::max(0, cursor));
      return;
    }
    // lastName_ is the last accepted text; nameEdited_ tells Store to write the name.
    lastName_ = text;
    nameEdited_ = true;
  });
  // activated fires only on a user choice, not on the setCurrentIndex in FillRecords, so loading
  // never marks a drop-down as edited.
  std::array<QComboBox *, 3> combos{ComboSkill, ComboItem, ComboCondition};
  for (size_t i = 0; i < combos.size(); ++i)
    connect(combos[i], &QComboBox::activated, this, [this, i] { comboEdited_[i] = true; });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  body->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    Store();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("evcmd_screen.html"), this); });
}

// The edit flags are reset so edits from an earlier run are not written again.
void TFormEvCmdIf2::Load() {
  const TZylDataBase &db = ZylDataBase();
  lastName_ = FromSjis(Name);
  EditName->setText(lastName_);
  nameEdited_ = false;
  comboEdited_ = {};
  EditLevel->SetStoredValue(Values[0]);
  EditHp->SetStoredValue(Values[1]);
  FillRecords(ComboSkill, db.Skill(), Values[2]);
  FillRecords(ComboItem, db.Item(), Values[3]);
  FillRecords(ComboCondition, db.Status(), Values[4]);
  UpdateState();
}

void TFormEvCmdIf2::UpdateState() {
  for (int i = 0; i < 7; ++i)
    RadioTest[i]->setChecked(i == Test);
  // The null entry stands for test 0, which has no control, so the loop starts at 1.
  QWidget *controls[] = {nullptr,    EditName,  EditLevel,     EditHp,
                         ComboSkill, ComboItem, ComboCondition};
  for (int i = 1; i < 7; ++i)
    controls[i]->setEnabled(i == Test);
}

// Level and HP always come from the dial edits; the name and the three IDs keep their loaded
// values unless edited. combos[i] writes Values[2 + i]: skill, item and condition.
void TFormEvCmdIf2::Store() {
  if (nameEdited_)
    Name = ToSjis(EditName->text());
  Values[0] = EditLevel->Value();
  Values[1] = EditHp->Value();
  std::array<QComboBox *, 3> combos{ComboSkill, ComboItem, ComboCondition};
  for (size_t i = 0; i < combos.size(); ++i)
    if (comboEdited_[i])
      Values[2 + i] = combos[i]->currentData().toInt();
}

bool TFormEvCmdIf2::Execute() {
  Load();
  return exec() == QDialog::Accepted;
}
