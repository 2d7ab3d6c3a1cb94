/*
 * Builds the form for command 10650, which sets the graphic of one of three vehicles: small ship,
 * large ship or airship. The set button passes string 0 and Index through the character selector
 * and writes them back only when the selector is accepted. The preview shows those same two fields
 * after Refresh.
 */
#include "editor/EvCmd10650.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmdPreview.h"
#include "project/forms/SelChar.h"

TFormEvCmd10650::TFormEvCmd10650(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10650, context, parent) {
  using namespace ev10650;
  Radios(Lay(Group(QStringLiteral("乗り物"), nullptr, false)), Vehicle,
         {QStringLiteral("小型船"), QStringLiteral("大型船"), QStringLiteral("飛行船")});
  QGroupBox *g = Group(QStringLiteral("グラフィック"), nullptr, false);
  auto *preview = new TEvGraphicPreview(TEvGraphicPreview::Walker, 266, this);
  Lay(g)->addWidget(preview);
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  Lay(g)->addWidget(set, 0, Qt::AlignTop);
  // Uses the same selector round trip as the actor walking graphic, but without a translucency
  // flag.
  connect(set, &QPushButton::clicked, this, [this] {
    TFormSelChar sel(this);
    sel.SetName(Model().Str(0));
    sel.Index = Model().Value(Index);
    if (sel.exec() == QDialog::Accepted) {
      Model().SetStr(0, sel.Name());
      Model().SetValue(Index, sel.Index);
    }
    Refresh();
  });
  OnRefresh([this, preview] { preview->Show(Model().Str(0), Model().Value(Index)); });
  Finish();
}
