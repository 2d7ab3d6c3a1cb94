/*
 * Implements the scrolling map view. SetMap hands the map, chip graphics and event map to the
 * renderer and restores the scroll position stored in the current map's tree item; UpdateLayout
 * then centres the map's visible part in the viewport, clamps the scroll and brings the scroll
 * bars in line. The scroll bars, the mouse wheel and middle-button wheel scrolling all end in
 * ScrollTo, which clamps, writes the move back into the tree item and moves the renderer. Painting
 * copies the renderer's board into the visible part and hatches the rest.
 */
#include "editor/MapViewer.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "graphics/GR_ChipSet.h"

namespace {

// Animation: one step of 6 ticks (a 60th of a second each) every 100 ms,
// the speed the runtime shows the animated chips at.
constexpr int kAnimationMs = 100;
constexpr int kAnimationTicks = 6;
// Wheel scrolling: a tick every 30 ms; the pointer within kWheelDeadZone
// pixels of the origin scrolls nothing.
constexpr int kWheelScrollMs = 30;
constexpr int kWheelDeadZone = 8;

// Division rounding towards minus infinity for positive b: FloorDiv(-1, 32) is -1 where -1 / 32 is
// 0, so points left of or above the map fall in cell -1.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TFormMapViewer::TFormMapViewer(QWidget *parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("MapViewer"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Every exposed pixel is painted, by the hatch or by the board image, so Qt need not clear the
  // viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Move events then arrive with no button held, which wheel scrolling after a middle click needs.
  viewport()->setMouseTracking(true);
  connect(&animation_, &QTimer::timeout, this, [this] { AnimationTick(); });
  animation_.start(kAnimationMs);
  // Each tick reads the cursor itself, so scrolling goes on while the pointer holds still and no
  // move events come.
  connect(&wheelTimer_, &QTimer::timeout, this,
          [this] { WheelScrollTick(viewport()->mapFromGlobal(QCursor::pos())); });
}

TFormMapViewer::~TFormMapViewer() = default;

void TFormMapViewer::SetMapData(TZylMapTree *tree, TZylMap *map, TZylChipSetGraphic *graphic) {
  tree_ = tree;
  map_ = map;
  graphic_ = graphic;
}

bool TFormMapViewer::HasMap() const {
  // A lower layer with no width or height counts as no map: the layout gives it zero size and the
  // wheel is ignored.
  return map_ && map_->Lower.Width() > 0 && map_->Lower.Height() > 0;
}

TMapRenderOptions TFormMapViewer::RenderOptions() const {
  return {};
}

const TZylEventMap *TFormMapViewer::ShownEventMap() {
  return &eventMap_;
}

void TFormMapViewer::PaintOverlays(QPainter &, const QRect &) {}

TZylMapTreeItem *TFormMapViewer::StoredScrollItem() const {
  return tree_ ? tree_->FindByID(tree_->CurrentMap) : nullptr;
}

// The view's own event map is rebuilt only when ShownEventMap returns it; an override supplying
// another one is left as it is.
void TFormMapViewer::SetMap(bool keepScroll) {
  if (map_ && ShownEventMap() == &eventMap_)
    eventMap_.Build(tree_, *map_);
  render_.SetMap(HasMap() ? map_ : nullptr, graphic_, ShownEventMap());
  render_.LoadMapGraphics();
  render_.SetOptions(RenderOptions());
  if (!keepScroll) {
    const TZylMapTreeItem *item = StoredScrollItem();
    const int s = CellSize(), hw = viewport()->width() / 2, hh = viewport()->height() / 2;
    // ScrollX is stored at 32 pixels a cell for the window's top-left, so it is scaled about the
    // window centre: at 16 pixels, ScrollX 400 and hw 300 give 16 * 700 / 32 - 300 = 50.
    // UpdateLayout clamps the result.
    scrollX_ = item ? s * (item->ScrollX + hw) / 32 - hw : 0;
    scrollY_ = item ? s * (item->ScrollY + hh) / 32 - hh : 0;
  }
  render_.Invalidate();
  UpdateLayout();
}

void TFormMapViewer::ApplyOptions() {
  render_.SetOptions(RenderOptions());
  UpdateLayout();
}

void TFormMapViewer::UpdateLayout() {
  const int s = CellSize();
  const int mw = HasMap() ? map_->Lower.Width() * s : 0;
  const int mh = HasMap() ? map_->Lower.Height() * s : 0;
  const QSize vp = viewport()->size();
  // A map smaller than the viewport keeps its own size and is centred: 20 cells at 16 pixels are
  // 320 wide, so in a 500-pixel viewport visible_ starts at x 90 and the scroll range is 0.
  const int w = std::min(mw, vp.width()), h = std::min(mh, vp.height());
  visible_ = QRect((vp.width() - w) / 2, (vp.height() - h) / 2, w, h);
  scrollX_ = std::clamp(scrollX_, 0, mw - w);
  scrollY_ = std::clamp(scrollY_, 0, mh - h);
  render_.SetView(scrollX_, scrollY_, w, h);
  SyncScrollBars();
  viewport()->update();
}

