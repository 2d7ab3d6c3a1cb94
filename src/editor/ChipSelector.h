#pragma once
// The chip palette: every chip of the current tileset, six to a row at
// double size; lower chips in the lower layer mode, upper chips in the
// upper layer and event modes. A click picks one chip, a drag up to 6 x 6,
// which the main window makes the map editor's brush. Each mode keeps its
// own selection and scroll position.
#include <QAbstractScrollArea>
#include <QTimer>
#include <array>

#include "data/MapEditModel.h"
#include "graphics/OrvaneSheet.h"

class TZylChipSetGraphic;

class TFormChipSelector : public QAbstractScrollArea {
  Q_OBJECT
public:
  static constexpr int kCell = 32;
  static constexpr int kColumns = 6;

  explicit TFormChipSelector(QWidget *parent = nullptr);

  // The tileset drawn (not owned; may be null).
  void SetGraphic(TZylChipSetGraphic *graphic) { graphic_ = graphic; }
  int Mode() const { return mode_; }
  // Lays the palette out for the mode, with its scroll position, and
  // notifies the owner (SelectionFinished), except for mode 3.
  void SetMode(int mode);
  // After a map or tileset was opened; without a map the palette is empty.
  void Refresh(bool hasMap);

  // The current mode's selection, in palette cells (right and bottom
  // exclusive). A rectangle with negative coordinates frames nothing.
  TCellRect GetSelection() const { return selection_[static_cast<size_t>(mode_)]; }
  void SetSelection(const TCellRect &r);
  int ScrollPosition() const;

  // Palette size of a mode: columns x rows (lower 6 x 27, upper and event
  // 6 x 24, none 0 x 0).
  static int Rows(int mode);
  static int Columns(int mode) { return mode >= 0 && mode <= 2 ? kColumns : 0; }
  // The chip identifier a palette cell stands for (0 outside the palette).
  static int32_t ChipAt(int mode, int col, int row);
  // The palette cell of a chip; false when it has none (an autotile with a
  // worked-out pattern, say).
  static bool CellOf(int mode, int32_t id, int &col, int &row);

  // Ends a drag without notifying (the application lost focus).
  void CancelDrag();

signals:
  // A selection drag ended, or the mode changed: the owner sets the brush.
  void SelectionFinished();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  void Layout();
  void DrawCells();
  void DragTo(const QPoint &pos);
  void AutoScrollTick();
  int RowCount() const { return hasMap_ ? Rows(mode_) : 0; }
  QPoint ScrollPos() const;

  TZylChipSetGraphic *graphic_ = nullptr;
  int mode_ = 3;
  bool hasMap_ = false;
  std::array<QPoint, 4> scroll_{};
  std::array<TCellRect, 4> selection_;
  TOrvaneBoard board_;
  // The drag in progress.
  bool dragging_ = false;
  bool delayPassed_ = false;
  TCellRect before_;
  TCellPoint press_;
  QPoint lastPos_;
  QTimer delay_;
  QTimer autoScroll_;
  bool syncing_ = false;
};
