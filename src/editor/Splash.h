#pragma once
#include <QPainter>
#include <QWidget>

// The product picture shown by the splash window and the about box, drawn
// in code: a small tile landscape under the product name.
void DrawProductPicture(QPainter &p, const QRect &r);
// The application icon.
QIcon ProductIcon();

// Borderless, always on top, 512 × 256, centred; closes itself after 2.5 s.
class TFormSplash : public QWidget {
  Q_OBJECT
public:
  explicit TFormSplash(QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *) override;
};
