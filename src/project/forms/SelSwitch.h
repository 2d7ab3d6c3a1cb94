#pragma once
// The switch selector, and the ID-list selector it shares with the variable
// selector: pages of 20 IDs, names renamed in a working list, the maximum
// count, Apply.
//
// The caller sets ID (0 or less: none, so the last chosen ID is offered),
// shows the dialog and reads ID back on OK. After OK and after Cancel it
// reads DataBaseChanged(): an Apply writes the table in memory even when
// the dialog is cancelled afterwards.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "project/SelIdList.h"
#include "widgets/ZylBase.h"

class TCatalog;
class QAction;

class TFormSelIdBase : public TFormZylBase {
  Q_OBJECT
public:
  TFormSelIdBase(TCatalog &table, int32_t &lastChosen, const QString &caption,
                 const QString &helpPage, QWidget *parent);
  ~TFormSelIdBase() override;

  // The chosen ID; a missing ID given by the caller stays until the user
  // picks another.
  int32_t ID = 0;
  bool DataBaseChanged() const { return changed_; }
  const TSelIdList &WorkingList() const { return *list_; }

  QListWidget *ListBoxPage;
  QListWidget *ListBoxID;
  QLabel *LabelID;
  QLineEdit *EditName;
  QPushButton *ButtonMax;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonApply;
  QPushButton *ButtonHelp;
  QAction *Menu_Copy;
  QAction *Menu_Paste;
  QAction *Menu_Clear;

  // The user's operations, also reached by buttons, keys and the menu.
  void SelectID(int32_t id);
  void SelectPrevious(); // F4, Ctrl+F4
  void SelectNext();     // F5, Ctrl+F5
  void CopyName();
  void PasteName();
  void ClearName();
  void ChangeMaxCount(int n);
  void Apply();
  void Confirm(); // OK

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FillPages();
  void ShowPage(int page);
  void ShowRow(int row);
  void Rename(const std::string &name);
  void UpdateLine(int row);
  int CurrentRow() const;
  void EnableApply() { ButtonApply->setEnabled(true); }

  TCatalog &table_;
  int32_t &lastChosen_;
  std::unique_ptr<TSelIdList> list_;
  int page_ = -1;
  bool changed_ = false;
  bool shown_ = false;
  bool updating_ = false;
};

class TFormSelSwitch : public TFormSelIdBase {
  Q_OBJECT
public:
  TFormSelSwitch(TCatalog &switches, QWidget *parent = nullptr);
};
