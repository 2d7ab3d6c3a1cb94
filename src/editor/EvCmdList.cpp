/*
 * Keeps the table that maps command codes to dialog runners and builds the pickers that make or
 * edit a command. InstallEvCmdDialogs fills the table on the first lookup, and EvCmdAvailable
 * enables a button only for a command without window or with a registered runner. Build lays out
 * the host's codes in pages of button lists. A click stores its position in the subclass's static,
 * runs the command and accepts on success, and showEvent puts focus back on that position. Edit
 * skips the picker and runs the dialog of the target list's first line.
 */
#include "editor/EvCmdList.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <map>

namespace {

std::map<int32_t, TEvCmdDialogRunner> &DialogTable() {
  static std::map<int32_t, TEvCmdDialogRunner> table;
  // installed is set before InstallEvCmdDialogs runs, so the RegisterEvCmdDialog calls made inside
  // it re-enter this function without installing again.
  static bool installed = false;
  if (!installed) {
    installed = true;
    InstallEvCmdDialogs();
  }
  return table;
}

// A command named X gives " X..." with a window and " X " without.
QString Caption(const TEvCommandInfo &c) {
  // A trailing "..." says a window follows.
  return QStringLiteral(" ") + QString::fromUtf8(c.Name) +
         (c.HasWindow ? QStringLiteral("...") : QStringLiteral(" "));
}

// Last clicked position of the map picker; TFormEvCmdList reads and writes it through
// LastPosition, LastButton and SetLastButton.
int mapLastPosition = 0;
int battleLastPosition = 0;

} // namespace

// The pointer is into the map node, so it stays valid until that code is erased.
const TEvCmdDialogRunner *FindEvCmdDialog(int32_t code) {
  auto &table = DialogTable();
  auto it = table.find(code);
  return it == table.end() ? nullptr : &it->second;
}

void RegisterEvCmdDialog(int32_t code, TEvCmdDialogRunner runner) {
  if (runner)
    DialogTable()[code] = std::move(runner);
  else
    DialogTable().erase(code);
}

// An unknown code is never available.
bool EvCmdAvailable(int32_t code) {
  const TEvCommandInfo *c = FindEvCommand(code);
  return c && (!c->HasWindow || FindEvCmdDialog(code));
}

TFormEvCmdPicker::TFormEvCmdPicker(TEvHost host, const TEvCmdContext &context, QWidget *parent)
    : TFormZylBase(parent), host_(host), context_(context) {
  // The battle picker always marks the context as battle, even when no troop is given.
  if (host == TEvHost::Battle)
    context_.Battle = true;
  setWindowTitle(QStringLiteral("イベントコマンド"));
  setFont(ZylFont());
}

void TFormEvCmdPicker::Build() {
  const auto &codes = EvPickerCodes(host_);
  // Codes are read page by page as p × 30 + b; 90 codes give 3 pages.
  const int pageCount = static_cast<int>(codes.size()) / kEvPickerButtons;
  auto *layout = new QVBoxLayout(this);
  for (int p = 0; p < pageCount; ++p) {
    auto *list = new TButtonList(this);
    list->setObjectName(QStringLiteral("ButtonList%1").arg(p + 1));
    QStringList captions;
    for (int b = 0; b < kEvPickerButtons; ++b)
      captions << Caption(*FindEvCommand(codes[static_cast<size_t>(p * kEvPickerButtons + b)]));
    list->SetCaptions(captions);
    for (int b = 0; b < kEvPickerButtons; ++b)
      list->SetButtonEnabled(b,
                             EvCmdAvailable(codes[static_cast<size_t>(p * kEvPickerButtons + b)]));
    connect(list, &TButtonList::ButtonClicked, this,
            [this, p](int b) { Clicked(p * kEvPickerButtons + b); });
    lists_.push_back(list);
  }
  // A single page is added without tabs, and pages_ stays null, which showEvent checks.
  if (pageCount > 1) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    for (int p = 0; p < pageCount; ++p)
      pages_->addTab(lists_[static_cast<size_t>(p)], QString::number(p + 1));
    layout->addWidget(pages_);
  } else {
    layout->addWidget(lists_.front());
  }
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Kept from becoming the default button, so Enter does not cancel the picker.
  ButtonCancel->setAutoDefault(false);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ButtonCancel);
  layout->addLayout(bottom);
}

void TFormEvCmdPicker::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  const int position = LastPosition();
  // Position 34 selects page 1 and focuses button 4; the checks keep a position beyond the pages
  // from indexing past them.
  const int page = position / kEvPickerButtons;
  if (pages_ && page < pages_->count())
    pages_->setCurrentIndex(page);
  if (page < static_cast<int>(lists_.size()))
    lists_[static_cast<size_t>(page)]->FocusButton(position % kEvPickerButtons);
}

void TFormEvCmdPicker::Clicked(int position) {
  // The position is kept even when the dialog is then cancelled; the picker stays open in that
  // case.
  LastPosition() = position;
  const int32_t code = EvPickerCode(host_, position);
  if (Run(code)) {
    chosen_ = code;
    accept();
  }
}

bool TFormEvCmdPicker::Run(int32_t code) {
  const TEvCommandInfo *c = FindEvCommand(code);
  if (!c || !context_.TargetList)
    return false;
  // A command without window is written into the target list at once.
  if (!c->HasWindow)
    return BuildNoWindowCommand(code, *context_.TargetList);
  const TEvCmdDialogRunner *runner = FindEvCmdDialog(code);
  return runner && (*runner)(this, context_);
}

bool TFormEvCmdPicker::Insert() {
  chosen_ = 0;
  // Insert always starts from an empty list, so the dialog makes a new command.
  if (context_.TargetList)
    context_.TargetList->Clear();
  return exec() == QDialog::Accepted && chosen_ != 0;
}

bool TFormEvCmdPicker::Edit() {
  chosen_ = 0;
  if (!context_.TargetList || context_.TargetList->Count() == 0)
    return false;
  const int32_t code = context_.TargetList->Line(0)->Code;
  if (!EvCommandAllowed(host_, code))
    return false;
  // A block whose bodies cannot be told apart is not opened: its dialog
  // would lose lines.
  TEvBodies bodies;
  if (!SplitEvBlock(*context_.TargetList, bodies))
    return false;
  // The picker itself is never shown here, so the dialog opens over the picker's parent when it
  // has one.
  QWidget *owner = parentWidget() ? parentWidget() : this;
  const TEvCommandInfo *c = FindEvCommand(code);
  bool done = false;
  if (!c->HasWindow)
    done = BuildNoWindowCommand(code, *context_.TargetList);
  else if (const TEvCmdDialogRunner *runner = FindEvCmdDialog(code))
    done = (*runner)(owner, context_);
  if (done)
    chosen_ = code;
  return done;
}

TFormEvCmdList::TFormEvCmdList(const TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdPicker(TEvHost::Map, context, parent) {
  setObjectName(QStringLiteral("FormEvCmdList"));
  Build();
  // Relies on the map host's codes giving at least three pages.
  ButtonList1 = lists_[0];
  ButtonList2 = lists_[1];
  ButtonList3 = lists_[2];
  PageControl1 = pages_;
}

int &TFormEvCmdList::LastPosition() {
  return mapLastPosition;
}
int TFormEvCmdList::LastButton() {
  return mapLastPosition;
}
void TFormEvCmdList::SetLastButton(int position) {
  mapLastPosition = position;
}
