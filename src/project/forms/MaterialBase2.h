#pragma once
// The transparent colour dialog: the user clicks a pixel of the imported
// image, its colour blinks, and OK makes that palette index the
// transparent index 0.
#include <QPoint>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include "widgets/ZylBase.h"
#include "graphics/Bitmap.h"

class TFormMaterialBase2;

// The zoomed image; a left click picks a colour, the middle button drags
// the view.
class TTransparentView : public QWidget {
  Q_OBJECT
public:
  explicit TTransparentView(TFormMaterialBase2 &form);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  TFormMaterialBase2 &form_;
  bool dragging_ = false;
  QPoint dragStart_;
  QPoint scrollStart_;
};

class TFormMaterialBase2 : public TFormZylBase {
  Q_OBJECT
public:
  // Works on image in place; it changes only on OK.
  explicit TFormMaterialBase2(TBitmap &image, QWidget *parent = nullptr);

  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);
  int ChosenIndex() const { return chosen_; }
  // Picks the palette index of the pixel under a point of the view.
  void ChooseAt(const QPoint &viewPos);
  // The colour of palette index i as shown now (the chosen one blinks).
  QRgb ShownColor(int index) const;
  bool BlinkPhase() const { return blink_; }
  void ToggleBlink();
  const TBitmap &Image() const { return image_; }

  QScrollArea *ScrollBox;
  TTransparentView *PaintBox;
  QPushButton *ButtonZoomIn;
  QPushButton *ButtonZoomOut;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;
  QTimer *Timer;

private:
  void UpdateButtons();

  TBitmap &image_;
  int zoom_ = 1;
  int chosen_ = 0;
  bool blink_ = false;
};

// Opens the material manual page.
void ShowMaterialHelp(QWidget *owner);
