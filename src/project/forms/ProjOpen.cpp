/*
 * Lists the manager's projects by folder and title, and lets the user open, rename or delete one,
 * or change the base path. Changing the base path re-reads the list. Each row keeps its folder
 * name's raw bytes under Qt::UserRole. The manager calls for opening and deleting, and
 * SetFolderBytes in the rename dialog, receive those bytes, while the shown text serves for
 * messages and reselection. ReadList rebuilds the rows after every change, and UpdateButtons
 * enables the actions only while a row is current.
 */
#include "project/forms/ProjOpen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/forms/ProjBasePath.h"
#include "project/forms/ProjRename.h"

TFormProjectOpen::TFormProjectOpen(TProjectManager &manager, QWidget *parent)
    : TFormZylBase(parent), manager_(manager) {
  setWindowTitle(QStringLiteral("プロジェクトを開く"));
  setObjectName(QStringLiteral("FormProjectOpen"));

  auto *listGroup = new QGroupBox(QStringLiteral("プロジェクトリスト"), this);
  ListView1 = new QTreeWidget(listGroup);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral("フォルダ名"), QStringLiteral("ゲームタイトル")});
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->header()->setStretchLastSection(true);
  ListView1->setColumnWidth(0, 160);
  auto *listLayout = new QVBoxLayout(listGroup);
  listLayout->addWidget(ListView1);

  auto *baseGroup = new QGroupBox(QStringLiteral("プロジェクト基準パス"), this);
  DashBox1 = new TDashBox(baseGroup);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  DashBox1->SetText(QString::fromStdString(manager.BasePath()));
  auto *baseLayout = new QVBoxLayout(baseGroup);
  baseLayout->addWidget(DashBox1);

  ButtonOpen = new QPushButton(QStringLiteral("開く(&O)"), this);
  ButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
  ButtonOpen->setDefault(true);
  ButtonRename = new QPushButton(QStringLiteral("名前変更(&R)..."), this);
  ButtonRename->setObjectName(QStringLiteral("ButtonRename"));
  ButtonDelete = new QPushButton(QStringLiteral("削除(&D)..."), this);
  ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {ButtonOpen, ButtonRename, ButtonDelete, ButtonCancel})
    buttons->addWidget(b);
  buttons->addStretch(1);

  auto *left = new QVBoxLayout;
  left->addWidget(listGroup, 1);
  left->addWidget(baseGroup);
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(520, 360);

  connect(DashBox1, &TDashBox::clicked, this, [this] {
    QString path = QString::fromStdString(manager_.BasePath());
    const QString before = path;
    // The list is re-read only when the dialog was accepted with a different path.
    if (EditProjectBasePath(this, path) && path != before) {
      SetProjectBasePath(path.toStdString());
      DashBox1->SetText(path);
      ReadList();
    }
  });
  connect(ButtonOpen, &QPushButton::clicked, this, [this] {
    // Accepting only closes the dialog; OpenProjectDialog opens the project afterwards.
    if (!SelectedFolder().isEmpty()) {
      SetProjectBasePath(manager_.BasePath());
      accept();
    }
  });
  // A double click goes through the Open button, so it does the same checks; a disabled button's
  // click does nothing.
  connect(ListView1, &QTreeWidget::itemDoubleClicked, ButtonOpen, &QPushButton::click);
  connect(ButtonRename, &QPushButton::clicked, this, [this] { RenameSelected(); });
  connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  ReadList();
}

QString TFormProjectOpen::SelectedFolder() const {
  const QTreeWidgetItem *item = ListView1->currentItem();
  return item ? item->text(0) : QString();
}

std::string TFormProjectOpen::SelectedFolderBytes() const {
  const QTreeWidgetItem *item = ListView1->currentItem();
  // Raw folder bytes of the current row, or an empty string when no row is current.
  return item ? item->data(0, Qt::UserRole).toByteArray().toStdString() : std::string();
}

void TFormProjectOpen::ReadList(const QString &select) {
  ListView1->clear();
  QTreeWidgetItem *toSelect = nullptr;
  for (const TProjectEntry &e : manager_.ListProjects()) {
    auto *item =
        new QTreeWidgetItem(ListView1, {QString::fromStdString(e.Folder), FromSjis(e.Title)});
    item->setData(0, Qt::UserRole, QByteArray::fromStdString(e.Folder));
    // The first row is the default; a row whose folder text equals select replaces it. Example:
    // rows "a", "b" with select "b" pick "b"; with select empty, "a".
    if (!toSelect || (!select.isEmpty() && item->text(0) == select))
      toSelect = item;
  }
  if (toSelect)
    ListView1->setCurrentItem(toSelect);
  // Called here as well so that an empty list disables the actions.
  UpdateButtons();
}

void TFormProjectOpen::UpdateButtons() {
  const bool any = ListView1->currentItem() != nullptr;
  ButtonOpen->setEnabled(any);
  ButtonRename->setEnabled(any);
  ButtonDelete->setEnabled(any);
}

void TFormProjectOpen::RenameSelected() {
  const QTreeWidgetItem *item = ListView1->currentItem();
  if (!item)
    return;
  TFormProjectRename dialog(manager_, item->text(0), item->text(1), this);
  // The rename dialog gets the raw folder bytes besides the shown texts.
  dialog.SetFolderBytes(SelectedFolderBytes());
  if (dialog.exec() == QDialog::Accepted)
    ReadList(dialog.OverEdit1->text());
}

void TFormProjectOpen::DeleteSelected() {
  const QString folder = SelectedFolder();
  const std::string bytes = SelectedFolderBytes();
  // Nothing happens without a current row.
  if (bytes.empty())
    return;
  const QString text = QStringLiteral("プロジェクト '%1' を削除します。\n"
                                      "削除したプロジェクトは二度と復活できません。\n"
                                      "本当に削除してよろしいですか？")
                           .arg(folder);
  if (ShowMessageBox(text, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, this) !=
      QMessageBox::Yes)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool deleted = manager_.DeleteProject(bytes);
  QApplication::restoreOverrideCursor();
  // The list is re-read whether or not the deletion worked, so it matches the disk.
  ReadList();
  if (!deleted)
    ShowError(QStringLiteral("プロジェクト '%1' を削除できませんでした。").arg(folder), this);
}

bool OpenProjectDialog(TProjectManager &manager, QWidget *owner) {
  if (manager.IsOpen())
    return false;
  TFormProjectOpen dialog(manager, owner);
  CenterOnOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The project is opened by its raw folder bytes.
  manager.OpenProject(dialog.SelectedFolderBytes());
  return manager.IsOpen();
}
