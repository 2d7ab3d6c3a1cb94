#pragma once
// The chip replacement selector: one plain chip of the map's tileset, of
// the lower or the upper layer as the caller says, chosen on a grid of 6 x
// 24 chips drawn from the tileset graphic.
//
// The caller sets ChipID, exec()s and reads ChipID back on OK. A ChipID
// that is no plain chip of the layer stays as it is until a cell is clicked.
#include <QPoint>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "graphics/OrvaneSheet.h"
#include "widgets/ZylBase.h"

class TZylChipSetGraphic;
class TFormSelReplChip;

// The grid: the chips drawn on a board, the chosen one outlined. A left
// click chooses, a double click confirms, the right button held scrolls
// like a wheel: the farther the pointer from where it was pressed, the
// faster.
class TReplChipView : public QWidget {
  Q_OBJECT
public:
  explicit TReplChipView(TFormSelReplChip &owner);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  void ScrollStep();

  TFormSelReplChip &owner_;
  QTimer scrollTimer_;
  int pressY_ = 0;  // global y where the right button went down
  int cursorY_ = 0; // global y of the pointer now
};

class TFormSelReplChip : public TFormZylBase {
  Q_OBJECT
public:
  static constexpr int kCellSize = 32; // chips drawn at twice their size
  static constexpr int kVisibleRows = 10;

  TFormSelReplChip(TZylChipSetGraphic &graphic, bool upper, QWidget *parent = nullptr);
  ~TFormSelReplChip() override;

  int32_t ChipID = 0;
  bool Upper() const { return upper_; }
  // The chosen number 0..143, or -1 while ChipID is no chip of the layer.
  int ChosenNumber() const;
  // A click on the grid cell (column, row).
  void ChooseCell(int column, int row);
  // Redraws the grid from the tileset graphic.
  void DrawGrid();
  const TOrvaneBoard &Board() const { return *board_; }
  // Scrolls so that the chosen row is about four rows from the top.
  void ScrollToChoice();

  QScrollArea *ScrollBox;
  TReplChipView *View;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;

protected:
  void showEvent(QShowEvent *event) override;

private:
  TZylChipSetGraphic &graphic_;
  bool upper_;
  bool shown_ = false;
  std::unique_ptr<TOrvaneBoard> board_;
};
