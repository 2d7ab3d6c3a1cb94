/*
 * Implements the list-based material selector and the clickable grid preview widget. The list
 * holds the extras first, then the materials found in the folder. Prepare fills the list once,
 * matching the stored name, and showEvent calls it on first show. A row change sets name_ through
 * EntryName and calls the NameChanged hook, which subclasses use to load and draw, and
 * ResolvedPath turns name_ into a file path. The filling_ flag keeps the row signals raised during
 * a rebuild from reaching subclasses as user changes.
 */
#include "project/forms/SelListBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "project/RuntimeData.h"

TSelGridPreview::TSelGridPreview(int width, int height, QWidget *parent) : QWidget(parent) {
  setFixedSize(width, height);
  // paintEvent fills the whole rectangle, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSelGridPreview::SetImage(const QImage &image) {
  image_ = image;
  update();
}

void TSelGridPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull())
    p.drawImage(0, 0, image_);
}

void TSelGridPreview::mousePressEvent(QMouseEvent *event) {
  // The position is in widget coordinates, which is what ClickPreview expects.
  if (event->button() == Qt::LeftButton)
    emit Clicked(event->position().toPoint());
}

void TSelGridPreview::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit DoubleClicked();
}

namespace {
bool SameName(const std::string &a, const std::string &b) {
  // Only ASCII letters are folded to lower case, and every other byte, such as Shift-JIS, must
  // match exactly. Example: "Actor1" matches "ACTOR1".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return low(x) == low(y);
         });
}
} // namespace

TFormSelListBase::TFormSelListBase(QWidget *parent, const QString &caption, std::string folder,
                                   std::vector<std::string> extensions,
                                   std::vector<std::string> extras)
    : TFormZylBase(parent), folder_(std::move(folder)), extensions_(std::move(extensions)),
      extras_(std::move(extras)) {
  setWindowTitle(caption);
  setFont(ZylFont());
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox1"));
  ListBox->setFixedWidth(180);
  ListBox->setMinimumHeight(240);
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  auto *top = new QHBoxLayout;
  top->addWidget(ListBox);
  PreviewColumn = new QVBoxLayout;
  top->addLayout(PreviewColumn, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  auto *all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("graphic.html"), this); });
  // Row changes go through RowChanged, so the filling_ guard applies to them.
  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) { RowChanged(row); });
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void TFormSelListBase::SetName(const std::string &name) {
  // stored_ is the caller's name. If the list is already filled, it is rebuilt so the selection
  // matches the new name.
  stored_ = name_ = name;
  if (prepared_) {
    prepared_ = false;
    Prepare();
  }
}

void TFormSelListBase::Prepare() {
  if (prepared_)
    return;
  prepared_ = true;
  choice_ = {};
  choice_.Entries = extras_;
  const std::vector<std::string> listed = ListMaterials(folder_, extensions_);
  // first is the row of the first listed file. The searches start there, so an extra never matches
  // the stored name.
  const int first = static_cast<int>(extras_.size());
  choice_.Entries.insert(choice_.Entries.end(), listed.begin(), listed.end());
  if (!stored_.empty()) {
    auto find = [&](auto pred) {
      for (size_t i = first; i < choice_.Entries.size(); ++i)
        if (pred(choice_.Entries[i]))
          return static_cast<int>(i);
      return -1;
    };
    // Three passes, in order: the exact name, then the name with kRtpMark appended, then a
    // case-insensitive match with the mark stripped.
    choice_.Selected = find([&](const std::string &e) { return e == stored_; });
    if (choice_.Selected < 0)
      choice_.Selected = find([&](const std::string &e) { return e == stored_ + kRtpMark; });
    if (choice_.Selected < 0)
      choice_.Selected =
          find([&](const std::string &e) { return SameName(StripRtpMark(e), stored_); });
    if (choice_.Selected < 0) {
      // An unmatched name gets its own row at first, flagged as not found, so the caller's value
      // stays selected. Example: with 3 extras, the missing entry is row 3.
      choice_.Entries.insert(choice_.Entries.begin() + first, stored_);
      choice_.MissingEntry = choice_.Selected = first;
    }
  }
  filling_ = true;
  ListBox->clear();
  for (size_t i = 0; i < choice_.Entries.size(); ++i) {
    QString text = FromSjis(choice_.Entries[i]);
    if (static_cast<int>(i) == choice_.MissingEntry)
      text += QStringLiteral(" <見つかりません>");
    ListBox->addItem(text);
  }
  const int selected = InitialEntry(choice_);
  choice_.Selected = selected;
  choice_.TopLine = std::max(0, selected - 6);
  ListBox->setCurrentRow(selected);
  ListBox->verticalScrollBar()->setValue(choice_.TopLine);
  // setCurrentRow's signal was blocked by filling_, so name_ is set here. The first NameChanged
  // then loads the caller's own spelling.
  name_ = stored_;
  NameChanged(false);
  filling_ = false;
}

void TFormSelListBase::ClickEntry(int index) {
  ListBox->setCurrentRow(index);
}

std::string TFormSelListBase::EntryName(int row) const {
  if (row < 0 || row >= static_cast<int>(choice_.Entries.size()))
    return {};
  // Both the missing row and a case-insensitive match give back the caller's exact bytes, so an
  // unchanged choice returns what was set.
  if (row == choice_.MissingEntry)
    return stored_;
  const std::string entry = StripRtpMark(choice_.Entries[static_cast<size_t>(row)]);
  return SameName(entry, stored_) ? stored_ : entry;
}

void TFormSelListBase::RowChanged(int row) {
  if (filling_)
    return;
  name_ = EntryName(row);
  NameChanged(true);
}

std::string TFormSelListBase::ResolvedPath() const {
  // An empty name gives no path. A path is returned only if it starts with '/' and names a regular
  // file, and the error_code form of the check does not throw.
  if (name_.empty())
    return {};
  const std::string path = ResolveMaterialPath(name_, folder_, extensions_);
  std::error_code ec;
  if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec))
    return {};
  return path;
}

void TFormSelListBase::showEvent(QShowEvent *event) {
  // The list is filled before the dialog appears. Focus goes to the list when a row is selected,
  // otherwise to Cancel.
  Prepare();
  TFormZylBase::showEvent(event);
  if (ListBox->currentRow() >= 0)
    ListBox->setFocus();
  else
    ButtonCancel->setFocus();
  CenterOnOwner(this);
}

// The default hook does nothing; the grid and image selectors load and draw here.
void TFormSelListBase::NameChanged(bool) {}
