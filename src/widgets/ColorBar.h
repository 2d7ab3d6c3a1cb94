#pragma once
// A framed bar filled with one colour: a sample of a colour being chosen.
#include <QColor>
#include <QFrame>

class TColorBar : public QFrame {
  Q_OBJECT
public:
  explicit TColorBar(QWidget *parent = nullptr);
  void SetColor(const QColor &color);
  QColor Color() const { return color_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor color_ = Qt::black;
};
