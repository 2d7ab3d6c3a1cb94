/*
 * Builds the move-picture command form: which picture, 1 to 50, a target centre within -640..960
 * by -480..720, magnify up to 2000% and transparency up to 100%, attributes, a move duration and a
 * wait option. Unlike the show-picture form, it has no file field.
 */
#include "editor/EvCmd11120.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11120::TFormEvCmd11120(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdPictureBase(11120, context, parent) {
  using namespace evPicture;
  Number(Lay(Group(QStringLiteral("ピクチャー番号"))), PictureNumber, 1, 50);
  ScreenPositionGroup(QStringLiteral("移動位置(中心座標)"), PosMode, -640, 960, -480, 720);
  QGroupBox *sizes = Group(QString(), nullptr, false);
  sizes->setFlat(true);
  Number(Lay(Group(QStringLiteral("拡大率"), Lay(sizes))), Magnify, 0, 2000, {},
         QStringLiteral("％"));
  Number(Lay(Group(QStringLiteral("透明度"), Lay(sizes))), Transparency, 0, 100, {},
         QStringLiteral("％"));
  AttributesGroup();
  DurationGroup(Duration, QStringLiteral("移動にかける時間"));
  Check(body_, Wait, QStringLiteral("移動が完了するまでウェイト"));
  Finish();
}
