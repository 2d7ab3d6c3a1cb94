/*
 * Builds and drives the ID selector shared by the switch and variable pickers. A TSelIdList
 * working copy of the catalog holds the pages, names and maximum count, and the page list and ID
 * list only display it. ShowPage, ShowRow and SelectID move the view and the ID field together,
 * and updating_ is raised around each programmatic list change so the lists' own currentRowChanged
 * handlers ignore these echoes. Renames and maximum-count changes touch only the working list and
 * enable Apply. Apply or Confirm commits the list to the catalog, and Confirm also records ID in
 * the caller's last-chosen reference.
 */
#include "project/forms/SelSwitch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/Catalog.h"
#include "project/forms/DataMaxChg.h"
#include "widgets/OverEdit.h"

namespace {

// True only when the clipboard holds text; a null mime data counts as none.
bool ClipboardHasText() {
  const QMimeData *m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

} // namespace

// The working list is built from table here, but the page list is filled only on the first show,
// so ID may be set between construction and exec.
TFormSelIdBase::TFormSelIdBase(TCatalog &table, int32_t &lastChosen, const QString &caption,
                               const QString &helpPage, QWidget *parent)
    : TFormZylBase(parent), table_(table), lastChosen_(lastChosen),
      list_(std::make_unique<TSelIdList>(table)) {
  setWindowTitle(caption);
  setFont(ZylFont());

  ListBoxPage = new QListWidget(this);
  ListBoxPage->setObjectName(QStringLiteral("ListBoxPage"));
  ListBoxPage->setFixedWidth(120);
  ListBoxID = new QListWidget(this);
  ListBoxID->setObjectName(QStringLiteral("ListBoxID"));
  ListBoxID->setFixedWidth(240);
  ListBoxID->setContextMenuPolicy(Qt::CustomContextMenu);
  // Twenty lines without a scroll bar.
  ListBoxID->setFixedHeight(ListBoxID->fontMetrics().height() * 20 + 12);
  LabelID = new QLabel(this);
  LabelID->setObjectName(QStringLiteral("LabelID"));
  LabelID->setMinimumWidth(36);
  EditName = new TOverEdit(this); // names are stored as Shift-JIS
  EditName->setObjectName(QStringLiteral("EditName"));
  ButtonMax = new QPushButton(QStringLiteral("最大数の変更..."), this);
  ButtonMax->setObjectName(QStringLiteral("ButtonMax"));

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonApply = new QPushButton(QStringLiteral("適用(&A)"), this);
  ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
  // Apply starts disabled. EnableApply turns it on after any rename or maximum-count change, and
  // Confirm commits only while it is on.
  ButtonApply->setEnabled(false);
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));

  auto *grid = new QGridLayout;
  grid->addWidget(ListBoxPage, 0, 0);
  grid->addWidget(ListBoxID, 0, 1);
  grid->addWidget(ButtonMax, 1, 0);
  auto *nameRow = new QHBoxLayout;
  nameRow->addWidget(LabelID);
  nameRow->addWidget(EditName, 1);
  grid->addLayout(nameRow, 1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonApply, ButtonHelp})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The ID list's menu; its shortcuts work while the list has the focus.
  auto *menu = new QMenu(this);
  Menu_Copy = menu->addAction(QStringLiteral("コピー(&C)"));
  Menu_Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_Paste = menu->addAction(QStringLiteral("貼り付け(&P)"));
  Menu_Paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_Clear = menu->addAction(QStringLiteral("クリア(&L)"));
  Menu_Clear->setShortcut(QKeySequence(Qt::Key_Delete));
  for (QAction *a : {Menu_Copy, Menu_Paste, Menu_Clear}) {
    // With WidgetShortcut on actions added to the ID list, Ctrl+C, Ctrl+V and Delete act only
    // while that list has the focus, so they leave copy and paste in EditName alone.
    a->setShortcutContext(Qt::WidgetShortcut);
    ListBoxID->addAction(a);
  }
  connect(Menu_Copy, &QAction::triggered, this, &TFormSelIdBase::CopyName);
  connect(Menu_Paste, &QAction::triggered, this, &TFormSelIdBase::PasteName);
  connect(Menu_Clear, &QAction::triggered, this, &TFormSelIdBase::ClearName);
  connect(ListBoxID, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &p) {
    // Paste is enabled afresh for each popup from the current clipboard; the shortcut path is
    // checked again inside PasteName.
    Menu_Paste->setEnabled(ClipboardHasText());
    menu->popup(ListBoxID->viewport()->mapToGlobal(p));
  });

  // These shortcuts use the default window context, so F4 and F5 step through IDs wherever the
  // focus is in the dialog.
  for (QKeyCombination k : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::CTRL, Qt::Key_F4)})
    connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this,
            &TFormSelIdBase::SelectPrevious);
  for (QKeyCombination k : {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::CTRL, Qt::Key_F5)})
    connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this,
            &TFormSelIdBase::SelectNext);

  connect(ListBoxPage, &QListWidget::currentRowChanged, this, [this](int page) {
    // updating_ filters the echo when ShowPage sets the row itself; a page of -1 comes from
    // clearing the list.
    if (updating_ || page < 0)
      return;
    ShowPage(page);
    // Picking a page selects its first row, so the ID follows the page.
    ShowRow(list_->FirstRowOfPage(page));
  });
  connect(ListBoxID, &QListWidget::currentRowChanged, this, [this](int line) {
    // page_ is -1 until a page has been shown, and no line can be mapped to a row then.
    if (updating_ || line < 0 || page_ < 0)
      return;
    ShowRow(list_->FirstRowOfPage(page_) + line);
  });
  connect(ListBoxID, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
  connect(EditName, &QLineEdit::textEdited, this,
          [this](const QString &text) { Rename(ToSjis(text)); });
  connect(ButtonMax, &QPushButton::clicked, this, [this] {
    int n = list_->MaxCount();
    // n carries the current maximum in and the new one out; only an accepted dialog changes it.
    if (TFormDataMaxChange::Execute(this, 14, 32, n))
      ChangeMaxCount(n);
  });
  connect(ButtonOk, &QPushButton::clicked, this, &TFormSelIdBase::Confirm);
  // Cancel does not roll back an earlier Apply: the catalog stays written and DataBaseChanged
  // still reports it.
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonApply, &QPushButton::clicked, this, &TFormSelIdBase::Apply);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this, helpPage] { ShowHelpPage(helpPage, this); });
}

