/*
 * Provides the machinery shared by the database pages. This covers a record list column with copy,
 * paste, clear, cut, multi-copy and resize commands, field bindings that load from and write back
 * to the current record, and a per-kind memory of the list's scroll and cursor. MakeRecordList
 * sets the table, clipboard format and kind, and StartRecordList fills the list and restores the
 * remembered position. Each cursor move then flows through ShowSelectedRecord into LoadRecord and
 * RefreshPage, and edits go through Changed.
 */
#include "editor/database/DataBaseBase.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Clipboard.h"
#include "data/database/ZD_RecordList.h"
#include "editor/database/DataMultiCopy.h"
#include "project/forms/DataMaxChg.h"
#include "widgets/SmartListBox.h"
#include "widgets/ZylBase.h"

namespace {

// Holds the remembered top line and cursor of one list, kept in a process-wide table keyed by
// kind. The destructor writes it, StartRecordList reads it, and ForgetListPositions empties the
// table.
struct TListPosition {
  int Top = 0;
  int Selected = 0;
};

QHash<QString, TListPosition> &ListPositions() {
  static QHash<QString, TListPosition> positions;
  return positions;
}

// The hourglass while a list is rebuilt; the previous cursor comes back
// also on failure.
class TWaitCursor {
public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

TFormDataBaseBase::TFormDataBaseBase(QWidget *parent) : QWidget(parent) {
  setFont(ZylFont());
}

TFormDataBaseBase::~TFormDataBaseBase() {
  // A position is saved only when a record list was built, because kind_ is set only by
  // MakeRecordList.
  if (DataList && !kind_.isEmpty())
    ListPositions()[kind_] = {DataList->TopIndex(), DataList->ItemIndex()};
}

void TFormDataBaseBase::ForgetListPositions() {
  ListPositions().clear();
}

void TFormDataBaseBase::SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map) {
  host_ = host;
  tree_ = tree;
  map_ = map;
}

void TFormDataBaseBase::Changed() {
  if (OnChange)
    OnChange();
  RefreshPage();
}

void TFormDataBaseBase::SelectPrevious() {
  if (DataList && DataList->ItemIndex() > 0)
    DataList->SetItemIndex(DataList->ItemIndex() - 1);
}

void TFormDataBaseBase::SelectNext() {
  if (DataList && DataList->ItemIndex() + 1 < DataList->count())
    DataList->SetItemIndex(DataList->ItemIndex() + 1);
}

void TFormDataBaseBase::DropCurrentRecord() {
  current_ = nullptr;
}

void TFormDataBaseBase::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  unsetCursor();
}

int TFormDataBaseBase::CurrentPos() const {
  // The record is looked up by ID each time, so the position stays right after a rebuild. The
  // result is -1 when there is no table or no current record.
  return table_ && current_ ? table_->IndexOf(current_->ID) : -1;
}

void TFormDataBaseBase::SetFieldEnabled(QWidget *field, bool enabled) {
  field->setEnabled(enabled);
  QPalette p = field->palette();
  const QPalette app = QApplication::palette(field);
  // A disabled field gets the button colour as its background so it looks greyed; the active and
  // inactive backgrounds are reset to the application's.
  p.setColor(QPalette::Disabled, QPalette::Base, app.color(QPalette::Active, QPalette::Button));
  p.setColor(QPalette::Active, QPalette::Base, app.color(QPalette::Active, QPalette::Base));
  p.setColor(QPalette::Inactive, QPalette::Base, app.color(QPalette::Inactive, QPalette::Base));
  field->setPalette(p);
}

void TFormDataBaseBase::LoadBoundFields() {
  for (const auto &load : loaders_)
    load();
}

void TFormDataBaseBase::BindText(TOverEdit *edit, TFieldOf<std::string> field) {
  // The loader keeps the accessor, not a pointer, so each LoadBoundFields writes into whatever the
  // accessor yields now; a null result leaves the edit unchanged.
  loaders_.push_back([edit, field] {
    if (std::string *v = field())
      edit->setText(FromSjis(*v));
  });
  connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
    // Writes are skipped while Updating() is set, which is while ShowSelectedRecord loads a
    // record, and when the accessor yields null.
    if (std::string *v = Updating() ? nullptr : field()) {
      *v = ToSjis(edit->text());
      Changed();
    }
  });
}

void TFormDataBaseBase::BindName(TOverEdit *edit) {
  loaders_.push_back([this, edit] {
    if (current_)
      edit->setText(FromSjis(current_->Name));
  });
  connect(edit, &QLineEdit::textEdited, this, [this, edit] {
    if (Updating() || !current_)
      return;
    current_->Name = ToSjis(edit->text());
    // The list line shows the name, so it is redrawn before Changed refreshes the page.
    ReplaceCurrentLine();
    Changed();
  });
}

