/*
 * A material selection dialog. The constructor lays out the list, an empty preview column and OK,
 * Cancel and Help. Prepare builds the list once from ListMaterialChoice and the stored name,
 * selects the row InitialEntry gives and reports it with NameChanged(false). Later row changes go
 * through RowChanged, which sets the chosen name and calls NameChanged(true). ResolvedPath turns
 * the chosen name into an existing file path. SetName belongs before showing; showEvent calls
 * Prepare, and a later SetName rebuilds the list.
 */
#include "project/forms/SelMaterialBase.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"

TSelPreview::TSelPreview(int width, int height, QWidget *parent) : QWidget(parent) {
  setFixedSize(width, height);
  // paintEvent fills the whole rectangle black before drawing, so Qt need not erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// QImage built over the board's bits does not own them; copy() gives the preview its own pixels,
// so later changes to the board do not show until SetBoard is called again.
void TSelPreview::SetBoard(const TOrvaneBoard &board) {
  image_ = QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
               .copy();
  update();
}

void TSelPreview::SetImage(const QImage &image) {
  image_ = image;
  update();
}

void TSelPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull())
    p.drawImage(0, 0, image_);
}

// Only the left button is reported, with the point in the widget's own coordinates.
void TSelPreview::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit Clicked(event->position().toPoint());
}

void TSelPreview::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit DoubleClicked();
}

// name_ starts as noneName_, so Name() before any SetName gives the none name.
TFormSelMaterialBase::TFormSelMaterialBase(QWidget *parent, const QString &caption,
                                           std::string folder, std::vector<std::string> extensions,
                                           std::vector<std::string> extras, std::string noneName)
    : TFormZylBase(parent), folder_(std::move(folder)), extensions_(std::move(extensions)),
      extras_(std::move(extras)), noneName_(std::move(noneName)), name_(noneName_) {
  setWindowTitle(caption);
  setFont(ZylFont());
  ListBox = new QListWidget(this);
  ListBox->setObjectName("ListBox1");
  ListBox->setFixedWidth(180);
  ListBox->setMinimumHeight(240);
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName("ButtonOk");
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName("ButtonCancel");
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName("ButtonHelp");
  ButtonOk->setDefault(true);

  auto *top = new QHBoxLayout;
  top->addWidget(ListBox);
  PreviewColumn = new QVBoxLayout;
  // The stretch factor 1 gives the preview column all the width the fixed-width list does not
  // take.
  top->addLayout(PreviewColumn, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  auto *all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(buttons);

  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // helpPage_ is read at click time, so SetHelpPage in a subclass constructor still takes effect.
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { ShowHelpPage(helpPage_, this); });
  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) { RowChanged(row); });
  // activated covers double click and Enter; subclasses change what it does through ListActivated.
  connect(ListBox, &QListWidget::activated, this, [this] { ListActivated(); });
}

QString TFormSelMaterialBase::MissingMark() {
  return QStringLiteral(" <見つかりません>");
}

// stored_ keeps the caller's name for later list builds, while name_ is what Name() returns. After
// Prepare has run, clearing prepared_ lets Prepare rebuild the list for the new name; before that,
// the build waits for the first show.
void TFormSelMaterialBase::SetName(const std::string &name) {
  stored_ = name;
  name_ = name;
  if (prepared_) {
    prepared_ = false;
    Prepare();
  }
}

// Runs at most once per name. filling_ stays set throughout, so clear() and setCurrentRow, which
// both emit currentRowChanged, never reach RowChanged as a user choice.
void TFormSelMaterialBase::Prepare() {
  if (prepared_)
    return;
  prepared_ = true;
  choice_ = ListMaterialChoice(folder_, extensions_, extras_, stored_, namedExtras_);
  filling_ = true;
  ListBox->clear();
  for (size_t i = 0; i < choice_.Entries.size(); ++i) {
    QString text = FromSjis(choice_.Entries[i]);
    // Only the displayed text gets the mark; choice_.Entries keeps the bare name for
    // MaterialChoiceName.
    if (static_cast<int>(i) == choice_.MissingEntry)
      text += MissingMark();
    ListBox->addItem(text);
  }
  const int selected = InitialEntry(choice_);
  // A subclass that picks another row gets a new top line that puts that row seventh. For example,
  // a selected row of 10 gives TopLine 4, while a row of 3 gives 0 and stays where it is.
  if (selected != choice_.Selected) {
    choice_.Selected = selected;
    choice_.TopLine = std::max(0, selected - 6);
  }
  ListBox->setCurrentRow(selected);
  ListBox->verticalScrollBar()->setValue(choice_.TopLine);
  // The selection is processed as a click, but leaves the caller's name.
  name_ = MaterialChoiceName(choice_, selected, stored_, stored_);
  // The false tells subclasses that the name came from opening, not from the user. For example,
  // the monster selector then keeps its stored hue.
  NameChanged(false);
  // filling_ is cleared last, so the selection made above is never reported again as a user click.
  filling_ = false;
}

// The row change reaches RowChanged through currentRowChanged. An index equal to the current row
// emits nothing and leaves the name as it is.
void TFormSelMaterialBase::ClickEntry(int index) {
  ListBox->setCurrentRow(index);
}

void TFormSelMaterialBase::RowChanged(int row) {
  if (filling_)
    return;
  name_ = MaterialChoiceName(choice_, row, stored_, noneName_);
  NameChanged(true);
}

// An empty or none name gives an empty path without a lookup. The std::error_code overload makes a
// failing filesystem query count as not found instead of throwing.
std::string TFormSelMaterialBase::ResolvedPath() const {
  if (name_.empty() || name_ == noneName_)
    return {};
  const std::string path = ResolveMaterialPath(name_, folder_, extensions_);
  // Only a found file: the bare name of a missing one is no path at all.
  std::error_code ec;
  if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec))
    return {};
  return path;
}

// Prepare runs before the base class shows the dialog, so the list is full when it appears. The
// top line is applied again after the show.
void TFormSelMaterialBase::showEvent(QShowEvent *event) {
  Prepare();
  TFormZylBase::showEvent(event);
  if (ListBox->currentRow() >= 0)
    ListBox->verticalScrollBar()->setValue(choice_.TopLine);
  // A list taking the focus makes its first entry current, which would pick
  // a name for the caller: without a selection the focus starts elsewhere.
  if (ListBox->currentRow() >= 0)
    ListBox->setFocus();
  else
    ButtonCancel->setFocus();
}

// The base selector has no preview to update.
void TFormSelMaterialBase::NameChanged(bool) {}

// The subclasses that play their material override this and never close.
void TFormSelMaterialBase::ListActivated() {
  // Enter also reaches the default button: accept once.
  if (isVisible())
    accept();
}
