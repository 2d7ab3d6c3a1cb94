/*
 * Shows and edits a map's encounter list and the dialog that picks one troop. TEncountListBox
 * shows a TZylEncount held by its caller, one row per entry plus a trailing blank row, and changes
 * it in place through the MapTreeOps helpers; after each change it rebuilds its rows, reselects
 * and emits Changed. Editing opens TFormEDMapEncount, which hands back the stored troop unless the
 * user picks a combo row. The troop accepted last is kept in lastTroop and offered first for the
 * next new entry.
 */
#include "editor/ED_Map2.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "data/MapTreeOps.h"
#include "data/database/ZD_DataBase.h"

namespace {
// The troop chosen last for a new entry, for the rest of the run.
int32_t lastTroop = 1;
} // namespace

// ---- TFormEDMapEncount

TFormEDMapEncount::TFormEDMapEncount(const TZylDataBase &db, QWidget *parent)
    : TFormZylBase(parent), db_(db) {
  // The combo is filled once from the database's troops, each row carrying its troop ID as item
  // data.
  setObjectName(QStringLiteral("FormEDMapEncount"));
  setWindowTitle(QStringLiteral("エンカウント"));
  auto *label = new QLabel(QStringLiteral("敵グループ"), this);
  ComboMonGroup = new QComboBox(this);
  ComboMonGroup->setObjectName(QStringLiteral("ComboMonGroup"));
  ComboMonGroup->setMinimumWidth(200);
  ComboMonGroup->setMaxVisibleItems(16);
  label->setBuddy(ComboMonGroup);
  const TZylMonGroup &groups = db_.MonGroup();
  for (int i = 0; i < groups.Count(); ++i) {
    const TZylMonGroupItem *g = groups.Item(i);
    ComboMonGroup->addItem(FromSjis(CatalogLabel(g->ID, g->Name)), g->ID);
  }
  // Set only on a user choice, so Troop() returns the stored troop when the combo was left alone.
  connect(ComboMonGroup, &QComboBox::activated, this, [this] { chosen_ = true; });

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(ComboMonGroup);
  layout->addLayout(buttons);
  // Starts in the new-entry state; EditEntry then calls SetTroop or SetNewEntry.
  SetNewEntry();
}

// A troop missing from the list shows the first row, but Troop() still returns it: troop 50 absent
// gives row 0 on screen and 50 back.
void TFormEDMapEncount::SetTroop(int32_t troop) {
  stored_ = troop;
  chosen_ = false;
  ComboMonGroup->setCurrentIndex(std::max(0, ComboMonGroup->findData(troop)));
}

// Tries the last accepted troop, then ID 1, then the first row; an empty combo has no valid data
// and stores 1.
void TFormEDMapEncount::SetNewEntry() {
  int index = ComboMonGroup->findData(lastTroop);
  if (index < 0)
    index = std::max(0, ComboMonGroup->findData(1));
  ComboMonGroup->setCurrentIndex(index);
  stored_ = ComboMonGroup->currentData().isValid() ? ComboMonGroup->currentData().toInt() : 1;
  chosen_ = false;
}

// The stored troop unless the user picked a row.
int32_t TFormEDMapEncount::Troop() const {
  if (!chosen_ || ComboMonGroup->currentIndex() < 0)
    return stored_;
  return ComboMonGroup->currentData().toInt();
}

// Remembers the current row's ID on OK, which is the row shown even when the stored troop was
// kept.
void TFormEDMapEncount::done(int result) {
  if (result == QDialog::Accepted && ComboMonGroup->currentIndex() >= 0)
    lastTroop = ComboMonGroup->currentData().toInt();
  TFormZylBase::done(result);
}

// ---- TEncountListBox

