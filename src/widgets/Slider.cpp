/*
 * Wraps a QSlider and three captions in a grid: the slider spans the top row and the captions sit
 * below at the left, centre and right. Every programmatic change runs with loading_ raised, so the
 * valueChanged relay emits PositionEdited only for the user's moves.
 */
#include "widgets/Slider.h"

#include <QGridLayout>
#include <algorithm>

#include "widgets/ZylBase.h"

TSlider::TSlider(QWidget *parent) : QWidget(parent) {
  setFont(ZylFont());
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  slider_->setPageStep(1);
  left_ = new QLabel(this);
  middle_ = new QLabel(this);
  right_ = new QLabel(this);
  middle_->setAlignment(Qt::AlignHCenter);
  right_->setAlignment(Qt::AlignRight);
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  grid->addWidget(slider_, 0, 0, 1, 3);
  grid->addWidget(left_, 1, 0);
  grid->addWidget(middle_, 1, 1);
  grid->addWidget(right_, 1, 2);
  connect(slider_, &QSlider::valueChanged, this, [this](int v) {
    if (!loading_)
      emit PositionEdited(v);
  });
}

void TSlider::SetRange(int minValue, int maxValue) {
  loading_ = true;
  // Setting the range can move the value, which is why it also runs under loading_. A maximum
  // below the minimum is raised to it, so (5, 2) gives the range 5..5.
  slider_->setRange(minValue, std::max(minValue, maxValue));
  loading_ = false;
}

void TSlider::SetCaptions(const QString &left, const QString &middle, const QString &right) {
  left_->setText(left);
  middle_->setText(middle);
  right_->setText(right);
}

void TSlider::SetPosition(int position) {
  loading_ = true;
  slider_->setValue(std::clamp(position, slider_->minimum(), slider_->maximum()));
  loading_ = false;
}