QString TFormDataBaseBase::RecordLabel(const TCatalogItem &item) const {
  return FromSjis(CatalogLabel(item.ID, item.Name));
}

QWidget *TFormDataBaseBase::MakeRecordList(TCatalog *table, int format, const QString &kind,
                                           int width) {
  table_ = table;
  format_ = format;
  kind_ = kind;
  auto *column = new QWidget(this);
  auto *layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  DataList = new TSmartListBox(column);
  DataList->setObjectName(QStringLiteral("DataList"));
  DataList->setFixedWidth(width);
  DataList->setContextMenuPolicy(Qt::CustomContextMenu);
  ButtonMax = new QPushButton(QStringLiteral("最大数の変更..."), column);
  ButtonMax->setObjectName(QStringLiteral("ButtonMax"));
  ButtonMax->setFixedWidth(width);
  layout->addWidget(DataList, 1);
  layout->addWidget(ButtonMax);

  DataListPopupMenu = new QMenu(DataList);
  DataListPopupMenu->setObjectName(QStringLiteral("DataListPopupMenu"));
  auto item = [&](const char *name, const QString &caption, const QKeySequence &key) {
    QAction *a = DataListPopupMenu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    // The keys work on the list through the shortcuts below, also while
    // the menu is closed.
    a->setShortcutContext(Qt::WidgetShortcut);
    return a;
  };
  Menu_DataCopy =
      item("Menu_DataCopy", QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_DataPaste =
      item("Menu_DataPaste", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_DataClear =
      item("Menu_DataClear", QStringLiteral("クリア(&L)"), QKeySequence(Qt::Key_Delete));
  Menu_DataCut =
      item("Menu_DataCut", QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
  // Cut is hidden from the menu, yet Ctrl+X still reaches DataCut through the shortcut made below.
  Menu_DataCut->setVisible(false);
  DataListPopupMenu->addSeparator();
  Menu_DataMultiCopy = DataListPopupMenu->addAction(QStringLiteral("複数コピー(&C)..."));
  Menu_DataMultiCopy->setObjectName(QStringLiteral("Menu_DataMultiCopy"));

  connect(Menu_DataCopy, &QAction::triggered, this, [this] { DataCopy(); });
  connect(Menu_DataPaste, &QAction::triggered, this, [this] { DataPaste(); });
  connect(Menu_DataClear, &QAction::triggered, this, [this] { DataClear(); });
  connect(Menu_DataCut, &QAction::triggered, this, [this] { DataCut(); });
  connect(Menu_DataMultiCopy, &QAction::triggered, this, [this] { DataMultiCopy(); });
  const std::pair<QKeySequence, void (TFormDataBaseBase::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_C), &TFormDataBaseBase::DataCopy},
      {QKeySequence(Qt::CTRL | Qt::Key_V), &TFormDataBaseBase::DataPaste},
      {QKeySequence(Qt::Key_Delete), &TFormDataBaseBase::DataClear},
      {QKeySequence(Qt::CTRL | Qt::Key_X), &TFormDataBaseBase::DataCut},
  };
  for (const auto &[key, command] : keys) {
    auto *s = new QShortcut(key, DataList);
    s->setContext(Qt::WidgetShortcut);
    // The member pointer is copied into the lambda because the keys array ends with
    // MakeRecordList.
    connect(s, &QShortcut::activated, this, [this, c = command] { (this->*c)(); });
  }
  connect(DataList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    PrepareDataListMenu();
    DataListPopupMenu->popup(DataList->viewport()->mapToGlobal(pos));
  });
  connect(DataList, &QListWidget::currentRowChanged, this, [this] { ShowSelectedRecord(false); });
  connect(ButtonMax, &QPushButton::clicked, this, [this] { DataMaxChange(); });
  return column;
}

void TFormDataBaseBase::StartRecordList() {
  RebuildRecordList();
  const TListPosition remembered = ListPositions().value(kind_);
  {
    // Signals are blocked so these moves do not call ShowSelectedRecord; it runs once afterwards
    // with force.
    const QSignalBlocker block(DataList);
    DataList->SetTopIndex(remembered.Top);
    // The remembered cursor is clamped to the last line. For a kind never saved, value() gives Top
    // 0 and Selected 0.
    DataList->SetItemIndex(std::min(remembered.Selected, DataList->count() - 1));
    if (DataList->ItemIndex() < 0)
      DataList->SetItemIndex(0);
    // The top is set again after the cursor, undoing any scroll that the cursor move caused.
    DataList->SetTopIndex(remembered.Top);
  }
  ShowSelectedRecord(true);
}

