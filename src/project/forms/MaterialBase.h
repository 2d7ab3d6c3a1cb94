#pragma once
// The material manager: the project's material folders, their materials,
// and import, export and delete.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "widgets/ZylBase.h"
#include "project/MaterialFiles.h"

class TFormMaterialBase : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormMaterialBase(QWidget *parent = nullptr);

  // The folder shown (index into MaterialRules()).
  int FolderIndex() const;
  void SelectFolder(int index);
  // The list entries of the folder shown (code page 932, RTP-marked).
  const std::vector<std::string> &Entries() const { return entries_; }
  // The selected entry, or empty.
  std::string SelectedEntry() const;
  void SelectEntry(const std::string &entry);

  void Import();
  void Export();
  void Delete();
  void UpdateButtons();

  // The file dialogs and the transparent colour dialog; tests put their
  // own answers here. An empty path means cancelled.
  std::function<QString(const QStringList &filters, const QString &defaultSuffix, bool picture)>
      ChooseImportFile;
  std::function<QString(const QString &proposed, const QStringList &filters,
                        const QString &defaultSuffix)>
      ChooseExportFile;
  TTransparentChooser ChooseTransparent;

  QListWidget *FolderList;
  QListWidget *MaterialList;
  QPushButton *ButtonImport;
  QPushButton *ButtonExport;
  QPushButton *ButtonDelete;
  QGroupBox *GroupFormat;
  QRadioButton *RadioPng;
  QRadioButton *RadioXyz;
  QPushButton *ButtonClose;
  QPushButton *ButtonHelp;

  // The folder the file dialogs start in; stored as "MaterialPath" on close.
  QString DialogFolder;

  void done(int result) override;

private:
  const TMaterialRule &Rule() const;
  void FillList();
  QString RunImportDialog(const QStringList &filters, const QString &suffix, bool picture);
  QString RunExportDialog(const QString &proposed, const QStringList &filters,
                          const QString &suffix);

  std::vector<std::string> entries_;
};
