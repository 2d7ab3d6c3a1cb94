/*
 * Builds the editor form for command 10130: a face graphic with a preview and set and erase
 * buttons, a left or right position, and a mirror option. The buttons write the model's File
 * string and Index value and then call Refresh. The OnRefresh callback redraws the preview from
 * those same two fields, so the model is the only state the buttons and the preview share.
 */
#include "editor/EvCmd10130.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmdPreview.h"
#include "project/forms/SelFace.h"

TFormEvCmd10130::TFormEvCmd10130(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10130, context, parent) {
  using namespace ev10130;
  QGroupBox *face = Group(QStringLiteral("顔グラフィック"), nullptr, false);
  auto *preview = new TEvGraphicPreview(TEvGraphicPreview::Face, 0, this);
  Lay(face)->addWidget(preview);
  auto *buttons = new QVBoxLayout;
  Lay(face)->addLayout(buttons);
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  auto *erase = new QPushButton(QStringLiteral("消去"), this);
  erase->setObjectName(QStringLiteral("ButtonErase"));
  buttons->addWidget(set);
  buttons->addWidget(erase);
  connect(set, &QPushButton::clicked, this, [this] {
    TFormSelFace sel(this);
    sel.SetName(Model().Str(File));
    sel.Index = Model().Value(Index);
    if (sel.exec() == QDialog::Accepted) {
      Model().SetStr(File, sel.Name());
      Model().SetValue(Index, sel.Index);
    }
    Refresh();
  });
  connect(erase, &QPushButton::clicked, this, [this] {
    // Erasing clears only the file name; Index keeps its old value.
    Model().SetStr(File, {});
    Refresh();
  });
  OnRefresh([this, preview] { preview->Show(Model().Str(File), Model().Value(Index)); });
  Radios(Lay(Group(QStringLiteral("表示位置"), nullptr, false)), Side,
         {QStringLiteral("左"), QStringLiteral("右")});
  Check(Lay(Group(QStringLiteral("オプション"))), Mirror, QStringLiteral("左右反転"));
  Finish();
}
