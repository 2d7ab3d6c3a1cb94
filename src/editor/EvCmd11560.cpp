/*
 * Builds the movie command form: the file, chosen through the movie selector, a size of up to 320
 * by 240, and a top-left position within 0..320 by 0..240.
 */
#include "editor/EvCmd11560.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"
#include "project/forms/SelMovie.h"

TFormEvCmd11560::TFormEvCmd11560(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11560, context, parent) {
  using namespace ev11560;
  QGroupBox *file = Group(QStringLiteral("ムービー"));
  TextField(Lay(file), [this] { PickFile<TFormSelMovie>(); });
  QGroupBox *size = Group(QStringLiteral("サイズ"), nullptr, false);
  Number(Lay(size), Width, 1, 320, {}, QStringLiteral("×"));
  Number(Lay(size), Height, 1, 240);
  ScreenPositionGroup(QStringLiteral("表示位置(左上座標)"), PosMode, 0, 320, 0, 240);
  Finish();
}