void TFormMapViewer::SyncScrollBars() {
  if (syncing_)
    return;
  // Setting the bars' values calls scrollContentsBy, which returns while syncing_ is set, so these
  // values are not fed back into ScrollTo half-updated.
  syncing_ = true;
  const int s = CellSize();
  const int mw = HasMap() ? map_->Lower.Width() * s : 0;
  const int mh = HasMap() ? map_->Lower.Height() * s : 0;
  horizontalScrollBar()->setRange(0, std::max(mw - visible_.width(), 0));
  horizontalScrollBar()->setPageStep(std::max(visible_.width(), 1));
  horizontalScrollBar()->setSingleStep(s);
  horizontalScrollBar()->setValue(scrollX_);
  verticalScrollBar()->setRange(0, std::max(mh - visible_.height(), 0));
  verticalScrollBar()->setPageStep(std::max(visible_.height(), 1));
  verticalScrollBar()->setSingleStep(s);
  verticalScrollBar()->setValue(scrollY_);
  syncing_ = false;
}

void TFormMapViewer::ScrollTo(int x, int y) {
  const int s = CellSize();
  const int mw = HasMap() ? map_->Lower.Width() * s : 0;
  const int mh = HasMap() ? map_->Lower.Height() * s : 0;
  x = std::clamp(x, 0, std::max(mw - visible_.width(), 0));
  y = std::clamp(y, 0, std::max(mh - visible_.height(), 0));
  if (x == scrollX_ && y == scrollY_)
    return;
  // The stored position is kept in 1/1 units.
  if (TZylMapTreeItem *item = StoredScrollItem()) {
    // At 32 pixels the position is stored as it is; at other sizes the move, measured from the old
    // scrollX_, is added scaled up, so this runs before scrollX_ changes: at 8 pixels a 10-pixel
    // move adds 40.
    if (s == 32) {
      item->ScrollX = x;
      item->ScrollY = y;
    } else {
      item->ScrollX += (x - scrollX_) * 32 / s;
      item->ScrollY += (y - scrollY_) * 32 / s;
    }
  }
  scrollX_ = x;
  scrollY_ = y;
  render_.ScrollTo(x, y);
  SyncScrollBars();
  viewport()->update();
}

void TFormMapViewer::SetCellSize(int size) {
  // Any size other than 16, 8 or 4 becomes 32.
  if (size != 16 && size != 8 && size != 4)
    size = 32;
  if (size == CellSize())
    return;
  const int hw = viewport()->width() / 2, hh = viewport()->height() / 2;
  int px, py;
  if (const TZylMapTreeItem *item = StoredScrollItem()) {
    px = item->ScrollX;
    py = item->ScrollY;
  } else {
    // Without a tree item the current scroll is brought to the 32-pixel scale: scrollX_ 100 at 16
    // pixels with hw 300 gives 500, which at 8 pixels becomes -100, clamped to 0 by UpdateLayout.
    px = (scrollX_ + hw) * 32 / CellSize() - hw;
    py = (scrollY_ + hh) * 32 / CellSize() - hh;
  }
  scrollX_ = size * (px + hw) / 32 - hw;
  scrollY_ = size * (py + hh) / 32 - hh;
  // Set before UpdateLayout, which reads CellSize from the renderer.
  render_.SetCellSize(size);
  UpdateLayout();
}

TCellPoint TFormMapViewer::CellAt(const QPoint &pos) const {
  const int s = CellSize();
  return {FloorDiv(pos.x() - visible_.left() + scrollX_, s),
          FloorDiv(pos.y() - visible_.top() + scrollY_, s)};
}

QRect TFormMapViewer::CellsToView(const TCellRect &cells) const {
  const int s = CellSize();
  return QRect(cells.Left * s - scrollX_ + visible_.left(),
               cells.Top * s - scrollY_ + visible_.top(), cells.Width() * s, cells.Height() * s);
}

bool TFormMapViewer::InsideMap(int x, int y) const {
  return HasMap() && x >= 0 && y >= 0 && x < map_->Lower.Width() && y < map_->Lower.Height();
}

void TFormMapViewer::RedrawCells(const TCellRect &cells) {
  // The renderer reports the changed rectangle relative to the visible part, where the board is
  // drawn, so it is shifted into viewport coordinates.
  const TRect r = render_.RedrawCells(cells);
  if (!r.IsEmpty())
    viewport()->update(QRect(r.Left, r.Top, r.Width(), r.Height()).translated(visible_.topLeft()));
}

void TFormMapViewer::RedrawAll() {
  render_.RedrawAll();
  viewport()->update();
}

void TFormMapViewer::SetAnimated(bool on) {
  animated_ = on;
  if (on)
    animation_.start(kAnimationMs);
  else
    animation_.stop();
}

void TFormMapViewer::AnimationTick() {
  // Hidden views and empty maps skip the step; only the rectangle the renderer reports as changed
  // is repainted.
  if (!isVisible() || !HasMap())
    return;
  const TRect r = render_.Advance(kAnimationTicks);
  if (!r.IsEmpty())
    viewport()->update(QRect(r.Left, r.Top, r.Width(), r.Height()).translated(visible_.topLeft()));
}

