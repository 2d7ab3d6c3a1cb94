/*
 * Builds the parameter curve dialog and its bar graph. SetActor copies all six curves of an actor
 * into curves_ and picks a tab. Every later edit changes only that copy: the spin, a pointer drag,
 * a preset or the generator. Nothing reaches an actor until StoreInto writes the six back. The tab
 * index is the parameter index, and each edit ends with ShowValue and a repaint so the value spin
 * and the graph follow the curve. TParamCurveArea holds no curve of its own: it paints the owner's
 * current curve and forwards presses and moves to PointerAt, clearing the owner's drag_ on each
 * press.
 */
#include "editor/database/ED_Player2.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/database/ED_Player3.h"

namespace {
// Tab captions and value-label texts, indexed by parameter; the tab bar is filled from this array,
// so tab k edits parameter k.
const char *const kParamNames[TZylPlayerItem::kParamCount] = {"最大HP", "最大MP", "攻撃力",
                                                              "防御力", "精神力", "敏捷性"};
// Preset captions; button k applies TCurvePresetKind(k) by a cast, so this order has to follow
// that enum.
const char *const kPresetNames[4] = {"天才型", "優秀型", "標準型", "劣等型"};
} // namespace

TFormEDPlayerParameter::TFormEDPlayerParameter(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDPlayerParameter"));
  setWindowTitle(QStringLiteral("能力値成長曲線"));
  setFont(ZylFont());
  // Default random source for presets; a non-positive n returns 0 without calling bounded, which
  // needs a positive bound.
  Random = [](int n) {
    return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0;
  };

  TabControl = new QTabBar(this);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->setExpanding(false);
  for (const char *name : kParamNames)
    TabControl->addTab(QString::fromUtf8(name));
  GraphArea = new TParamCurveArea(this);
  GraphArea->setObjectName(QStringLiteral("GraphArea"));

  auto *levelLabel = new QLabel(QStringLiteral("レベル"), this);
  DialEdit1 = new TDialEdit(this);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  // Levels run 1..kCurveLevels, while the curve arrays are indexed by level - 1.
  DialEdit1->SetBounds(1, TZylPlayerItem::kCurveLevels);
  auto *valueLabel = new QLabel(this);
  valueLabel->setObjectName(QStringLiteral("LabelValue"));
  DialEdit2 = new TDialEdit(this);
  DialEdit2->setObjectName(QStringLiteral("DialEdit2"));
  ButtonGenerate = new QPushButton(QStringLiteral("曲線生成..."), this);
  ButtonGenerate->setObjectName(QStringLiteral("ButtonGenerate"));
  auto *presets = new QGroupBox(QStringLiteral("簡単設定"), this);
  auto *presetLayout = new QHBoxLayout(presets);
  for (int k = 0; k < 4; ++k) {
    ButtonPreset[k] = new QPushButton(QString::fromUtf8(kPresetNames[k]), presets);
    ButtonPreset[k]->setObjectName(QStringLiteral("ButtonPreset%1").arg(k + 1));
    ButtonPreset[k]->setAutoDefault(false);
    presetLayout->addWidget(ButtonPreset[k]);
    connect(ButtonPreset[k], &QPushButton::clicked, this,
            [this, k] { ApplyPreset(static_cast<TCurvePresetKind>(k)); });
  }

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  // With no auto-default button, Enter typed into a spin is not taken as a click on OK or on the
  // generator.
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp, ButtonGenerate})
    b->setAutoDefault(false);
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // Commits a value still being typed into the value spin before the dialog is accepted.
    DialEdit2->interpretText();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("db_actor.html"), this); });
  connect(ButtonGenerate, &QPushButton::clicked, this, [this] { OpenGenerator(); });

  // A tab change relabels the value spin and resets its bounds for that parameter; parameter 1 may
  // go down to 0, the others start at 1. It then shows the new curve's value at the current level.
  // The clamp keeps the label lookup in range, including -1 when the bar has no current tab.
  connect(TabControl, &QTabBar::currentChanged, this, [this, valueLabel](int tab) {
    valueLabel->setText(QString::fromUtf8(kParamNames[std::clamp(tab, 0, 5)]));
    DialEdit2->SetBounds(LowestValue(tab), kHighestValue);
    ShowValue();
    GraphArea->update();
  });
  connect(DialEdit1, &TDialEdit::ValueEdited, this, [this] { ShowValue(); });
  connect(DialEdit2, &TDialEdit::ValueEdited, this, [this](int v) { SetValueAtLevel(v); });
  // Tab cycling wraps; adding 6 before the modulo keeps the index non-negative, e.g. from tab 0
  // with step -1: (0 - 1 + 6) % 6 = 5.
  auto key = [this](const QKeySequence &seq, int step) {
    auto *s = new QShortcut(seq, this);
    connect(s, &QShortcut::activated, this, [this, step] {
      TabControl->setCurrentIndex((TabControl->currentIndex() + step + 6) % 6);
    });
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
  // Shift+Tab can arrive as Backtab, so both sequences are bound.
  key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);

  auto *spins = new QHBoxLayout;
  spins->addWidget(levelLabel);
  spins->addWidget(DialEdit1);
  spins->addSpacing(12);
  spins->addWidget(valueLabel);
  spins->addWidget(DialEdit2);
  spins->addStretch(1);
  spins->addWidget(ButtonGenerate);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(TabControl);
  layout->addWidget(GraphArea);
  layout->addLayout(spins);
  layout->addWidget(presets);
  layout->addWidget(buttons);
  // The first addTab emitted currentChanged before the handler was connected, so tab 0's label and
  // bounds are set here directly.
  valueLabel->setText(QString::fromUtf8(kParamNames[0]));
  DialEdit2->SetBounds(LowestValue(0), kHighestValue);
}

