/*
 * Builds the dialog for command 10120: radio groups for the window's style and position and two
 * option checkboxes, each bound to a field named in ev10120.
 */
#include "editor/EvCmd10120.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10120::TFormEvCmd10120(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10120, context, parent) {
  using namespace ev10120;
  Radios(Lay(Group(QStringLiteral("ウィンドウの表示形式"), nullptr, false)), Window,
         {QStringLiteral("通常"), QStringLiteral("透明")});
  Radios(Lay(Group(QStringLiteral("ウィンドウの表示位置"), nullptr, false)), Position,
         {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
  QGroupBox *options = Group(QStringLiteral("オプション"));
  Check(Lay(options), AutoMove, QStringLiteral("主人公が隠れないように自動で上下に移動する"));
  Check(Lay(options), MoveOthers, QStringLiteral("ウェイト中に他のイベントを移動させる"));
  // Finish runs only after every control has been added.
  Finish();
}
