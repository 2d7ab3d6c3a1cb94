/*
 * Builds the form for command 10640, which sets an actor's face graphic. The set button opens the
 * face selector, filled from string 0 and Index, and writes both fields back only when the
 * selector is accepted; Refresh follows either way. The preview reads those same two fields.
 */
#include "editor/EvCmd10640.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmdPreview.h"
#include "project/forms/SelFace.h"

TFormEvCmd10640::TFormEvCmd10640(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10640, context, parent) {
  using namespace ev10640;
  RecordCombo(Lay(Group(QStringLiteral("主人公"))), Actor, ZylDataBase().Player());
  QGroupBox *g = Group(QStringLiteral("顔グラフィック"), nullptr, false);
  auto *preview = new TEvGraphicPreview(TEvGraphicPreview::Face, 0, this);
  Lay(g)->addWidget(preview);
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  // Top alignment keeps the button level with the top of the preview instead of centred beside it.
  Lay(g)->addWidget(set, 0, Qt::AlignTop);
  connect(set, &QPushButton::clicked, this, [this] {
    TFormSelFace sel(this);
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
