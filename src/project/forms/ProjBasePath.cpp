/*
 * Lets the user pick or type the folder projects live in. A folder-only tree over QFileSystemModel
 * fills the line edit, and OK is enabled only for an absolute path. Confirm then normalises the
 * path, offers to create a missing folder and stores the result for EditProjectBasePath. Until the
 * user moves the tree selection, each directoryLoaded signal retries selecting the starting
 * folder; moving the selection clears start_ and stops the retries.
 */
#include "project/forms/ProjBasePath.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QVBoxLayout>

TFormProjectBasePath::TFormProjectBasePath(const QString &path, QWidget *parent)
    : TFormZylBase(parent), model_(new QFileSystemModel(this)) {
  setWindowTitle(QStringLiteral("プロジェクト基準パス"));
  setObjectName(QStringLiteral("FormProjectBasePath"));
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  // Starts the model's background listing at the filesystem root, so any absolute start can be
  // found.
  model_->setRootPath(QStringLiteral("/"));

  FolderView1 = new QTreeView(this);
  FolderView1->setObjectName(QStringLiteral("FolderView1"));
  FolderView1->setModel(model_);
  // Keeps only the name column.
  for (int c = 1; c < model_->columnCount(); ++c)
    FolderView1->hideColumn(c);
  FolderView1->header()->hide();
  Edit1 = new QLineEdit(path, this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(250);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FolderView1, 1);
  layout->addWidget(Edit1);
  layout->addWidget(buttons);
  resize(360, 400);

  connect(FolderView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &index) {
            // Programmatic selection in ShowStart must neither overwrite the edit nor clear
            // start_.
            if (showingStart_)
              return;
            start_.clear(); // the user's choice from now on
            Edit1->setText(model_->filePath(index));
          });
  // The model lists folders in the background: the start only shows once
  // its parents are loaded.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this] { ShowStart(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (Confirm())
      accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // cleanPath turns "/home/a/" into "/home/a", the form the model uses for its paths.
  start_ = QDir::cleanPath(path);
  ShowStart();
  Edit1->setText(path);
  // Sets OK's state from the initial text.
  UpdateOk();
}

void TFormProjectBasePath::ShowStart() {
  if (start_.isEmpty())
    return;
  const QModelIndex start = model_->index(start_);
  // The index is invalid while its parents are still unloaded; a later directoryLoaded calls this
  // again.
  if (!start.isValid())
    return;
  showingStart_ = true;
  FolderView1->setCurrentIndex(start);
  FolderView1->scrollTo(start, QAbstractItemView::PositionAtCenter);
  showingStart_ = false;
}

void TFormProjectBasePath::UpdateOk() {
  // An absolute path; a missing folder is offered for creation on OK.
  const QString t = Edit1->text();
  ButtonOk->setEnabled(SjisLength(t) >= 3 && t.startsWith('/'));
}

bool TFormProjectBasePath::Confirm() {
  // Example: "/home/u/p/../games" becomes "/home/u/games/".
  QString full = QDir::cleanPath(QFileInfo(Edit1->text()).absoluteFilePath());
  if (!full.endsWith('/'))
    full += '/';
  if (QFileInfo(full).isDir()) {
    path_ = full;
    return true;
  }
  // Answering no keeps the dialog open.
  if (ShowMessageBox(QStringLiteral("フォルダは存在しません。作成しますか？"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                     this) == QMessageBox::No)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // mkpath also creates missing parent folders; isDir is checked again afterwards.
  const bool made = QDir().mkpath(full);
  QApplication::restoreOverrideCursor();
  if (!made || !QFileInfo(full).isDir()) {
    ShowError(QStringLiteral("フォルダは作成できませんでした。"), this);
    return false;
  }
  path_ = full;
  return true;
}

bool EditProjectBasePath(QWidget *owner, QString &path) {
  TFormProjectBasePath dialog(path, owner);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // path is changed only when the dialog was accepted.
  path = dialog.Path();
  return true;
}
