/*
 * A dialog that picks one chip of a tileset layer. The form owns a board the size of the whole
 * grid, and DrawGrid paints every chip of the layer onto it once, on the first show. TReplChipView
 * paints that board inside a scroll area and outlines ChosenNumber. Its clicks call ChooseCell,
 * which turns a cell into ChipID. The view reaches the form's board, buttons and scroll area
 * through owner_. The first show also centres the dialog and defers ScrollToChoice until the
 * layout has sized the scroll bar.
 */
#include "project/forms/SelReplChip.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "graphics/GR_ChipSet.h"
#include "project/TileChoice.h"

namespace {
// The colour shown where an upper-layer chip is transparent.
constexpr uint16_t kBackground = Rgb565(128, 128, 128);
} // namespace

// The view is the full grid of cells; the scroll area shows only kVisibleRows of it.
TReplChipView::TReplChipView(TFormSelReplChip &owner) : QWidget(&owner), owner_(owner) {
  setFixedSize(kReplChipColumns * TFormSelReplChip::kCellSize,
               kReplChipRows * TFormSelReplChip::kCellSize);
  // Every 30 ms while the right button is held, ScrollStep moves the list by the pointer's offset.
  scrollTimer_.setInterval(30);
  connect(&scrollTimer_, &QTimer::timeout, this, &TReplChipView::ScrollStep);
}

// The board's bits are wrapped without copying on each paint, so the image only lives inside this
// call.
void TReplChipView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const TOrvaneBoard &b = owner_.Board();
  const QImage image(b.Bits(), b.Width(), b.Height(), b.Stride(), QImage::Format_RGB16);
  p.drawImage(0, 0, image);
  const int n = owner_.ChosenNumber();
  if (n < 0)
    return;
  const int s = TFormSelReplChip::kCellSize;
  // With 6 columns, chip 13 is in column 1, row 2, at x 32 and y 64. It gets a thin black outline
  // and a white one two pixels inside it.
  const QRect cell((n % kReplChipColumns) * s, (n / kReplChipColumns) * s, s, s);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(cell.adjusted(0, 0, -1, -1));
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(cell.adjusted(2, 2, -2, -2));
}

// The left button chooses the cell by integer division. The right button records global y, because
// the view moves under a still pointer while it scrolls, which would shift local coordinates.
void TReplChipView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    const int s = TFormSelReplChip::kCellSize;
    owner_.ChooseCell(event->position().toPoint().x() / s, event->position().toPoint().y() / s);
  } else if (event->button() == Qt::RightButton) {
    pressY_ = cursorY_ = event->globalPosition().toPoint().y();
    setCursor(Qt::SizeVerCursor);
    scrollTimer_.start();
  }
}

// Without mouse tracking, Qt delivers moves only while a button is down, which is enough for the
// right-button scroll.
void TReplChipView::mouseMoveEvent(QMouseEvent *event) {
  cursorY_ = event->globalPosition().toPoint().y();
}

void TReplChipView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    scrollTimer_.stop();
    unsetCursor();
  }
}

// Confirms only when the chosen ID is a chip of this layer, so a foreign ChipID cannot be accepted
// by double click.
void TReplChipView::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && owner_.ChosenNumber() >= 0)
    owner_.ButtonOk->click();
}

// The speed is a quarter of the offset per tick. A pointer 40 pixels below the press point scrolls
// 10 per tick, and one above it scrolls up. setValue clamps the result to the bar's range.
void TReplChipView::ScrollStep() {
  QScrollBar *bar = owner_.ScrollBox->verticalScrollBar();
  bar->setValue(bar->value() + (cursorY_ - pressY_) / 4);
}

TFormSelReplChip::TFormSelReplChip(TZylChipSetGraphic &graphic, bool upper, QWidget *parent)
    : TFormZylBase(parent), graphic_(graphic), upper_(upper),
      board_(std::make_unique<TOrvaneBoard>()) {
  setObjectName(QStringLiteral("FormSelReplChip"));
  setWindowTitle(QStringLiteral("チップ"));
  setFont(ZylFont());
  board_->SetSize(kReplChipColumns * kCellSize, kReplChipRows * kCellSize);

  View = new TReplChipView(*this);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setWidget(View);
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wide enough for the view plus the always-on scroll bar and both frames, so no horizontal
  // scrolling is needed. High enough for kVisibleRows cells.
  ScrollBox->setFixedSize(View->width() + ScrollBox->verticalScrollBar()->sizeHint().width() +
                              2 * ScrollBox->frameWidth(),
                          kVisibleRows * kCellSize + 2 * ScrollBox->frameWidth());
  // One arrow step moves by one chip row.
  ScrollBox->verticalScrollBar()->setSingleStep(kCellSize);

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  buttons->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(ScrollBox);
  layout->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("graphic.html"), this); });
}

TFormSelReplChip::~TFormSelReplChip() = default;

int TFormSelReplChip::ChosenNumber() const {
  return ReplChipNumber(ChipID, upper_);
}

// Cells outside the grid are ignored, leaving ChipID as it was.
void TFormSelReplChip::ChooseCell(int column, int row) {
  if (column < 0 || column >= kReplChipColumns || row < 0 || row >= kReplChipRows)
    return;
  ChipID = ReplChipID(row * kReplChipColumns + column, upper_);
  View->update();
}

// Fills the whole board first, so upper-layer chips drawn with transparency show the grey
// background where they are empty.
void TFormSelReplChip::DrawGrid() {
  board_->FillRect(board_->BoundsRect(), kBackground);
  // The map's graphic is shared: leave its transparency and fade as they
  // were.
  const bool transparent = graphic_.Sheet().Transparent;
  const int32_t opacity = graphic_.Sheet().Opacity;
  // Drawn at full opacity, whatever fade the map view has set on the shared sheet.
  graphic_.Sheet().Opacity = 255;
  // Upper chips over the background, so empty ones show as empty.
  graphic_.SetTransparent(upper_);
  for (int n = 0; n < kReplChipColumns * kReplChipRows; ++n)
    graphic_.DrawChip(*board_, (n % kReplChipColumns) * kCellSize,
                      (n / kReplChipColumns) * kCellSize, ReplChipID(n, upper_), false, kCellSize,
                      0);
  // The saved transparency and opacity are put back, so the map sees its graphic as it was.
  graphic_.SetTransparent(transparent);
  graphic_.Sheet().Opacity = opacity;
  View->update();
}

// The chosen row goes four rows below the top, clamped at 0. For example, chip 60 is in row 10,
// giving a value of 6 × 32 = 192. With no valid choice, the grid shows from the top.
void TFormSelReplChip::ScrollToChoice() {
  const int n = ChosenNumber();
  const int row = n < 0 ? 0 : n / kReplChipColumns;
  ScrollBox->verticalScrollBar()->setValue(std::max(0, row - 4) * kCellSize);
}

// shown_ keeps the drawing, centring and scrolling to the first show; later shows keep the user's
// scroll position.
void TFormSelReplChip::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  if (shown_)
    return;
  shown_ = true;
  DrawGrid();
  CenterOnOwner(this);
  // The scroll range is known once the layout has run.
  QTimer::singleShot(0, this, &TFormSelReplChip::ScrollToChoice);
}