void TFormDataBaseBase::RebuildRecordList() {
  if (!table_ || !DataList)
    return;
  TWaitCursor wait;
  // An empty table first gets record 1 through FindOrCreate, so there is a line to select.
  if (table_->Count() == 0)
    table_->FindOrCreate(1);
  const int top = DataList->TopIndex();
  int selected = DataList->ItemIndex();
  QStringList lines;
  lines.reserve(table_->Count());
  for (int i = 0; i < table_->Count(); ++i)
    lines << RecordLabel(*table_->Items(i));
  const QSignalBlocker block(DataList);
  DataList->SetLines(lines);
  // If the table shrank, the old cursor is clamped: cursor 9 with 5 lines becomes 4.
  if (selected >= DataList->count())
    selected = DataList->count() - 1;
  DataList->SetItemIndex(selected);
  DataList->SetTopIndex(top);
}

void TFormDataBaseBase::ShowSelectedRecord(bool force) {
  if (!table_ || !DataList)
    return;
  if (force)
    current_ = nullptr;
  TCatalogItem *item = table_->Items(DataList->ItemIndex());
  // Without force, reselecting the record already shown reloads nothing; force clears current_
  // first so the same record loads again.
  if (item == current_)
    return;
  current_ = item;
  {
    // TUpdating marks the page as updating while LoadRecord fills the fields, so the edit handlers
    // neither write the values back nor call Changed.
    TUpdating guard(*this);
    LoadRecord();
  }
  RefreshPage();
  repaint();
}

void TFormDataBaseBase::ReplaceCurrentLine() {
  const int pos = CurrentPos();
  if (pos >= 0)
    DataList->ReplaceLine(pos, RecordLabel(*current_));
}

void TFormDataBaseBase::PrepareDataListMenu() {
  ShowSelectedRecord(false);
  // Paste is enabled only when the clipboard holds a block in this page's format.
  Menu_DataPaste->setEnabled(ZylClipboard().HasFormat(format_));
}

void TFormDataBaseBase::DataCopy() {
  if (current_)
    CopyRecordRun(*table_, format_, CurrentPos(), 1);
}

void TFormDataBaseBase::DataPaste() {
  const int pos = CurrentPos();
  if (pos < 0)
    return;
  const TRecordPasteResult r = PasteRecordRun(*table_, format_, pos);
  if (r.Status == TRecordPasteStatus::Damaged) {
    ShowError(QStringLiteral("クリップボードのデータが壊れているため、貼り付けできませんでした。"),
              this);
    return;
  }
  if (r.Pasted == 0)
    return;
  // A single record pasted over the current one changes only its line; if records were appended or
  // more than one was pasted, the whole list is rebuilt.
  if (r.Pasted == 1 && r.Appended == 0)
    ReplaceCurrentLine();
  else
    RebuildRecordList();
  ShowSelectedRecord(true);
  Changed();
}

void TFormDataBaseBase::DataClear() {
  const int pos = CurrentPos();
  if (pos < 0)
    return;
  ClearRecordAt(*table_, pos);
  ReplaceCurrentLine();
  ShowSelectedRecord(true);
  Changed();
}

void TFormDataBaseBase::DataCut() {
  DataCopy();
  DataClear();
}

void TFormDataBaseBase::DataMultiCopy() {
  const int pos = CurrentPos();
  if (pos < 0)
    return;
  int count = 0;
  // On cancel, false is returned and nothing is copied; otherwise count holds the number of
  // records to copy, starting at the cursor.
  if (!TFormDataMultiCopy::Execute(window(), 14, 32, RecordRunLength(*table_, pos), count))
    return;
  {
    TWaitCursor wait;
    CopyRecordRun(*table_, format_, pos, count);
  }
  RebuildRecordList();
}

void TFormDataBaseBase::DataMaxChange() {
  if (!table_)
    return;
  int count = table_->MaxCount();
  if (!TFormDataMaxChange::Execute(window(), 14, 410, count))
    return;
  {
    TWaitCursor wait;
    // The page must not hold a record that the change deletes.
    DropCurrentRecord();
    // On failure, the list is not rebuilt and Changed is not sent; the page only reloads the
    // record under the cursor, since current_ was dropped.
    if (!ChangeRecordCount(*table_, count)) {
      ShowSelectedRecord(true);
      return;
    }
  }
  RebuildRecordList();
  ShowSelectedRecord(true);
  Changed();
}
