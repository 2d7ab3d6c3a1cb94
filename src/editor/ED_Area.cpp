/*
 * Area dialog that edits one map area's name, rectangle and encounter list as a private copy in
 * values_. SetAreaValues loads a copy and fills the widgets, PickRect replaces the rectangle
 * through the RunPicker hook, and GetAreaValues writes the result back to the caller. The caller
 * must call SetMapData before a rectangle can be picked, and SetDataBase when a database other
 * than the default is used.
 */
#include "editor/ED_Area.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "editor/ED_Map2.h"
#include "editor/MapSetArea.h"
#include "widgets/DashBox.h"
#include "widgets/OverEdit.h"

// db_ starts at the global database, so the encounter list has a source even if SetDataBase is
// never called.
TFormEDArea::TFormEDArea(QWidget *parent) : TFormZylBase(parent), db_(&ZylDataBase()) {
  setObjectName(QStringLiteral("FormEDArea"));

  auto *groupName = new QGroupBox(QStringLiteral("名前"), this);
  EditName = new TOverEdit(groupName);
  EditName->setObjectName(QStringLiteral("EditName"));
  // The name is capped at 24 bytes, which limits its stored Shift-JIS form rather than its
  // character count.
  EditName->SetMaxBytes(24);
  (new QVBoxLayout(groupName))->addWidget(EditName);
  // textEdited fires only on user input, so the setText call in SetAreaValues leaves this flag
  // false.
  connect(EditName, &QLineEdit::textEdited, this, [this] { nameEdited_ = true; });

  auto *groupRect = new QGroupBox(QStringLiteral("エリア範囲"), this);
  BoxRect = new TDashBox(groupRect);
  BoxRect->setObjectName(QStringLiteral("BoxRect"));
  BoxRect->setMinimumWidth(180);
  (new QVBoxLayout(groupRect))->addWidget(BoxRect);
  connect(BoxRect, &TDashBox::clicked, this, [this] { PickRect(); });

  auto *groupEncount = new QGroupBox(QStringLiteral("エンカウント"), this);
  ListEncount = new TEncountListBox(groupEncount);
  (new QVBoxLayout(groupEncount))->addWidget(ListEncount);

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("mapprops.html"), this); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(groupName);
  layout->addWidget(groupRect);
  layout->addWidget(groupEncount, 1);
  layout->addLayout(buttons);
  resize(300, 400);

  // The default picker copies the rectangle field by field into a TCellRect and back. On cancel,
  // rect is left as it was and false is returned.
  RunPicker = [this](TZylAreaRect &rect) {
    TFormMapSetArea picker(this);
    picker.SetMapData(tree_, map_);
    picker.SetRect({rect.Left, rect.Top, rect.Right, rect.Bottom});
    if (picker.exec() != QDialog::Accepted)
      return false;
    const TCellRect r = picker.Rect();
    rect = {r.Left, r.Top, r.Right, r.Bottom};
    return true;
  };
  // Passing values_ itself makes SetAreaValues skip its copy step and only fill the widgets with
  // the empty defaults.
  SetAreaValues(true, 1, values_);
}

TFormEDArea::~TFormEDArea() = default;

void TFormEDArea::SetDataBase(const TZylDataBase *db) {
  // A null pointer falls back to the global database, so db_ is never null.
  db_ = db ? db : &ZylDataBase();
  // The list is pointed at the copy held in values_, so edits in the list change that copy
  // directly.
  ListEncount->SetList(&values_.Encounters, db_);
}

void TFormEDArea::SetMapData(TZylMapTree *tree, TZylMap *map) {
  tree_ = tree;
  map_ = map;
}

void TFormEDArea::SetAreaValues(bool create, int32_t id, const TZylAreaValues &values) {
  // The address check lets the constructor pass values_ itself without copying it onto itself.
  if (&values != &values_) {
    values_.Name = values.Name;
    values_.Rect = values.Rect;
    values_.Encounters.Assign(values.Encounters);
  }
  setWindowTitle((create ? QStringLiteral("エリアの作成") : QStringLiteral("エリアの設定")) +
                 QString::asprintf(" - ID:%.4d", id));
  EditName->setText(FromSjis(values_.Name));
  // Clearing both change markers makes GetAreaValues return the stored name bytes until the user
  // types.
  EditName->setModified(false);
  nameEdited_ = false;
  ListEncount->SetList(&values_.Encounters, db_);
  ShowRect();
}

void TFormEDArea::GetAreaValues(TZylAreaValues &values) const {
  // An untouched name is returned byte for byte and never goes through FromSjis and ToSjis.
  values.Name = nameEdited_ || EditName->isModified() ? ToSjis(EditName->text()) : values_.Name;
  values.Rect = values_.Rect;
  values.Encounters.Assign(values_.Encounters);
}

void TFormEDArea::ShowRect() {
  BoxRect->SetText(QString::fromStdString(AreaRectText(values_.Rect)));
}

void TFormEDArea::PickRect() {
  // Without a tree and a map there is nothing to pick on, so a click does nothing.
  if (!RunPicker || !tree_ || !map_)
    return;
  // The picker works on a copy, so a cancel leaves values_.Rect as it was.
  TZylAreaRect rect = values_.Rect;
  if (!RunPicker(rect))
    return;
  values_.Rect = rect;
  ShowRect();
}