// All curves are copied first so any tab shown reads the new actor. A too-large param is clamped,
// e.g. 9 shows tab 5.
void TFormEDPlayerParameter::SetActor(const TZylPlayerItem &actor, int param) {
  for (int p = 0; p < TZylPlayerItem::kParamCount; ++p)
    curves_[static_cast<size_t>(p)] = PlayerCurve(actor, p);
  const int tab = std::clamp(param, 0, TZylPlayerItem::kParamCount - 1);
  // Selecting the tab that is already current emits no currentChanged, so bounds and value are
  // refreshed by hand; otherwise the tab handler does it.
  if (TabControl->currentIndex() == tab) {
    DialEdit2->SetBounds(LowestValue(tab), kHighestValue);
    ShowValue();
  } else {
    TabControl->setCurrentIndex(tab);
  }
}

void TFormEDPlayerParameter::StoreInto(TZylPlayerItem &actor) const {
  for (int p = 0; p < TZylPlayerItem::kParamCount; ++p)
    SetPlayerCurve(actor, p, curves_[static_cast<size_t>(p)]);
}

void TFormEDPlayerParameter::ShowValue() {
  // The level is clamped before indexing with level - 1, so a spin value outside 1..kCurveLevels
  // cannot index out of range.
  const int level = std::clamp(DialEdit1->value(), 1, TZylPlayerItem::kCurveLevels);
  DialEdit2->SetStoredValue(curves_[static_cast<size_t>(Param())][static_cast<size_t>(level - 1)]);
}

// Runs when the user edits the value spin; the value's bounds come from the spin, which the tab
// handler sets per parameter.
void TFormEDPlayerParameter::SetValueAtLevel(int value) {
  const int level = std::clamp(DialEdit1->value(), 1, TZylPlayerItem::kCurveLevels);
  curves_[static_cast<size_t>(Param())][static_cast<size_t>(level - 1)] = value;
  GraphArea->update();
}

