/*
 * Builds the form for command 10630, which sets an actor's walking graphic. The set button opens
 * the character selector, filled from string 0 and Index, and writes both fields back only when
 * the selector is accepted. The preview is drawn from the same two fields plus the Translucent
 * flag, where any nonzero value means translucent.
 */
#include "editor/EvCmd10630.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmdPreview.h"
#include "project/forms/SelChar.h"

TFormEvCmd10630::TFormEvCmd10630(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10630, context, parent) {
  using namespace ev10630;
  RecordCombo(Lay(Group(QStringLiteral("主人公"))), Actor, ZylDataBase().Player());
  QGroupBox *g = Group(QStringLiteral("歩行グラフィック"), nullptr, false);
  auto *preview = new TEvGraphicPreview(TEvGraphicPreview::Walker, 200, this);
  Lay(g)->addWidget(preview);
  auto *column = new QVBoxLayout;
  Lay(g)->addLayout(column);
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  column->addWidget(set);
  Check(column, Translucent, QStringLiteral("半透明"));
  connect(set, &QPushButton::clicked, this, [this] {
    TFormSelChar sel(this);
    sel.SetName(Model().Str(0));
    sel.Index = Model().Value(Index);
    // Cancelling leaves the model unchanged, but Refresh still runs below.
    if (sel.exec() == QDialog::Accepted) {
      Model().SetStr(0, sel.Name());
      Model().SetValue(Index, sel.Index);
    }
    Refresh();
  });
  OnRefresh([this, preview] {
    preview->Show(Model().Str(0), Model().Value(Index), Model().Value(Translucent) != 0);
  });
  Finish();
}
