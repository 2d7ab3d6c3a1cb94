#pragma once
// The map view of the area picker: a left drag spans a rectangle between
// grid points, scrolling when the mouse nears an edge; the rectangle shows
// with the area frame.
#include <QTimer>

#include "editor/MapViewer.h"

class TFormAreaMaker : public TFormMapViewer {
  Q_OBJECT
public:
  explicit TFormAreaMaker(QWidget *parent = nullptr);

  // In cells, right and bottom exclusive; empty without a whole cell.
  const TCellRect &Rect() const { return rect_; }
  void SetRect(const TCellRect &rect);
  bool Dragging() const { return dragging_; }
  // The grid point nearest a viewport point, clamped to the map.
  TCellPoint GridPoint(const QPoint &pos) const;

signals:
  void RectChanged();

protected:
  void PaintOverlays(QPainter &painter, const QRect &exposed) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void DragTo(const QPoint &pos);
  void EndDrag();
  void AutoScrollTick();

  TCellRect rect_;
  TCellPoint start_;
  QPoint lastPos_;
  bool dragging_ = false;
  QTimer autoScroll_;
};
