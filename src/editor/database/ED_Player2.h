#pragma once
// The parameter curve editor: six tabs, the curve of the tab drawn as bars
// that the pointer redraws, a level and a value spin, the generator and
// four presets. It works on a copy of the six curves; OK writes them back.
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <functional>

#include "data/database/PlayerEdit.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TParamCurveArea;
class TFormEDPlayerParamGen;

class TFormEDPlayerParameter : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDPlayerParameter(QWidget *parent = nullptr);

  // Takes the actor's curves and shows the tab of param.
  void SetActor(const TZylPlayerItem &actor, int param);
  // Writes the six curves into the actor.
  void StoreInto(TZylPlayerItem &actor) const;

  int Param() const { return TabControl->currentIndex(); }
  const TParamCurve &Curve(int param) const { return curves_[static_cast<size_t>(param)]; }
  // The value bounds of a tab.
  static int LowestValue(int param) { return param == 1 ? 0 : 1; }
  static constexpr int kHighestValue = 999;

  void ApplyPreset(TCurvePresetKind kind);
  void OpenGenerator();
  // The generator opened by OpenGenerator answers through this when set
  // (tests); otherwise it is shown modally.
  std::function<bool(TFormEDPlayerParamGen &)> RunGenerator;
  // random(n) gives 0..n - 1.
  std::function<int(int)> Random;

  QTabBar *TabControl;
  TParamCurveArea *GraphArea;
  TDialEdit *DialEdit1;
  TDialEdit *DialEdit2;
  QPushButton *ButtonGenerate;
  QPushButton *ButtonPreset[4];
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;

private:
  friend class TParamCurveArea;
  void ShowValue();
  void SetValueAtLevel(int value);
  void PointerAt(QPoint pos, bool draw);

  std::array<TParamCurve, TZylPlayerItem::kParamCount> curves_{};
  TCurveDrag drag_;
};

// The 500 x 250 graph of one curve.
class TParamCurveArea : public QWidget {
  Q_OBJECT
public:
  explicit TParamCurveArea(TFormEDPlayerParameter *owner);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  TFormEDPlayerParameter *owner_;
  Qt::MouseButton button_ = Qt::NoButton;
};