TEncountListBox::TEncountListBox(QWidget *parent) : QTreeWidget(parent) {
  // A single-column, read-only list with one selectable row at a time.
  setObjectName(QStringLiteral("ListEncount"));
  setColumnCount(1);
  setHeaderLabels({QStringLiteral("敵グループ")});
  header()->setSectionsClickable(false);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);

  // Only actions with a key are added to the list, with a widget context, so their shortcuts work
  // only while the list has focus; Edit has no key.
  auto action = [this](const char *name, const QString &caption, const QKeySequence &key) {
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      addAction(a);
    }
    return a;
  };
  Menu_Edit = action("Menu_Edit", QStringLiteral("編集(&E)..."), {});
  Menu_Cut = action("Menu_Cut", QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_Copy = action("Menu_Copy", QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_Paste =
      action("Menu_Paste", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_Delete = action("Menu_Delete", QStringLiteral("削除(&D)"), QKeySequence(Qt::Key_Delete));
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenuEncount"));
  PopupMenu->addAction(Menu_Edit);
  PopupMenu->addSeparator();
  PopupMenu->addActions({Menu_Cut, Menu_Copy, Menu_Paste, Menu_Delete});
  // Enabling is refreshed before the menu opens and whenever the current row changes.
  connect(PopupMenu, &QMenu::aboutToShow, this, [this] { UpdateMenuItems(); });
  // Shortcuts check the state themselves: the menu is not shown for them.
  connect(Menu_Edit, &QAction::triggered, this, [this] { EditEntry(); });
  connect(Menu_Cut, &QAction::triggered, this, [this] { CutEntry(); });
  connect(Menu_Copy, &QAction::triggered, this, [this] { CopyEntry(); });
  connect(Menu_Paste, &QAction::triggered, this, [this] { PasteEntry(); });
  connect(Menu_Delete, &QAction::triggered, this, [this] { DeleteEntry(); });
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { EditEntry(); });
  connect(this, &QTreeWidget::currentItemChanged, this, [this] { UpdateMenuItems(); });
}

// The list is edited in place and not owned; Rebuild(-1) selects nothing.
void TEncountListBox::SetList(TZylEncount *list, const TZylDataBase *db) {
  list_ = list;
  db_ = db;
  Rebuild(-1);
}

void TEncountListBox::Rebuild(int selectRow) {
  // Signals are blocked while rows are replaced, so currentItemChanged does not run midway;
  // UpdateMenuItems runs once at the end.
  const QSignalBlocker block(this);
  clear();
  if (!list_)
    return;
  QList<QTreeWidgetItem *> rows;
  for (int i = 0; i < list_->Count(); ++i) {
    // A troop the database lacks shows an empty name.
    const TZylMonGroupItem *g = db_ ? db_->MonGroup().FindItem(list_->Item(i)->Troop) : nullptr;
    rows.append(new QTreeWidgetItem(QStringList{g ? FromSjis(g->Name) : QString()}));
  }
  // The trailing blank row is the place for a new entry.
  rows.append(new QTreeWidgetItem(QStringList{QString()}));
  addTopLevelItems(rows);
  if (selectRow >= 0 && selectRow < topLevelItemCount()) {
    setCurrentItem(topLevelItem(selectRow));
    // Scrolls to the row after the selection so it stays visible: with 3 entries, rows 0..3,
    // selecting row 2 scrolls to row 3.
    scrollToItem(topLevelItem(std::min(selectRow + 1, topLevelItemCount() - 1)));
  }
  UpdateMenuItems();
}

int TEncountListBox::SelectedRow() const {
  QTreeWidgetItem *item = currentItem();
  // -1 when no row is current or the current row is not selected.
  return item && item->isSelected() ? indexOfTopLevelItem(item) : -1;
}

void TEncountListBox::UpdateMenuItems() {
  const int row = SelectedRow();
  const bool has = list_ != nullptr;
  Menu_Edit->setEnabled(has && CanEditEncounterRow(*list_, row));
  const bool entry = has && IsEncounterEntryRow(*list_, row);
  for (QAction *a : {Menu_Cut, Menu_Copy, Menu_Delete})
    a->setEnabled(entry);
  Menu_Paste->setEnabled(has && CanPasteEncounter(*list_, row));
}

void TEncountListBox::contextMenuEvent(QContextMenuEvent *event) {
  // A right click needs a selected row; the menu key opens it at the
  // list's top-left corner.
  if (SelectedRow() < 0)
    return;
  UpdateMenuItems();
  // Opens at the cursor for a mouse click, else at the viewport's top-left corner.
  PopupMenu->exec(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                              : viewport()->mapToGlobal(QPoint()));
}

void TEncountListBox::EditEntry() {
  const int row = SelectedRow();
  if (!list_ || !db_ || !CanEditEncounterRow(*list_, row))
    return;
  TFormEDMapEncount dialog(*db_, this);
  // An entry row starts from its troop; the blank row starts as a new entry.
  if (IsEncounterEntryRow(*list_, row))
    dialog.SetTroop(list_->Item(row)->Troop);
  else
    dialog.SetNewEntry();
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The helper returns the row to select afterwards.
  const int edited = SetEncounterTroop(*list_, row, dialog.Troop());
  Rebuild(edited);
  emit Changed();
}

void TEncountListBox::CopyEntry() {
  const int row = SelectedRow();
  if (list_ && IsEncounterEntryRow(*list_, row))
    CopyEncounter(*list_, row);
  // Refreshed because copying may change whether Paste is available.
  UpdateMenuItems();
}

void TEncountListBox::CutEntry() {
  const int row = SelectedRow();
  if (!list_ || !IsEncounterEntryRow(*list_, row))
    return;
  CopyEncounter(*list_, row);
  // DeleteEntry reads the selection again, which is still this row.
  DeleteEntry();
}

void TEncountListBox::DeleteEntry() {
  const int row = SelectedRow();
  if (!list_ || !IsEncounterEntryRow(*list_, row))
    return;
  DeleteEncounter(*list_, row);
  // Reselects the same index, now the next entry or the blank row.
  Rebuild(row);
  emit Changed();
}

void TEncountListBox::PasteEntry() {
  const int row = SelectedRow();
  if (!list_)
    return;
  // Paste decides itself what a row of -1 means; a negative result means nothing was pasted.
  const int pasted = PasteEncounter(*list_, row);
  if (pasted < 0)
    return;
  Rebuild(pasted);
  emit Changed();
}