void TFormMapViewer::paintEvent(QPaintEvent *event) {
  QPainter p(viewport());
  const QRect exposed = event->rect();
  if (!visible_.contains(exposed)) {
    // The hatch around a map smaller than the window; it moves with the
    // scroll position.
    const QRegion around = QRegion(exposed) - QRegion(visible_);
    p.save();
    // Clipping to the part outside visible_ keeps the hatch off the map.
    p.setClipRegion(around);
    p.fillRect(exposed, palette().color(QPalette::Dark));
    p.setBrushOrigin(-scrollX_, -scrollY_);
    p.fillRect(exposed, QBrush(palette().color(QPalette::Button), Qt::DiagCrossPattern));
    p.restore();
  }
  const QRect part = exposed & visible_;
  if (!part.isEmpty()) {
    const TOrvaneBoard &b = render_.Board();
    // The QImage wraps the board's 16-bit pixels in place; the source rectangle is the exposed
    // part moved into board coordinates.
    const QImage image(b.Bits(), b.Width(), b.Height(), b.Stride(), QImage::Format_RGB16);
    p.drawImage(part, image, part.translated(-visible_.topLeft()));
  }
  PaintOverlays(p, exposed);
}

void TFormMapViewer::StartWheelScroll(const QPoint &origin) {
  wheelScrolling_ = true;
  // A release with no move past the dead zone then leaves scrolling on, as a click.
  wheelDragged_ = false;
  wheelOrigin_ = wheelPos_ = origin;
  viewport()->setCursor(Qt::SizeAllCursor);
  wheelTimer_.start(kWheelScrollMs);
}

void TFormMapViewer::StopWheelScroll() {
  if (!wheelScrolling_)
    return;
  wheelScrolling_ = false;
  wheelTimer_.stop();
  viewport()->unsetCursor();
}

void TFormMapViewer::WheelScrollTick(const QPoint &pos) {
  if (!wheelScrolling_)
    return;
  wheelPos_ = pos;
  auto speed = [](int d) {
    const int beyond = std::abs(d) - kWheelDeadZone;
    // Pixels a tick: 28 pixels from the origin is 20 beyond the dead zone, giving 5; 10 pixels
    // give 1; 8 or less give 0.
    return beyond <= 0 ? 0 : (d < 0 ? -1 : 1) * std::max(1, beyond / 4);
  };
  const int dx = speed(pos.x() - wheelOrigin_.x()), dy = speed(pos.y() - wheelOrigin_.y());
  if (dx != 0 || dy != 0)
    ScrollTo(scrollX_ + dx, scrollY_ + dy);
}

bool TFormMapViewer::WheelScrollMouse(QMouseEvent *event) {
  const QPoint pos = event->position().toPoint();
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    // A press while scrolling only stops it and is taken, so it does not reach the handler that
    // called this.
    if (wheelScrolling_) {
      StopWheelScroll();
      return true;
    }
    if (event->button() == Qt::MiddleButton && HasMap()) {
      StartWheelScroll(pos);
      return true;
    }
    return false;
  case QEvent::MouseMove:
    if (!wheelScrolling_)
      return false;
    wheelPos_ = pos;
    if ((pos - wheelOrigin_).manhattanLength() > kWheelDeadZone)
      wheelDragged_ = true;
    return true;
  case QEvent::MouseButtonRelease:
    if (!wheelScrolling_)
      return false;
    // A release after a middle drag ends scrolling; after a click, or of another button, scrolling
    // stays on but the release is still taken.
    if (event->button() == Qt::MiddleButton && wheelDragged_)
      StopWheelScroll();
    return true;
  default:
    return false;
  }
}

void TFormMapViewer::wheelEvent(QWheelEvent *event) {
  if (!HasMap()) {
    event->ignore();
    return;
  }
  QPoint delta = event->angleDelta();
  // Shift turns the wheel sideways, as elsewhere on the desktop.
  if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
    delta = QPoint(delta.y(), 0);
  // A notch (120) scrolls the desktop's lines, a cell each; fine wheels
  // add up until a pixel is due.
  const int step = QApplication::wheelScrollLines() * CellSize();
  // With 3 lines and 32-pixel cells step is 96, so a notch of 120 scrolls 96 pixels; a fine
  // wheel's 15 at 4-pixel cells adds 180, scrolls 1 pixel and keeps 60.
  wheelRest_ += delta * step;
  const int px = wheelRest_.x() / 120, py = wheelRest_.y() / 120;
  wheelRest_ -= QPoint(px, py) * 120;
  if (px != 0 || py != 0)
    ScrollTo(scrollX_ - px, scrollY_ - py);
  event->accept();
}

void TFormMapViewer::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateLayout();
  emit ViewSizeChanged(viewport()->width(), viewport()->height());
}

void TFormMapViewer::scrollContentsBy(int, int) {
  // The bars' values are taken as absolute positions.
  if (syncing_)
    return;
  ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}
