/*
 * Builds the rename dialog with a folder-name edit and a game-title edit, each limited to 40
 * bytes. The OK button runs Confirm, and the dialog closes only when Confirm succeeds. Confirm
 * asks the project manager to rename the folder and set the title, and any message the manager
 * returns is shown as an error. The old folder's on-disk bytes are kept apart from its displayed
 * text, so an untouched name is handed back exactly; SetFolderBytes may replace those bytes before
 * exec.
 */
#include "project/forms/ProjRename.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "project/ProjManager.h"

TFormProjectRename::TFormProjectRename(TProjectManager &manager, const QString &folder,
                                       const QString &title, QWidget *parent)
    : TFormZylBase(parent), manager_(manager), oldFolder_(folder),
      oldFolderBytes_(folder.toStdString()) {
  setWindowTitle(QStringLiteral("名前変更"));
  setObjectName(QStringLiteral("FormProjectRename"));
  OverEdit1 = new TOverEdit(this);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(40);
  OverEdit1->SetSjisCheck(false); // a folder name, not stored as Shift-JIS
  OverEdit1->setText(folder);
  // Comparing against the edit's own text rather than folder means an untouched edit still
  // matches, even if setText stored the text differently.
  shownFolder_ = OverEdit1->text(); // as the edit holds it
  OverEdit2 = new TOverEdit(this);
  OverEdit2->setObjectName(QStringLiteral("OverEdit2"));
  OverEdit2->SetMaxBytes(40);
  OverEdit2->setText(title);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("フォルダ名"), OverEdit1);
  form->addRow(QStringLiteral("ゲームタイトル"), OverEdit2);
  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setFixedWidth(320);
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // A failed Confirm leaves the dialog open, so the user can correct the entries after seeing
    // the error.
    if (Confirm())
      accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormProjectRename::Confirm() {
  // Only the title must pass the Shift-JIS check; the folder edit has that check turned off above.
  if (!CheckSjisText(OverEdit2->text(), this))
    return false;
  // An unchanged name keeps its bytes, even when they are not UTF-8.
  const std::string newFolder =
      OverEdit1->text() == shownFolder_ ? oldFolderBytes_ : OverEdit1->text().toStdString();
  // The title goes to the manager as Shift-JIS bytes. An empty message means success; anything
  // else is an error to show.
  const std::string message =
      manager_.RenameProject(oldFolderBytes_, newFolder, ToSjis(OverEdit2->text()));
  if (!message.empty()) {
    ShowError(QString::fromStdString(message), this);
    return false;
  }
  return true;
}
