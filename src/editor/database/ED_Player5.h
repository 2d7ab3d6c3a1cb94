#pragma once
// The experience curve dialog: base, increase and correction (a slider and
// a spin each, kept equal), the list of totals or steps per level and the
// graph of the totals.
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <array>

#include "widgets/DialEdit.h"
#include "widgets/Slider.h"
#include "widgets/ZylBase.h"

class TExpListView;
class TExpGraphView;

class TFormEDPlayerExp : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDPlayerExp(QWidget *parent = nullptr);

  void SetValues(int base, int increase, int correction);
  int Base() const { return Dial[0]->Value(); }
  int Increase() const { return Dial[1]->Value(); }
  int Correction() const { return Dial[2]->Value(); }
  // The totals for levels 1..50 as now shown.
  const std::array<int32_t, 50> &Table() const { return table_; }
  // The list's rows as painted (UTF-8 texts of the selected tab).
  QString ListLine(int level) const;

  QTabBar *ListTabs;
  TExpListView *ExpList;
  TExpGraphView *ExpGraph;
  TSlider *Slider[3];
  TDialEdit *Dial[3];
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;

private:
  void Recompute();
  std::array<int32_t, 50> table_{};
};

class TExpListView : public QWidget {
  Q_OBJECT
public:
  explicit TExpListView(TFormEDPlayerExp *owner);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  TFormEDPlayerExp *owner_;
};

class TExpGraphView : public QWidget {
  Q_OBJECT
public:
  explicit TExpGraphView(TFormEDPlayerExp *owner);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  TFormEDPlayerExp *owner_;
};
