/*
 * Builds the weather command form with two radio rows: the effect (none, rain or snow) and its
 * strength (weak, medium or strong).
 */
#include "editor/EvCmd11070.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11070::TFormEvCmd11070(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11070, context, parent) {
  using namespace ev11070;
  Radios(Lay(Group(QStringLiteral("エフェクトの種類"), nullptr, false)), Effect,
         {QStringLiteral("なし"), QStringLiteral("雨"), QStringLiteral("雪")});
  Radios(Lay(Group(QStringLiteral("激しさ"), nullptr, false)), Strength,
         {QStringLiteral("弱"), QStringLiteral("中"), QStringLiteral("強")});
  Finish();
}
