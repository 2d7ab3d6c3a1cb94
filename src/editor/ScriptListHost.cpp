/*
 * Wraps one script list in a dialog with OK and Cancel buttons. The list's Changed and
 * DatabaseChanged signals become two flags that the caller reads once the dialog has closed.
 * SetScript loads a script and its context into the list, clears the modified flag and gives the
 * list focus.
 */
#include "editor/ScriptListHost.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TFormScriptListHost::TFormScriptListHost(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormScriptListHost"));
  setWindowTitle(QStringLiteral("イベントコマンド"));
  ListBox1 = new TScriptListBox(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  // Enter belongs to the list (Insert), not to a default button.
  ButtonOK->setAutoDefault(false);
  ButtonCancel->setAutoDefault(false);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Neither flag is ever set back to false by a signal; SetScript resets modified_ but leaves
  // databaseModified_ as it is.
  connect(ListBox1, &TScriptListBox::Changed, this, [this] { modified_ = true; });
  connect(ListBox1, &TScriptListBox::DatabaseChanged, this, [this] { databaseModified_ = true; });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  resize(480, 360);
}

void TFormScriptListHost::SetScript(const TZylEventScriptList &script,
                                    const TScriptListContext &context) {
  ListBox1->SetScript(script, context);
  modified_ = false;
  ListBox1->setFocus();
}