TFormSelIdBase::~TFormSelIdBase() = default;

void TFormSelIdBase::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  // The setup runs once; showing the dialog again after a hide keeps the current page and ID.
  if (shown_)
    return;
  shown_ = true;
  FillPages();
  // The caller's value first; the last chosen one when the caller has none.
  const int32_t start = ID > 0 ? ID : (list_->RowOf(lastChosen_) >= 0 ? lastChosen_ : 0);
  // For example, ID 0 with lastChosen_ 7 in the list starts at 7, and with 7 absent the start is
  // 0, which shows row 0.
  if (start > 0)
    SelectID(start);
  else
    ShowRow(0);
  // A list view given the focus without a current line makes one; a
  // missing ID must stay unselected.
  if (CurrentRow() >= 0)
    ListBoxID->setFocus();
  else
    ListBoxPage->setFocus();
  CenterOnOwner(this);
}

void TFormSelIdBase::FillPages() {
  // Refilling fires currentRowChanged, which updating_ mutes. page_ is reset so that the next
  // ShowPage rebuilds the ID list even for the same index.
  updating_ = true;
  ListBoxPage->clear();
  for (int p = 0; p < list_->PageCount(); ++p)
    ListBoxPage->addItem(QString::fromStdString(list_->PageLabel(p)));
  page_ = -1;
  updating_ = false;
}

void TFormSelIdBase::ShowPage(int page) {
  // The same page returns early, so a move within a page does not rebuild the ID list.
  if (page == page_ || page < 0 || page >= list_->PageCount())
    return;
  updating_ = true;
  page_ = page;
  ListBoxPage->setCurrentRow(page);
  ListBoxID->clear();
  const int first = list_->FirstRowOfPage(page);
  for (int i = 0; i < list_->RowsOnPage(page); ++i)
    ListBoxID->addItem(FromSjis(list_->Label(first + i)));
  updating_ = false;
}

void TFormSelIdBase::ShowRow(int row) {
  // Rows out of range change nothing, including -1 from a failed lookup. Stepping back from row 0
  // or forward past the last row relies on this.
  if (row < 0 || row >= list_->Count())
    return;
  ShowPage(list_->PageOfRow(row));
  updating_ = true;
  ListBoxID->setCurrentRow(row - list_->FirstRowOfPage(page_));
  ID = list_->IDAt(row);
  // %.4d pads with zeros to four digits, so ID 7 shows as "0007:".
  LabelID->setText(QString::asprintf("%.4d:", ID));
  EditName->setText(FromSjis(list_->NameAt(row)));
  // The edit is re-enabled here because SelectID disables it for a missing ID.
  EditName->setEnabled(true);
  updating_ = false;
}

