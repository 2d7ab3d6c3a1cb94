/*
 * A music selector and player. A TZylMusic record holds the name and the four slider values. The
 * sliders write the record, and write the run-wide current music and the audio layer only while
 * playing_ is set. Play copies the record into the current music and sets playing_. An unshifted
 * Stop resets the current music and clears playing_. showEvent recomputes playing_ by comparing
 * names before the list is built.
 */
#include "project/forms/SelMusic.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>

#include "project/CurrentMusic.h"
#include "project/RuntimeData.h"
#include "project/audio/Sonvel.h"

namespace {

// Wraps a 0..10 slider in a titled group box owned by owner and appends the group to column.
TSlider *MakeSlider(QWidget *owner, QVBoxLayout *column, const QString &title, const char *name,
                    const QString &left, const QString &middle, const QString &right) {
  auto *group = new QGroupBox(title, owner);
  auto *slider = new TSlider(group);
  slider->setObjectName(name);
  slider->SetRange(0, 10);
  slider->SetCaptions(left, middle, right);
  auto *layout = new QVBoxLayout(group);
  layout->addWidget(slider);
  column->addWidget(group);
  return slider;
}

} // namespace

TFormSelMusic::TFormSelMusic(QWidget *parent, bool standAlone)
    : TFormSelMaterialBase(parent, QStringLiteral("BGM"), "Music", MusicExtensions(), {kOffName},
                           kOffName) {
  // Until SetMusic, the record is a copy of what is playing, so the selector opens on the current
  // music.
  music_.Assign(CurrentMusic());
  SetName(music_.Name);
  ButtonPlay = new QPushButton(QStringLiteral("演奏"), this);
  ButtonPlay->setObjectName("ButtonPlay");
  ButtonStop = new QPushButton(QStringLiteral("停止"), this);
  ButtonStop->setObjectName("ButtonStop");
  // Not auto-default, so Enter in the list never presses Play or Stop by focus.
  for (QPushButton *b : {ButtonPlay, ButtonStop})
    b->setAutoDefault(false);
  auto *row = new QHBoxLayout;
  row->addWidget(ButtonPlay);
  row->addWidget(ButtonStop);
  PreviewColumn->addLayout(row);
  SliderFadeIn = MakeSlider(this, PreviewColumn, QStringLiteral("フェードイン時間"), "SliderFadeIn",
                            QStringLiteral("なし"), QStringLiteral("5秒"), QStringLiteral("10秒"));
  SliderVolume = MakeSlider(this, PreviewColumn, QStringLiteral("ボリューム"), "SliderVolume",
                            QStringLiteral("0%"), {}, QStringLiteral("100%"));
  SliderTempo = MakeSlider(this, PreviewColumn, QStringLiteral("テンポ"), "SliderTempo",
                           QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("150%"));
  SliderBalance = MakeSlider(this, PreviewColumn, QStringLiteral("左右バランス"), "SliderBalance",
                             QStringLiteral("左"), QStringLiteral("中央"), QStringLiteral("右"));
  PreviewColumn->addStretch(1);
  // Enter and double click play; nothing closes the selector by accident.
  ButtonOk->setDefault(false);
  ButtonOk->setAutoDefault(false);
  ButtonCancel->setAutoDefault(false);
  ButtonHelp->setAutoDefault(false);
  // Without OK, the only way out is Cancel, relabelled as a close button.
  if (standAlone) {
    ButtonOk->hide();
    ButtonCancel->setText(QStringLiteral("閉じる(&C)"));
  }

  connect(ButtonPlay, &QPushButton::clicked, this, [this] { Play(); });
  // The Shift state is read at the moment of the click, so a Shift-click only fades out.
  connect(ButtonStop, &QPushButton::clicked, this,
          [this] { Stop(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); });
  connect(SliderFadeIn, &TSlider::PositionEdited, this, [this](int p) {
    // Position 3 gives a FadeIn of 3000. LoadSliders divides by 1000 to get back to the position.
    music_.FadeIn = p * 1000;
    // Only while this record is the one playing; otherwise the change stays in the record.
    if (playing_)
      CurrentMusic().FadeIn = music_.FadeIn;
  });
  connect(SliderVolume, &TSlider::PositionEdited, this, [this](int p) {
    music_.Volume = p * 10;
    if (playing_) {
      CurrentMusic().Volume = music_.Volume;
      SonvelSetMusicVolume(music_.Volume);
    }
  });
  connect(SliderTempo, &TSlider::PositionEdited, this, [this](int p) {
    // Position 0 gives tempo 50, position 5 gives 100 and position 10 gives 150.
    music_.Tempo = p * 10 + 50;
    if (playing_) {
      CurrentMusic().Tempo = music_.Tempo;
      SonvelSetMusicSpeed(music_.Tempo);
    }
  });
  connect(SliderBalance, &TSlider::PositionEdited, this, [this](int p) {
    music_.Balance = p * 10;
    if (playing_) {
      CurrentMusic().Balance = music_.Balance;
      SonvelSetMusicPanpot(music_.Balance);
    }
  });
}

void TFormSelMusic::SetMusic(const TZylMusic &music) {
  music_.Assign(music);
  SetName(music_.Name);
}

// Copies the chosen name into the record first, so the record matches the list even if NameChanged
// has not run since.
const TZylMusic &TFormSelMusic::Music() {
  music_.Name = Name();
  return music_;
}

// This is the inverse of the slider handlers, with integer division. For example, volume 75 shows
// at 7 and tempo 125 shows at (125 − 50) / 10 = 7.
void TFormSelMusic::LoadSliders() {
  SliderFadeIn->SetPosition(music_.FadeIn / 1000);
  SliderVolume->SetPosition(music_.Volume / 10);
  SliderTempo->SetPosition((music_.Tempo - 50) / 10);
  SliderBalance->SetPosition(music_.Balance / 10);
}

void TFormSelMusic::showEvent(QShowEvent *event) {
  // Decided before the base show builds the list, by the name alone.
  playing_ = CurrentMusic().Name == music_.Name;
  LoadSliders();
  TFormSelMaterialBase::showEvent(event);
}

// Only the name changes; the slider values stay with the record whichever entry is picked.
void TFormSelMusic::NameChanged(bool) {
  music_.Name = Name();
}

// Enter and double click play instead of accepting.
void TFormSelMusic::ListActivated() {
  Play();
}

// The none entry stops the music, the same as Stop without Shift.
void TFormSelMusic::Play() {
  music_.Name = Name();
  if (music_.Name == kOffName) {
    Stop(false);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SonvelInitMidi();
  // Only a file that exists: the bare name of a missing one is no path.
  const std::string path = ResolvedPath();
  // A name with no file stops whatever plays. The settings below are still sent, and the record
  // still becomes the current music.
  if (!path.empty())
    SonvelPlayMusic(path);
  else
    SonvelStopMusic();
  SonvelFadeInMusic(music_.FadeIn);
  SonvelSetMusicVolume(music_.Volume);
  SonvelSetMusicSpeed(music_.Tempo);
  SonvelSetMusicPanpot(music_.Balance);
  QApplication::restoreOverrideCursor();
  CurrentMusic().Assign(music_);
  playing_ = true;
}

// With Shift, the current music and playing_ stay as they were while the sound fades over 5000.
// Otherwise the current music is reset after the audio stops.
void TFormSelMusic::Stop(bool shift) {
  if (shift) {
    SonvelFadeOutMusic(5000);
    return;
  }
  SonvelStopMusic();
  SonvelTermMidi();
  ResetCurrentMusic();
  playing_ = false;
}
