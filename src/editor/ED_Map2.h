#pragma once
// Encounters of maps and areas: the list control both property dialogs
// share, and the dialog that picks one troop for an entry.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "data/ZD_MapTree.h"
#include "widgets/ZylBase.h"

class TZylDataBase;

// "エンカウント": one troop out of the database's troops.
class TFormEDMapEncount : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDMapEncount(const TZylDataBase &db, QWidget *parent = nullptr);

  // An entry's troop; a troop missing from the list shows the first one
  // but comes back unchanged unless another is chosen.
  void SetTroop(int32_t troop);
  // The empty row: the troop chosen last while the program runs.
  void SetNewEntry();
  int32_t Troop() const;

  QComboBox *ComboMonGroup;
  QPushButton *ButtonOk, *ButtonCancel;

  void done(int result) override;

private:
  const TZylDataBase &db_;
  int32_t stored_ = 1;
  bool chosen_ = false;
};

// The encounter list: one row per entry with its troop's name, then an
// empty row for adding. Edits the list it is given in place.
class TEncountListBox : public QTreeWidget {
  Q_OBJECT
public:
  explicit TEncountListBox(QWidget *parent = nullptr);

  void SetList(TZylEncount *list, const TZylDataBase *db);
  // Rebuilds the rows, selects the row and shows the one after it.
  void Rebuild(int selectRow);
  int SelectedRow() const;

  // The menu commands on the selected row.
  void EditEntry();
  void CutEntry();
  void CopyEntry();
  void PasteEntry();
  void DeleteEntry();
  void UpdateMenuItems();

  QMenu *PopupMenu;
  QAction *Menu_Edit, *Menu_Cut, *Menu_Copy, *Menu_Paste, *Menu_Delete;

signals:
  void Changed();

protected:
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  TZylEncount *list_ = nullptr;
  const TZylDataBase *db_ = nullptr;
};
