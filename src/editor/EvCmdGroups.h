#pragma once
// Control groups of the screen, picture, sound and map setting dialogs,
// on top of the binders of TFormEvCmdBase: sliders, tone and flash colour
// with their samples, durations, transitions, screen positions, file click
// fields and the battle animation preview.
#include <QTimer>

#include "editor/EvCmdBase.h"

class TSlider;
class TSelPreview;
class TZylAnimationGraphic;
class TOrvaneBoard;

// The erase and show transitions 0..19 (UTF-8), and 20 "消去しない" for
// erasing where a dialog offers it.
const QStringList &EraseTransitionNames();
const QStringList &ShowTransitionNames();
// "場所移動の設定" (-1), then the transitions 0, 1...
TEvComboItems TransitionItems(const QStringList &names);
// Drop-down entries of texts, valued first, first + 1...
TEvComboItems IndexItems(const QStringList &texts, int32_t first = 0);

// A framed sample of a colour, redrawn on every refresh.
class TEvColourSample : public QFrame {
  Q_OBJECT
public:
  explicit TEvColourSample(QWidget *parent = nullptr);
  void SetColour(const QColor &colour);
};

// The battle animation preview: a black area where the chosen animation
// plays, frame (t - start) / 33 ms, a pause after the last frame.
class TEvAnimationPreview : public QWidget {
  Q_OBJECT
public:
  explicit TEvAnimationPreview(QWidget *parent = nullptr);
  ~TEvAnimationPreview() override;
  // The animation of an ID (none for a missing one); the first shown waits
  // 10 frames, a later one 2.
  void SetAnimation(int32_t id);
  int32_t AnimationId() const { return id_; }
  // The frame shown now, -1 while waiting or pausing.
  int Frame() const { return frame_; }
  // Moves the clock on by one tick (the timer calls it).
  void Tick();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::unique_ptr<TZylAnimationGraphic> graphic_;
  std::unique_ptr<TOrvaneBoard> board_;
  QTimer timer_;
  int32_t id_ = 0;
  int tick_ = 0; // ticks since the animation was chosen
  int wait_ = 10;
  int frame_ = -1;
};

class TFormEvCmdGroupsBase : public TFormEvCmdBase {
  Q_OBJECT
public:
  using TFormEvCmdBase::TFormEvCmdBase;

protected:
  // Adds the buttons; help opens the page of these commands.
  void Finish();
  // A slider bound to field: the field holds position × scale; a stored
  // value between positions shows the nearest lower one and is kept.
  TSlider *Slider(QBoxLayout *into, int field, int minValue, int maxValue, int scale = 1,
                  const QStringList &captions = {});
  // Tone: four sliders 0..20 with fields 0..200 "％" and a sample.
  QGroupBox *ToneGroup(int firstField, const QString &caption = QStringLiteral("色調"),
                       QBoxLayout *into = nullptr);
  // Flash colour: four sliders and fields 0..31 and a sample.
  QGroupBox *FlashGroup(int firstField, const QString &caption = QStringLiteral("フラッシュの色"),
                        QBoxLayout *into = nullptr);
  // A duration 0..1000 in tenths of a second.
  QGroupBox *DurationGroup(int field, const QString &caption, QBoxLayout *into = nullptr);
  // "直接指定" with X and Y, or "変数で指定" with two variable fields.
  QGroupBox *ScreenPositionGroup(const QString &caption, int modeField, int xMin, int xMax,
                                 int yMin, int yMax, QBoxLayout *into = nullptr);
  // A click field showing the command's string; pick opens the selector.
  TEvClickField *TextField(QBoxLayout *into, std::function<void()> pick);
  // Runs a material selector preset to the command's string and takes its
  // choice on OK.
  template <class Selector> void PickFile(const QString &caption = {}) {
    Selector sel(this);
    if (!caption.isEmpty())
      sel.setWindowTitle(caption);
    sel.SetName(Model().Text());
    if (sel.exec() == QDialog::Accepted)
      Model().SetText(sel.Name());
    Refresh();
  }
  // A fixed-size preview of the image the command's string names in a
  // material folder, scaled down to fit.
  TSelPreview *ImagePreview(QBoxLayout *into, int width, int height, const std::string &folder);
  // A map place: a click field "%.4d:%s (%.3d,%.3d)" over the map, x and y
  // fields (consecutive) that opens the place picker captioned caption.
  // Areas count as places when areas is set; cellRequired says whether
  // the picker needs a cell now.
  TEvClickField *PlaceField(QBoxLayout *into, int mapField, const QString &caption, bool areas,
                            std::function<bool()> cellRequired);
  // The switch and variable conditions both conditional branches offer,
  // each led by its radio of the condition type.
  void SwitchCondition(QBoxLayout *into);
  void VariableCondition(QBoxLayout *into);
  // The drop-down of the battle animations and their preview.
  TEvAnimationPreview *AnimationGroup(int field);
};