// Shared by press and move on the graph. With draw set (left button), DragParamCurve reshapes the
// curve using drag_ to carry state between events of one stroke, the tab's divisor to turn pixels
// into values and the tab's value bounds. With the right button it only moves the level spin. The
// level is clamped, so a pointer past either end picks level 1 or kCurveLevels.
void TFormEDPlayerParameter::PointerAt(QPoint pos, bool draw) {
  const int level = CurveLevelAt(pos.x());
  if (draw) {
    DragParamCurve(curves_[static_cast<size_t>(Param())], drag_, pos.x(), pos.y(),
                   ParamStyle(Param()).DialogDivisor, LowestValue(Param()), kHighestValue);
    GraphArea->update();
  }
  DialEdit1->SetStoredValue(std::clamp(level, 1, TZylPlayerItem::kCurveLevels));
  ShowValue();
}

// Replaces the whole current curve: CurvePreset, given Random, yields the level-1 value, the
// Level50 value and the growth, and GenerateParamCurve expands them.
void TFormEDPlayerParameter::ApplyPreset(TCurvePresetKind kind) {
  const TCurvePreset preset = CurvePreset(Param(), kind, Random);
  curves_[static_cast<size_t>(Param())] =
      GenerateParamCurve(preset.Level1, preset.Level50, preset.Growth);
  ShowValue();
  GraphArea->update();
}

// The generator starts with the tab's bounds and the curve's first and last values. Only on
// acceptance is the whole curve regenerated; on cancel it is left untouched.
void TFormEDPlayerParameter::OpenGenerator() {
  TFormEDPlayerParamGen gen(this);
  TParamCurve &curve = curves_[static_cast<size_t>(Param())];
  gen.SetValues(LowestValue(Param()), kHighestValue, curve.front(), curve.back());
  PlaceNearOwner(&gen, 400, 72);
  const bool ok = RunGenerator ? RunGenerator(gen) : gen.exec() == QDialog::Accepted;
  if (!ok)
    return;
  curve = GenerateParamCurve(gen.Level1(), gen.Level50(), gen.Growth());
  ShowValue();
  GraphArea->update();
}

TParamCurveArea::TParamCurveArea(TFormEDPlayerParameter *owner) : QWidget(owner), owner_(owner) {
  setFixedSize(500, 250);
}

// Each level gets a 9-pixel bar at x = 10 * (level - 1), leaving a 1-pixel gap. The height is
// value / divisor, e.g. 300 with divisor 2 gives 150 pixels, so top is 100. A height above 250 is
// cut at the top by the max, and a zero-height bar is skipped.
void TParamCurveArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const int param = owner_->Param();
  const TParamStyle &style = ParamStyle(param);
  const QColor color(style.Red, style.Green, style.Blue);
  const TParamCurve &curve = owner_->Curve(param);
  for (int level = 1; level <= TZylPlayerItem::kCurveLevels; ++level) {
    const int top = std::max(0, 250 - curve[static_cast<size_t>(level - 1)] / style.DialogDivisor);
    if (top < 250)
      p.fillRect(QRect(10 * level - 10, top, 9, 250 - top), color);
  }
}

// Only the left (draw) and right (pick level) buttons start a stroke. The button is kept so that
// moves keep its mode, and drag_ is cleared so the new stroke does not continue the previous one.
void TParamCurveArea::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
    return;
  button_ = event->button();
  owner_->drag_ = {};
  owner_->PointerAt(event->position().toPoint(), button_ == Qt::LeftButton);
}

// Moves do nothing unless a press has started a stroke.
void TParamCurveArea::mouseMoveEvent(QMouseEvent *event) {
  if (button_ != Qt::NoButton)
    owner_->PointerAt(event->position().toPoint(), button_ == Qt::LeftButton);
}

// Only releasing the button that began the stroke ends it; releasing the other button leaves it
// running.
void TParamCurveArea::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == button_)
    button_ = Qt::NoButton;
}