void TFormSelIdBase::SelectID(int32_t id) {
  const int row = list_->RowOf(id);
  if (row >= 0) {
    ShowRow(row);
    return;
  }
  // A missing ID stays the value; show where it would be, nothing selected.
  ID = id;
  // NearestRow only picks the page to show. No line is current, and the disabled edit keeps Rename
  // from being reached.
  ShowPage(list_->PageOfRow(list_->NearestRow(id)));
  updating_ = true;
  ListBoxID->setCurrentRow(-1);
  ListBoxID->clearSelection();
  LabelID->setText(QString::asprintf("%.4d:", id));
  EditName->clear();
  EditName->setEnabled(false);
  updating_ = false;
}

int TFormSelIdBase::CurrentRow() const {
  // The row is derived from ID on each call, so it is -1 whenever ID is missing from the working
  // list.
  return list_->RowOf(ID);
}

void TFormSelIdBase::SelectPrevious() {
  const int row = CurrentRow();
  // From a missing ID, stepping back lands on NearestRow's row as it stands.
  ShowRow(row >= 0 ? row - 1 : list_->NearestRow(ID));
}

void TFormSelIdBase::SelectNext() {
  const int row = CurrentRow();
  if (row >= 0)
    ShowRow(row + 1);
  else
    ShowRow(list_->IDAt(list_->NearestRow(ID)) > ID ? list_->NearestRow(ID)
                                                    : list_->NearestRow(ID) + 1);
}

void TFormSelIdBase::UpdateLine(int row) {
  // ListBoxID holds lines only for the shown page; rows on other pages get their new labels when
  // their page is filled.
  if (row < 0 || list_->PageOfRow(row) != page_)
    return;
  if (QListWidgetItem *it = ListBoxID->item(row - list_->FirstRowOfPage(page_)))
    it->setText(FromSjis(list_->Label(row)));
}

void TFormSelIdBase::Rename(const std::string &name) {
  const int row = CurrentRow();
  if (updating_ || row < 0)
    return;
  // The line is refreshed only when SetName reports true, but Apply is enabled either way.
  if (list_->SetName(row, name))
    UpdateLine(row);
  EnableApply();
}

void TFormSelIdBase::CopyName() {
  const int row = CurrentRow();
  if (row >= 0)
    QApplication::clipboard()->setText(FromSjis(list_->NameAt(row)));
}

void TFormSelIdBase::PasteName() {
  if (CurrentRow() < 0 || !ClipboardHasText())
    return;
  // A name is one line: the text up to its first line break.
  QString text = QApplication::clipboard()->text();
  // With no line break, indexOf gives -1 and left(-1) keeps the whole text; "ab\ncd" becomes "ab".
  text = text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
  // setText does not emit textEdited, so the rename is made by the direct call below.
  EditName->setText(text);
  Rename(ToSjis(text));
}

void TFormSelIdBase::ClearName() {
  if (CurrentRow() < 0)
    return;
  EditName->clear();
  // Clearing stores an empty name for the current row.
  Rename({});
}

void TFormSelIdBase::ChangeMaxCount(int n) {
  // ID is kept before FillPages resets the view. If a smaller maximum drops the chosen ID, the
  // last remaining row is shown instead.
  const int32_t chosen = ID;
  if (list_->SetMaxCount(n)) {
    FillPages();
    if (list_->RowOf(chosen) >= 0)
      ShowRow(list_->RowOf(chosen));
    else
      ShowRow(list_->Count() - 1);
  }
  EnableApply();
}

void TFormSelIdBase::Apply() {
  // changed_ is set only when Commit reports a change and then stays true. Apply is disabled
  // regardless, so a later Confirm does not commit again.
  if (list_->Commit(table_))
    changed_ = true;
  ButtonApply->setEnabled(false);
}

void TFormSelIdBase::Confirm() {
  // Any positive ID is remembered, even one missing from the list; 0 or less leaves the last
  // choice unchanged.
  if (ID > 0)
    lastChosen_ = ID;
  if (ButtonApply->isEnabled())
    Apply();
  // The commit comes before accept, so the caller already reads DataBaseChanged as set.
  accept();
}

// The base keeps the last-chosen value by reference, so what LastChosenSwitch() returns must
// outlive the dialog.
TFormSelSwitch::TFormSelSwitch(TCatalog &switches, QWidget *parent)
    : TFormSelIdBase(switches, LastChosenSwitch(), QStringLiteral("スイッチ"),
                     QStringLiteral("switch.html"), parent) {
  setObjectName(QStringLiteral("FormSelSwitch"));
}
