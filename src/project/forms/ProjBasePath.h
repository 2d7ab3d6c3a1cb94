#pragma once
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "widgets/ZylBase.h"

// Chooses the folder projects live in.
class TFormProjectBasePath : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormProjectBasePath(const QString &path, QWidget *parent = nullptr);
  // The confirmed folder, absolute, with a trailing '/'.
  QString Path() const { return path_; }

  QTreeView *FolderView1;
  QLineEdit *Edit1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

  // Runs the OK checks; true when the dialog may close.
  bool Confirm();

private:
  void UpdateOk();
  // Shows the starting folder in the tree, again as its parents load,
  // until the user picks another.
  void ShowStart();
  QFileSystemModel *model_;
  QString path_;
  QString start_;
  bool showingStart_ = false;
};

// Shows the dialog; true and the new path when confirmed.
bool EditProjectBasePath(QWidget *owner, QString &path);
