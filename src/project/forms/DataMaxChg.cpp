/*
 * Asks for one number in a small fixed-width dialog. Execute creates the dialog preset to the
 * caller's count, places it relative to the owner, runs it modally, and writes the number back
 * only on OK.
 */
#include "project/forms/DataMaxChg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Catalog.h"

TFormDataMaxChange::TFormDataMaxChange(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormDataMaxChange"));
  setWindowTitle(QStringLiteral("最大数の変更"));
  setFont(ZylFont());
  auto *group = new QGroupBox(QStringLiteral("データ最大数"), this);
  DialEdit1 = new TDialEdit(group);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  // The bounds keep the number between 1 and TCatalog::MaxDatabaseID.
  DialEdit1->SetBounds(1, TCatalog::MaxDatabaseID);
  auto *groupLayout = new QHBoxLayout(group);
  groupLayout->addWidget(DialEdit1);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // A number typed but not yet committed by the spin box counts.
    DialEdit1->interpretText();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  setFixedWidth(220);
}

void TFormDataMaxChange::SetValue(int count) {
  DialEdit1->SetStoredValue(count);
}

bool TFormDataMaxChange::Execute(QWidget *owner, int dx, int dy, int &count) {
  TFormDataMaxChange dialog(owner);
  dialog.SetValue(count);
  // adjustSize runs first, so PlaceNearOwner works with the dialog's final size.
  dialog.adjustSize();
  PlaceNearOwner(&dialog, dx, dy);
  // On Cancel or close, count keeps its old value.
  if (dialog.exec() != QDialog::Accepted)
    return false;
  count = dialog.Value();
  return true;
}
