#pragma once
// A horizontal slider with tick marks and a caption under each end and the
// middle. Programmatic positions never count as user changes: only a user's
// move emits PositionEdited, so a window that loads a record into sliders
// changes nothing by doing so.
#include <QLabel>
#include <QSlider>
#include <QWidget>

class TSlider : public QWidget {
  Q_OBJECT
public:
  explicit TSlider(QWidget *parent = nullptr);

  void SetRange(int minValue, int maxValue);
  // Left, middle and right captions (any may be empty).
  void SetCaptions(const QString &left, const QString &middle, const QString &right);
  // Shows a position (clamped to the range) without emitting PositionEdited.
  void SetPosition(int position);
  int Position() const { return slider_->value(); }
  int Minimum() const { return slider_->minimum(); }
  int Maximum() const { return slider_->maximum(); }
  QSlider *Slider() const { return slider_; }

signals:
  // The user moved the slider.
  void PositionEdited(int position);

private:
  QSlider *slider_;
  QLabel *left_, *middle_, *right_;
  bool loading_ = false;
};
