#pragma once
#include <QPushButton>
#include <string>

#include "widgets/OverEdit.h"
#include "widgets/ZylBase.h"

class TProjectManager;

// Renames a project folder and changes its game title.
class TFormProjectRename : public TFormZylBase {
  Q_OBJECT
public:
  TFormProjectRename(TProjectManager &manager, const QString &folder, const QString &title,
                     QWidget *parent = nullptr);

  TOverEdit *OverEdit1; // folder name
  TOverEdit *OverEdit2; // game title
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

  bool Confirm();
  // The old folder's name on disk when it differs from its shown text.
  void SetFolderBytes(std::string bytes) { oldFolderBytes_ = std::move(bytes); }

private:
  TProjectManager &manager_;
  QString oldFolder_;
  std::string oldFolderBytes_;
  QString shownFolder_;
};
