/*
 * Extends the shared image selector with two radio groups, wallpaper mode and font, stacked under
 * the preview. The int fields hold the values and the radios only show them. SetWallpaperMode and
 * SetFont store any value as given, and a click overwrites it with 0 or 1.
 */
#include "project/forms/SelSystem.h"

#include <QButtonGroup>
#include <QGroupBox>

TFormSelSystem::TFormSelSystem(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("システムグラフィック"), "System", 160, 128,
                        pmPlain) {
  auto *wall = new QGroupBox(QStringLiteral("壁紙"), this);
  RadioStretch = new QRadioButton(QStringLiteral("拡大して表示"), wall);
  RadioTile = new QRadioButton(QStringLiteral("並べて表示"), wall);
  auto *wl = new QVBoxLayout(wall);
  wl->addWidget(RadioStretch);
  wl->addWidget(RadioTile);
  auto *font = new QGroupBox(QStringLiteral("フォント"), this);
  RadioGothic = new QRadioButton(QStringLiteral("ＭＳ ゴシック"), font);
  RadioMincho = new QRadioButton(QStringLiteral("ＭＳ 明朝"), font);
  auto *fl = new QVBoxLayout(font);
  fl->addWidget(RadioGothic);
  fl->addWidget(RadioMincho);
  // Before the stretch the base put under the preview.
  PreviewColumn->insertWidget(PreviewColumn->count() - 1, wall);
  PreviewColumn->insertWidget(PreviewColumn->count() - 1, font);
  // Start with the first button of each group checked; a caller's SetWallpaperMode or SetFont then
  // replaces this.
  SetWallpaperMode(0);
  SetFont(0);
  // Clicks only set the fields, so a stored value outside 0 and 1 survives until the user clicks.
  connect(RadioStretch, &QRadioButton::clicked, this, [this] { wallpaper_ = 0; });
  connect(RadioTile, &QRadioButton::clicked, this, [this] { wallpaper_ = 1; });
  connect(RadioGothic, &QRadioButton::clicked, this, [this] { font_ = 0; });
  connect(RadioMincho, &QRadioButton::clicked, this, [this] { font_ = 1; });
}

namespace {

// Checks the button of value, or none for a value outside the choices.
void CheckOne(QRadioButton *a, QRadioButton *b, int value) {
  // An auto-exclusive button that is checked cannot be unchecked, so exclusivity is lifted while
  // setting. A value of 2, for example, leaves both buttons unchecked.
  for (QRadioButton *r : {a, b})
    r->setAutoExclusive(false);
  a->setChecked(value == 0);
  b->setChecked(value == 1);
  for (QRadioButton *r : {a, b})
    r->setAutoExclusive(true);
}

} // namespace

void TFormSelSystem::SetWallpaperMode(int mode) {
  wallpaper_ = mode;
  CheckOne(RadioStretch, RadioTile, mode);
}

void TFormSelSystem::SetFont(int font) {
  font_ = font;
  CheckOne(RadioGothic, RadioMincho, font);
}
