#pragma once
// The cell picker view: the map view of the place picker, where a left
// click chooses one cell, framed until another is chosen.
#include "editor/MapViewer.h"

class TFormMapPosSetter : public TFormMapViewer {
  Q_OBJECT
public:
  explicit TFormMapPosSetter(QWidget *parent = nullptr);

  // The chosen cell, (-1, -1) when none.
  int PosX() const { return posX_; }
  int PosY() const { return posY_; }
  bool HasPos() const { return posX_ >= 0 && posY_ >= 0; }
  // Redraws the old and the new cell; a cell outside the map means none.
  void SetPos(int x, int y);

  // Opening a map forgets the chosen cell.
  void SetMap(bool keepScroll = false) override;

signals:
  void PosChanged();
  void PosDoubleClicked();

protected:
  void PaintOverlays(QPainter &painter, const QRect &exposed) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  void UpdateCell(int x, int y);
  int posX_ = -1;
  int posY_ = -1;
};
