/*
 * Asks for a new project's folder name and game title, and shows the base path in a box that opens
 * the base-path dialog. OK runs Confirm, which checks that the title fits Shift-JIS and has the
 * manager make the folder; a non-empty message from the manager is shown as an error and keeps the
 * dialog open. NewProjectDialog then calls CreateProject with the folder name and the Shift-JIS
 * title, and reports success by whether a project is open afterwards.
 */
#include "project/forms/ProjNew.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/forms/ProjBasePath.h"

TFormProjectNew::TFormProjectNew(TProjectManager &manager, QWidget *parent)
    : TFormZylBase(parent), manager_(manager) {
  setWindowTitle(QStringLiteral("新規プロジェクトの作成"));
  setObjectName(QStringLiteral("FormProjectNew"));
  OverEdit1 = new TOverEdit(this);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  // Both edits are limited to 40 bytes.
  OverEdit1->SetMaxBytes(40);
  OverEdit1->SetSjisCheck(false); // a folder name, not stored as Shift-JIS
  OverEdit1->setText(QString::fromStdString(manager.ProposeFolderName()));
  OverEdit2 = new TOverEdit(this);
  OverEdit2->setObjectName(QStringLiteral("OverEdit2"));
  OverEdit2->SetMaxBytes(40);
  OverEdit2->setText(QStringLiteral("Untitled"));
  DashBox1 = new TDashBox(this);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  DashBox1->SetText(QString::fromStdString(manager.BasePath()));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("フォルダ名"), OverEdit1);
  form->addRow(QStringLiteral("ゲームタイトル"), OverEdit2);
  auto *group = new QGroupBox(QStringLiteral("プロジェクト基準パス"), this);
  auto *groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(DashBox1);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(group);
  layout->addWidget(buttons);
  setFixedWidth(360);

  connect(DashBox1, &TDashBox::clicked, this, [this] {
    QString path = QString::fromStdString(manager_.BasePath());
    // A confirmed base path is stored right away, even if this dialog is cancelled later.
    if (EditProjectBasePath(this, path)) {
      SetProjectBasePath(path.toStdString());
      DashBox1->SetText(path);
    }
  });
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (Confirm())
      accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormProjectNew::Confirm() {
  if (!CheckSjisText(OverEdit2->text(), this))
    return false;
  // An empty message means the folder was made.
  const std::string message = manager_.MakeProjectFolder(OverEdit1->text().toStdString());
  if (!message.empty()) {
    ShowError(QString::fromStdString(message), this);
    return false;
  }
  // Stores the base path in use once the folder exists.
  SetProjectBasePath(manager_.BasePath());
  return true;
}

bool NewProjectDialog(TProjectManager &manager, QWidget *owner) {
  // While a project is open, nothing is shown and false is returned.
  if (manager.IsOpen())
    return false;
  TFormProjectNew dialog(manager, owner);
  CenterOnOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The folder name goes through as the edit's UTF-8 bytes, the title as Shift-JIS.
  manager.CreateProject(dialog.OverEdit1->text().toStdString(), ToSjis(dialog.OverEdit2->text()));
  return manager.IsOpen();
}
