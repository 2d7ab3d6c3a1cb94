/*
 * A sound effect selector and player. A TZylSound record holds the name plus volume, tempo and
 * balance from three sliders. The sliders write only the record. Play sends the record's values
 * with the chosen file, and Enter or double click in the list play instead of closing the dialog.
 * showEvent loads the sliders from the record before the base class builds the list, and Sound()
 * hands back the record with the chosen name.
 */
#include "project/forms/SelSound.h"

#include <QGroupBox>

#include "project/RuntimeData.h"
#include "project/audio/Sonvel.h"

namespace {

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

TFormSelSound::TFormSelSound(QWidget *parent)
    : TFormSelMaterialBase(parent, QStringLiteral("効果音"), "Sound", SoundExtensions(), {kOffName},
                           kOffName) {
  // Until SetSound, the list opens on the name of a default-constructed record.
  SetName(sound_.Name);
  ButtonPlay = new QPushButton(QStringLiteral("演奏"), this);
  ButtonPlay->setObjectName("ButtonPlay");
  ButtonStop = new QPushButton(QStringLiteral("停止"), this);
  ButtonStop->setObjectName("ButtonStop");
  auto *row = new QHBoxLayout;
  row->addWidget(ButtonPlay);
  row->addWidget(ButtonStop);
  PreviewColumn->addLayout(row);
  SliderVolume = MakeSlider(this, PreviewColumn, QStringLiteral("ボリューム"), "SliderVolume",
                            QStringLiteral("0%"), {}, QStringLiteral("100%"));
  SliderTempo = MakeSlider(this, PreviewColumn, QStringLiteral("テンポ"), "SliderTempo",
                           QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("150%"));
  SliderBalance = MakeSlider(this, PreviewColumn, QStringLiteral("左右バランス"), "SliderBalance",
                             QStringLiteral("左"), QStringLiteral("中央"), QStringLiteral("右"));
  PreviewColumn->addStretch(1);
  // No button is default or auto-default, so Enter never closes the dialog; in the list it reaches
  // ListActivated, which plays.
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp, ButtonPlay, ButtonStop}) {
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  connect(ButtonPlay, &QPushButton::clicked, this, [this] { Play(); });
  connect(ButtonStop, &QPushButton::clicked, this, [this] { Stop(); });
  // Unlike the music selector, moving a slider does not touch a sound that is already playing; it
  // takes effect on the next Play.
  connect(SliderVolume, &TSlider::PositionEdited, this, [this](int p) { sound_.Volume = p * 10; });
  connect(SliderTempo, &TSlider::PositionEdited, this,
          [this](int p) { sound_.Tempo = p * 10 + 50; });
  connect(SliderBalance, &TSlider::PositionEdited, this,
          [this](int p) { sound_.Balance = p * 10; });
}

void TFormSelSound::SetSound(const TZylSound &sound) {
  sound_.Assign(sound);
  SetName(sound_.Name);
}

const TZylSound &TFormSelSound::Sound() {
  sound_.Name = Name();
  return sound_;
}

void TFormSelSound::showEvent(QShowEvent *event) {
  // Positions come from integer division: volume 75 shows at 7, and tempo 125 at (125 − 50) / 10 =
  // 7.
  SliderVolume->SetPosition(sound_.Volume / 10);
  SliderTempo->SetPosition((sound_.Tempo - 50) / 10);
  SliderBalance->SetPosition(sound_.Balance / 10);
  TFormSelMaterialBase::showEvent(event);
}

void TFormSelSound::NameChanged(bool) {
  sound_.Name = Name();
}

void TFormSelSound::ListActivated() {
  Play();
}

// The none entry stops sounds instead of playing. A name with no file plays nothing and leaves any
// current sound running.
void TFormSelSound::Play() {
  sound_.Name = Name();
  if (sound_.Name == kOffName) {
    Stop();
    return;
  }
  const std::string path = ResolvedPath();
  if (!path.empty())
    SonvelPlaySoundEx(path, sound_.Volume, sound_.Tempo, sound_.Balance);
}

void TFormSelSound::Stop() {
  SonvelStopSound();
}
