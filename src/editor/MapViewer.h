#pragma once
// The read-only map view: shows the current map at one of four zooms,
// centred with a hatch around it when it is smaller than the window, and
// scrolls. The map editor builds on it; the property and position picker
// windows reuse it as it stands.
#include <QAbstractScrollArea>
#include <QTimer>

#include "data/MapEditModel.h"
#include "graphics/MapRender.h"

class TZylMap;
class TZylMapTree;
class TZylMapTreeItem;
class TZylChipSetGraphic;

class TFormMapViewer : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TFormMapViewer(QWidget *parent = nullptr);
  ~TFormMapViewer() override;

  // The objects shown, kept for the view's life (none owned).
  void SetMapData(TZylMapTree *tree, TZylMap *map, TZylChipSetGraphic *graphic);
  TZylMapTree *Tree() const { return tree_; }
  TZylMap *Map() const { return map_; }
  TZylChipSetGraphic *Graphic() const { return graphic_; }
  bool HasMap() const;

  // After a map was opened, or its size or tileset changed: the scroll
  // position comes from the tree item unless keepScroll is set.
  virtual void SetMap(bool keepScroll = false);

  // 32, 16, 8 or 4 pixels a cell. The window centre keeps its map point.
  void SetCellSize(int size);
  int CellSize() const { return render_.CellSize(); }
  int ScrollX() const { return render_.ScrollX(); }
  int ScrollY() const { return render_.ScrollY(); }
  // Clamped to the map; the tree item's stored position follows.
  void ScrollTo(int x, int y);
  // The map's visible part in viewport pixels.
  QRect VisibleArea() const { return visible_; }
  // The cell under a viewport point (may lie outside the map).
  TCellPoint CellAt(const QPoint &pos) const;
  // Viewport pixels of cells.
  QRect CellsToView(const TCellRect &cells) const;
  bool InsideMap(int x, int y) const;

  // Redraws cells from the map (after they changed).
  void RedrawCells(const TCellRect &cells);
  void RedrawAll();

  // Sea and the animated chips move (on by default).
  void SetAnimated(bool on);
  bool Animated() const { return animated_; }
  TZylMapRender &Render() { return render_; }

  // Wheel scrolling, started by the middle button: while on, the view
  // scrolls towards the pointer, the faster the farther it is from where
  // the button was pressed. A middle drag ends it on release; a middle
  // click keeps it until the next button press.
  bool WheelScrolling() const { return wheelScrolling_; }
  void StartWheelScroll(const QPoint &origin);
  void StopWheelScroll();
  // One tick of its timer, with the pointer at pos.
  void WheelScrollTick(const QPoint &pos);
  QTimer *WheelScrollTimer() { return &wheelTimer_; }

signals:
  void ViewSizeChanged(int width, int height);

protected:
  // What the cells are drawn with; the plain view dims nothing.
  virtual TMapRenderOptions RenderOptions() const;
  // The event map drawn; the plain view keeps its own.
  virtual const TZylEventMap *ShownEventMap();
  // Drawn over the cells on every paint.
  virtual void PaintOverlays(QPainter &painter, const QRect &exposed);
  // Layout after size, zoom or map changes; redraws when needed.
  void UpdateLayout();
  TZylMapTreeItem *StoredScrollItem() const;
  void ApplyOptions();
  // Mouse events that wheel scrolling takes (a middle press starts it,
  // every press while it runs ends it); true when taken.
  bool WheelScrollMouse(QMouseEvent *event);
  void wheelEvent(QWheelEvent *event) override;

  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  void SyncScrollBars();
  void AnimationTick();

  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  TZylChipSetGraphic *graphic_ = nullptr;
  TZylEventMap eventMap_;
  TZylMapRender render_;
  QRect visible_;
  int scrollX_ = 0, scrollY_ = 0;
  bool syncing_ = false;
  bool animated_ = true;
  QTimer animation_;
  QTimer wheelTimer_;
  bool wheelScrolling_ = false;
  bool wheelDragged_ = false;
  QPoint wheelOrigin_, wheelPos_;
  QPoint wheelRest_; // wheel turn times pixels a notch, not yet scrolled
};
