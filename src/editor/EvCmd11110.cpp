/*
 * Builds the show-picture command form in two columns. The left column holds the picture number, 1
 * to 50, and the file with a preview; the name field's action and the Set button both call
 * PickFile<TFormSelPicture>. The right column holds the centre position within -640..960 by
 * -480..720, a scroll-linking option, the transparent-colour choice, attributes, and magnify and
 * transparency percentages.
 */
#include "editor/EvCmd11110.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"
#include "project/forms/SelPicture.h"

TFormEvCmd11110::TFormEvCmd11110(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdPictureBase(11110, context, parent) {
  using namespace evPicture;
  auto *columns = new QHBoxLayout;
  body_->addLayout(columns);
  auto *left = new QVBoxLayout, *right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  Number(Lay(Group(QStringLiteral("ピクチャー番号"), left)), PictureNumber, 1, 50);
  QGroupBox *file = Group(QStringLiteral("ピクチャー"), left);
  ImagePreview(Lay(file), 160, 120, "Picture");
  auto *row = new QHBoxLayout;
  Lay(file)->addLayout(row);
  TextField(row, [this] { PickFile<TFormSelPicture>(); });
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  row->addWidget(set);
  connect(set, &QPushButton::clicked, this, [this] { PickFile<TFormSelPicture>(); });
  QGroupBox *place = ScreenPositionGroup(QStringLiteral("表示位置(中心座標)"), PosMode, -640, 960,
                                         -480, 720, right);
  Check(Lay(place), Scroll, QStringLiteral("表示位置をマップのスクロールに連動させる"));
  // The first radio stores 1 and the second stores 0, the reverse of their screen order.
  Radios(Lay(Group(QStringLiteral("透明色"), right, false)), UseColour,
         {QStringLiteral("あり"), QStringLiteral("なし")}, {1, 0});
  AttributesGroup(right);
  // An untitled flat box holds the magnify group (0 to 2000%) and the transparency group (0 to
  // 100%) together.
  QGroupBox *sizes = Group(QString(), right, false);
  sizes->setFlat(true);
  Number(Lay(Group(QStringLiteral("拡大率"), Lay(sizes))), Magnify, 0, 2000, {},
         QStringLiteral("％"));
  Number(Lay(Group(QStringLiteral("透明度"), Lay(sizes))), Transparency, 0, 100, {},
         QStringLiteral("％"));
  // OK waits for a picture file.
  Finish();
}
