/*
 * Shows a small modal dialog with one dial that asks for a record count, bounded from 1 to
 * TCatalog::MaxDatabaseID until SetMaximum narrows it. Execute builds the dialog on the stack,
 * sets the maximum, places it near the owner and, on OK, clamps the dial's value into 1..maximum
 * before handing it back.
 */
#include "editor/database/DataMultiCopy.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Catalog.h"

TFormDataMultiCopy::TFormDataMultiCopy(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormDataMultiCopy"));
  setWindowTitle(QStringLiteral("複数コピー"));
  setFont(ZylFont());
  auto *group = new QGroupBox(QStringLiteral("コピー項目数"), this);
  DialEdit1 = new TDialEdit(group);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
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
    // The typed text is committed to the dial's value before accepting, so a number typed but not
    // yet confirmed is still used.
    DialEdit1->interpretText();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  setFixedWidth(220);
}

void TFormDataMultiCopy::SetMaximum(int maximum) {
  // Clamps the requested maximum; for example, 0 becomes 1 and anything above MaxDatabaseID
  // becomes MaxDatabaseID. The dial then opens showing that maximum.
  maximum = std::clamp(maximum, 1, static_cast<int>(TCatalog::MaxDatabaseID));
  DialEdit1->SetBounds(1, maximum);
  DialEdit1->SetStoredValue(maximum);
}

bool TFormDataMultiCopy::Execute(QWidget *owner, int dx, int dy, int maximum, int &count) {
  TFormDataMultiCopy dialog(owner);
  dialog.SetMaximum(maximum);
  dialog.adjustSize();
  PlaceNearOwner(&dialog, dx, dy);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // std::max keeps the upper bound at 1 or more, so a maximum of 0 still returns a count of 1.
  count = std::clamp(dialog.Value(), 1, std::max(maximum, 1));
  return true;
}
