#pragma once
#include <QPushButton>
#include <QTreeWidget>
#include <string>

#include "widgets/DashBox.h"
#include "widgets/ZylBase.h"

class TProjectManager;

// Lists the projects under the base path; opens, renames or deletes one.
class TFormProjectOpen : public TFormZylBase {
  Q_OBJECT
public:
  TFormProjectOpen(TProjectManager &manager, QWidget *parent = nullptr);

  QTreeWidget *ListView1;
  TDashBox *DashBox1;
  QPushButton *ButtonOpen;
  QPushButton *ButtonRename;
  QPushButton *ButtonDelete;
  QPushButton *ButtonCancel;

  // Folder name of the selected entry, or empty.
  QString SelectedFolder() const;
  // The selected folder's name as the file system has it (names that are
  // not UTF-8 keep their bytes from the listing to the action).
  std::string SelectedFolderBytes() const;
  void ReadList(const QString &select = {});
  void RenameSelected();
  void DeleteSelected();

private:
  void UpdateButtons();
  TProjectManager &manager_;
};

// The open-project command: the dialog, then OpenProject. True when a
// project was opened.
bool OpenProjectDialog(TProjectManager &manager, QWidget *owner);
