/*
 * Shows a tileset's chips as a scrolling grid of 32-pixel cells, six columns wide, and lets a
 * click or drag pick a rectangle of cells. DrawCells paints every cell of the current mode once
 * into an off-screen board, and paintEvent copies the visible part and frames the selection.
 * Selections and scroll positions live in per-mode arrays indexed by mode_, so SetMode saves the
 * old scroll position before switching and Layout restores the new one. A press starts two timers:
 * a 150 ms delay before a drag may grow the selection, and a 40 ms auto-scroll near the top or
 * bottom edge.
 */
#include "editor/ChipSelector.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "graphics/GR_ChipSet.h"

namespace {

const QColor kModeColors[3] = {QColor(128, 255, 128), QColor(128, 192, 255),
                               QColor(255, 255, 128)};

void Outline(QPainter &p, const QRect &r, const QColor &color) {
  if (r.width() <= 0 || r.height() <= 0)
    return;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

} // namespace

TFormChipSelector::TFormChipSelector(QWidget *parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("ChipSelector"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  selection_.fill({0, 0, 1, 1});
  // Sized for the tallest mode, 27 rows, so one board serves every mode.
  board_.SetSize(kColumns * kCell, 27 * kCell);
  delay_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, [this] {
    delayPassed_ = true;
    if (dragging_)
      DragTo(lastPos_);
  });
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

int TFormChipSelector::Rows(int mode) {
  return mode == 0 ? 27 : mode == 1 || mode == 2 ? 24 : 0;
}

// Cells are numbered row by row, i = col + 6 * row. Upper modes add i to kUpperChipBase; the lower
// mode spaces out its first cells and then runs plainly: i 0, 1, 2 give 49, 1049, 2049, i 3 to 5
// give 3000, 3050, 3100, i 6 to 17 give 4049 to 4599 in steps of 50, and i 18 gives 5000.
int32_t TFormChipSelector::ChipAt(int mode, int col, int row) {
  if (col < 0 || col >= Columns(mode) || row < 0 || row >= Rows(mode))
    return 0;
  const int i = col + kColumns * row;
  if (mode != 0)
    return kUpperChipBase + i;
  if (i < 2)
    return i * 1000 + 49;
  if (i == 2)
    return 2049;
  if (i < 6)
    return 3000 + (i - 3) * 50;
  if (i < 18)
    return 4049 + (i - 6) * 50;
  return i + 4982;
}

// Inverts ChipAt. In the lower mode every identifier in a block of 50 in the 3000 range shares a
// cell (3000 to 3049 all give i 3), and in the 4000 range only 4049, 4099 and so on have one. Any
// i outside the mode's grid, and all of mode 3, returns false and leaves col and row untouched.
bool TFormChipSelector::CellOf(int mode, int32_t id, int &col, int &row) {
  int i = -1;
  if (mode == 1 || mode == 2) {
    if (IsUpperChip(id))
      i = id - kUpperChipBase;
  } else if (mode == 0) {
    if (id >= 0 && id < 3000)
      i = id / 1000;
    else if (id >= 3000 && id < 4000)
      i = (id - 3000) / 50 + 3;
    else if (id >= 4000 && id < 5000)
      i = id % 50 == 49 ? (id - 4000) / 50 + 6 : -1;
    else if (IsPlainChip(id))
      i = id - 4982;
  }
  if (i < 0 || i >= kColumns * Rows(mode))
    return false;
  col = i % kColumns;
  row = i / kColumns;
  return true;
}

QPoint TFormChipSelector::ScrollPos() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int TFormChipSelector::ScrollPosition() const {
  return verticalScrollBar()->value();
}

void TFormChipSelector::SetMode(int mode) {
  if (mode < 0 || mode > 3 || mode == mode_)
    return;
  CancelDrag();
  // Saved under the old mode before mode_ changes; Layout then restores the new mode's saved
  // position.
  scroll_[static_cast<size_t>(mode_)] = ScrollPos();
  mode_ = mode;
  Layout();
  DrawCells();
  if (mode_ != 3)
    emit SelectionFinished();
}

void TFormChipSelector::Refresh(bool hasMap) {
  hasMap_ = hasMap;
  Layout();
  DrawCells();
}

void TFormChipSelector::Layout() {
  // Setting the ranges and values below calls scrollContentsBy; syncing_ keeps it from overwriting
  // the saved position with a clamped or intermediate value.
  syncing_ = true;
  const int w = hasMap_ ? Columns(mode_) * kCell : 0, h = RowCount() * kCell;
  horizontalScrollBar()->setRange(0, std::max(w - viewport()->width(), 0));
  horizontalScrollBar()->setPageStep(std::max(viewport()->width(), 1));
  verticalScrollBar()->setRange(0, std::max(h - viewport()->height(), 0));
  verticalScrollBar()->setPageStep(std::max(viewport()->height(), 1));
  verticalScrollBar()->setSingleStep(16);
  horizontalScrollBar()->setValue(scroll_[static_cast<size_t>(mode_)].x());
  verticalScrollBar()->setValue(scroll_[static_cast<size_t>(mode_)].y());
  syncing_ = false;
  viewport()->update();
}

void TFormChipSelector::DrawCells() {
  board_.Clear();
  if (!graphic_ || !hasMap_)
    return;
  graphic_->SetTransparent(false);
  const int rows = RowCount(), cols = Columns(mode_);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      graphic_->DrawChip(board_, col * kCell, row * kCell, ChipAt(mode_, col, row), false, kCell,
                         0);
  viewport()->update();
}

void TFormChipSelector::SetSelection(const TCellRect &r) {
  selection_[static_cast<size_t>(mode_)] = r;
  viewport()->update();
}

void TFormChipSelector::paintEvent(QPaintEvent *event) {
  QPainter p(viewport());
  const QRect exposed = event->rect();
  p.fillRect(exposed, palette().color(QPalette::Dark));
  const QPoint s = ScrollPos();
  const int w = hasMap_ ? Columns(mode_) * kCell : 0, h = RowCount() * kCell;
  if (w == 0 || h == 0)
    return;
  const QImage image(board_.Bits(), board_.Width(), board_.Height(), board_.Stride(),
                     QImage::Format_RGB16);
  // The exposed area cut to the content in viewport coordinates; translating it by the scroll
  // offset gives the matching board pixels.
  const QRect part = exposed & QRect(-s.x(), -s.y(), w, h);
  p.drawImage(part, image, part.translated(s));
  const TCellRect sel = GetSelection();
  // Four nested one-pixel frames, black, the mode's colour, white, black; mode 3 has no colour
  // entry and gets no frame.
  if (mode_ <= 2 && sel.Left >= 0 && sel.Top >= 0 && !sel.IsEmpty()) {
    const QRect r(sel.Left * kCell - s.x(), sel.Top * kCell - s.y(), sel.Width() * kCell,
                  sel.Height() * kCell);
    const QColor color = kModeColors[mode_];
    Outline(p, r, Qt::black);
    Outline(p, r.adjusted(1, 1, -1, -1), color);
    Outline(p, r.adjusted(2, 2, -2, -2), Qt::white);
    Outline(p, r.adjusted(3, 3, -3, -3), Qt::black);
  }
}

void TFormChipSelector::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  Layout();
}

void TFormChipSelector::scrollContentsBy(int, int) {
  if (!syncing_)
    scroll_[static_cast<size_t>(mode_)] = ScrollPos();
  viewport()->update();
}

void TFormChipSelector::mousePressEvent(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  lastPos_ = pos;
  if (dragging_) {
    if (event->button() != Qt::MiddleButton) {
      // Another button: the selection goes back as it was.
      CancelDrag();
      SetSelection(before_);
    }
    return;
  }
  if (event->button() != Qt::LeftButton || RowCount() == 0)
    return;
  const QPoint s = ScrollPos();
  before_ = GetSelection();
  // Clamped, so a press in the empty space right of or below the grid picks the nearest edge cell.
  press_ = {std::clamp((pos.x() + s.x()) / kCell, 0, Columns(mode_) - 1),
            std::clamp((pos.y() + s.y()) / kCell, 0, RowCount() - 1)};
  SetSelection({press_.X, press_.Y, press_.X + 1, press_.Y + 1});
  dragging_ = true;
  delayPassed_ = false;
  // Until this fires DragTo does nothing, so a release within 150 ms keeps the single pressed cell
  // even if the pointer moved.
  delay_.start(150);
  autoScroll_.start(40);
}

void TFormChipSelector::DragTo(const QPoint &pos) {
  // Only modes 0 and 1 grow a selection; mode 2 keeps the single pressed cell.
  if (!dragging_ || !delayPassed_ || (mode_ != 0 && mode_ != 1))
    return;
  const QPoint s = ScrollPos();
  const int x = std::clamp((pos.x() + s.x()) / kCell, 0, Columns(mode_) - 1);
  int y = std::clamp((pos.y() + s.y()) / kCell, 0, RowCount() - 1);
  // The row stays within five of the pressed row; the column is already bounded by the six palette
  // columns.
  y = std::clamp(y, press_.Y - 5, press_.Y + 5);
  const TCellRect r = RectBetween(press_.X, press_.Y, x, y);
  if (!(r == GetSelection()))
    SetSelection(r);
}

void TFormChipSelector::mouseMoveEvent(QMouseEvent *event) {
  lastPos_ = event->position().toPoint();
  DragTo(lastPos_);
}

void TFormChipSelector::mouseReleaseEvent(QMouseEvent *event) {
  if (!dragging_ || event->button() != Qt::LeftButton)
    return;
  lastPos_ = event->position().toPoint();
  DragTo(lastPos_);
  CancelDrag();
  emit SelectionFinished();
}

void TFormChipSelector::mouseDoubleClickEvent(QMouseEvent *event) {
  // Handled as a press so the second click of a double-click starts a new selection.
  mousePressEvent(event);
}

void TFormChipSelector::CancelDrag() {
  dragging_ = false;
  delay_.stop();
  autoScroll_.stop();
}

void TFormChipSelector::AutoScrollTick() {
  if (!dragging_)
    return;
  const int h = viewport()->height(), y = lastPos_.y();
  int dy = 0;
  // Within 16 pixels of an edge, or beyond it, the step is half the depth, at most 20: y 0 gives
  // -8, y -60 gives -20, and with a 400-pixel viewport y 399 gives 7.
  if (y < 16)
    dy = -std::min(20, (16 - y) / 2);
  else if (y > h - 16)
    dy = std::min(20, (16 - (h - y)) / 2);
  if (dy) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
    DragTo(lastPos_);
  }
}

void TFormChipSelector::wheelEvent(QWheelEvent *event) {
  if (dragging_)
    return;
  // Whole notches only: a delta of 240 scrolls 32 pixels up, and one under 120 scrolls nothing.
  const int notches = event->angleDelta().y() / 120;
  verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * 16);
  event->accept();
}
