#pragma once
// The base of every page of the database window. The window creates one
// page at a time, docks it, and hands it a change callback (which enables
// Apply), itself as host, and the map tree and map of the map editor.
//
// List pages (every record table) call MakeRecordList while building their
// controls and StartRecordList at the end; the base then owns the record
// list, its context menu and commands, the maximum-count button, the
// current record and the list position remembered per page kind. A page
// fills its controls in LoadRecord and updates dependent controls in
// RefreshPage; handlers do nothing while Updating().
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "widgets/DialEdit.h"
#include "widgets/OverEdit.h"
#include "widgets/ZylBase.h"

class TSmartListBox;
class TZylMapTree;
class TZylMap;

class TFormDataBaseBase : public QWidget {
  Q_OBJECT
public:
  explicit TFormDataBaseBase(QWidget *parent = nullptr);
  ~TFormDataBaseBase() override;

  // Set by the host right after creation.
  std::function<void()> OnChange;
  virtual void SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map);
  QWidget *HostWindow() const { return host_; }
  TZylMapTree *MapTree() const { return tree_; }
  TZylMap *Map() const { return map_; }

  // Every edit ends here: tells the host, then refreshes the page.
  virtual void Changed();
  // Brings dependent controls up to date with the current record.
  virtual void RefreshPage() {}
  virtual void SelectPrevious();
  virtual void SelectNext();
  // Forgets the current record; the host calls it before the tables may
  // lose records (the page is released right after).
  virtual void DropCurrentRecord();

  // The record list (list pages only, else null).
  TSmartListBox *DataList = nullptr;
  QPushButton *ButtonMax = nullptr;
  QMenu *DataListPopupMenu = nullptr;
  QAction *Menu_DataCopy = nullptr;
  QAction *Menu_DataPaste = nullptr;
  QAction *Menu_DataClear = nullptr;
  QAction *Menu_DataCut = nullptr;
  QAction *Menu_DataMultiCopy = nullptr;

  TCatalog *Table() const { return table_; }
  TCatalogItem *CurrentRecord() const { return current_; }
  // The current record's position in its table, or -1.
  int CurrentPos() const;

  // The record list commands.
  void DataCopy();
  void DataPaste();
  void DataClear();
  void DataCut();
  void DataMultiCopy();
  void DataMaxChange();
  // Prepares the context menu as opening it does: shows the selected
  // line's record and enables paste when the clipboard holds the format.
  void PrepareDataListMenu();

  bool Updating() const { return updating_ > 0; }

  // Edit fields a page disables show the button face colour, enabled ones
  // the window colour.
  static void SetFieldEnabled(QWidget *field, bool enabled);

  // The remembered top and selected line of a page kind (tests reset it).
  static void ForgetListPositions();

protected:
  // Sets the updating flag for its lifetime.
  class TUpdating {
  public:
    explicit TUpdating(TFormDataBaseBase &page) : page_(page) { ++page_.updating_; }
    ~TUpdating() { --page_.updating_; }
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;

  private:
    TFormDataBaseBase &page_;
  };

  // Builds the record list column (list, menu, button) for table; kind
  // names the page for the remembered positions.
  QWidget *MakeRecordList(TCatalog *table, int format, const QString &kind, int width = 160);
  // Fills the list, restores the remembered lines and shows the record.
  void StartRecordList();
  // Fills the controls from CurrentRecord() (the updating flag is set);
  // the base loads every bound field.
  virtual void LoadRecord() { LoadBoundFields(); }
  void LoadBoundFields();

  // Field bindings: field() gives the field of the current record (or
  // null). A control shows the stored value and writes only what the user
  // changes, then calls Changed; a stored value the control cannot show
  // stays as it was until the user edits that control.
  template <class T> using TFieldOf = std::function<T *()>;
  template <class T> void BindDial(TDialEdit *dial, TFieldOf<T> field);
  template <class T> void BindCheck(QCheckBox *check, TFieldOf<T> field);
  // Button k stands for value k; a value without a button checks none.
  template <class T>
  void BindChoice(const std::vector<QAbstractButton *> &buttons, TFieldOf<T> field);
  // Item k stands for values[k]; a value not listed selects nothing.
  template <class T>
  void BindCombo(QComboBox *combo, TFieldOf<T> field, std::vector<int> values = {});
  void BindText(TOverEdit *edit, TFieldOf<std::string> field);
  // The record's name: also replaces its line in the record list.
  void BindName(TOverEdit *edit);
  // Shows the record of the selected line; force shows it even when it is
  // the current one.
  void ShowSelectedRecord(bool force);
  // Replaces the selected line's label (after a rename, paste or clear).
  void ReplaceCurrentLine();
  void RebuildRecordList();
  virtual QString RecordLabel(const TCatalogItem &item) const;

  void showEvent(QShowEvent *event) override;

private:
  QWidget *host_ = nullptr;
  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  TCatalog *table_ = nullptr;
  int format_ = 0;
  QString kind_;
  TCatalogItem *current_ = nullptr;
  int updating_ = 0;
  std::vector<std::function<void()>> loaders_;
};

template <class T> void TFormDataBaseBase::BindDial(TDialEdit *dial, TFieldOf<T> field) {
  loaders_.push_back([dial, field] {
    if (T *v = field())
      dial->SetStoredValue(static_cast<int>(*v));
  });
  connect(dial, &TDialEdit::ValueEdited, this, [this, field](int value) {
    if (T *v = Updating() ? nullptr : field()) {
      *v = static_cast<T>(value);
      Changed();
    }
  });
}

template <class T> void TFormDataBaseBase::BindCheck(QCheckBox *check, TFieldOf<T> field) {
  loaders_.push_back([check, field] {
    if (T *v = field())
      check->setChecked(*v != 0);
  });
  connect(check, &QCheckBox::clicked, this, [this, field](bool on) {
    if (T *v = Updating() ? nullptr : field()) {
      *v = on ? 1 : 0;
      Changed();
    }
  });
}

template <class T>
void TFormDataBaseBase::BindChoice(const std::vector<QAbstractButton *> &buttons,
                                   TFieldOf<T> field) {
  auto *group = new QButtonGroup(this);
  for (size_t k = 0; k < buttons.size(); ++k)
    group->addButton(buttons[k], static_cast<int>(k));
  loaders_.push_back([group, field] {
    if (T *v = field()) {
      if (QAbstractButton *b = group->button(static_cast<int>(*v))) {
        b->setChecked(true);
      } else {
        group->setExclusive(false);
        for (QAbstractButton *other : group->buttons())
          other->setChecked(false);
        group->setExclusive(true);
      }
    }
  });
  connect(group, &QButtonGroup::idClicked, this, [this, field](int id) {
    if (T *v = Updating() ? nullptr : field()) {
      *v = static_cast<T>(id);
      Changed();
    }
  });
}

template <class T>
void TFormDataBaseBase::BindCombo(QComboBox *combo, TFieldOf<T> field, std::vector<int> values) {
  loaders_.push_back([combo, field, values] {
    if (T *v = field()) {
      int index = static_cast<int>(*v);
      if (!values.empty()) {
        index = -1;
        for (size_t k = 0; k < values.size(); ++k)
          if (values[k] == static_cast<int>(*v))
            index = static_cast<int>(k);
      }
      const QSignalBlocker block(combo);
      combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
  });
  connect(combo, &QComboBox::activated, this, [this, field, values](int index) {
    if (T *v = Updating() || index < 0 ? nullptr : field()) {
      *v = static_cast<T>(values.empty() ? index : values[static_cast<size_t>(index)]);
      Changed();
    }
  });
}
