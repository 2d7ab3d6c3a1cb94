/*
 * Builds the music fade-out form: a fade-time slider plus two preview buttons. Fade Out fades the
 * music that is playing over the stored time. Replay sets a music selector to the current music
 * and plays it again, so the fade can be previewed more than once.
 */
#include "editor/EvCmd11520.h"

#include <QHBoxLayout>
#include <algorithm>

#include "data/evcmd/EvCmdScreenModels.h"
#include "project/CurrentMusic.h"
#include "project/audio/Sonvel.h"
#include "project/forms/SelMusic.h"

TFormEvCmd11520::TFormEvCmd11520(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11520, context, parent) {
  using namespace ev11520;
  QGroupBox *g = Group(QStringLiteral("フェードアウト時間"), nullptr, false);
  // Whole seconds on the slider, milliseconds in the command.
  Slider(Lay(g), FadeTime, 0, 20, 1000,
         {QStringLiteral("0秒"), QStringLiteral("10秒"), QStringLiteral("20秒")});
  auto *previews = new QVBoxLayout;
  Lay(g)->addLayout(previews);
  ButtonFadeOut = new QPushButton(QStringLiteral("フェードアウト"), this);
  ButtonFadeOut->setObjectName(QStringLiteral("ButtonFadeOut"));
  ButtonReplay = new QPushButton(QStringLiteral("再演奏"), this);
  ButtonReplay->setObjectName(QStringLiteral("ButtonReplay"));
  previews->addWidget(ButtonFadeOut);
  previews->addWidget(ButtonReplay);
  connect(ButtonFadeOut, &QPushButton::clicked, this,
          [this] { SonvelFadeOutMusic(std::max(0, Model().Value(FadeTime))); });
  // The music selector's current music again, with its fade-in, volume,
  // tempo and balance.
  connect(ButtonReplay, &QPushButton::clicked, this, [this] {
    TFormSelMusic player(this, true);
    player.SetMusic(CurrentMusic());
    player.Prepare();
    player.Play();
  });
  Finish();
}
