/*
 * Builds the panorama command form: the image with a preview, a name field and a Set button that
 * both call PickFile<TFormSelPanorama>, and then the loop options. For each axis, a loop box is
 * followed by an indented line holding an auto-scroll box and a speed from -8 to 8.
 */
#include "editor/EvCmd11720.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"
#include "project/forms/SelPanorama.h"
#include <QPushButton>
#include <tuple>

TFormEvCmd11720::TFormEvCmd11720(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11720, context, parent) {
  using namespace ev11720;
  QGroupBox *file = Group(QStringLiteral("遠景"));
  ImagePreview(Lay(file), 160, 120, "Panorama");
  auto *row = new QHBoxLayout;
  Lay(file)->addLayout(row);
  TextField(row, [this] { PickFile<TFormSelPanorama>(); });
  auto *set = new QPushButton(QStringLiteral("設定..."), this);
  set->setObjectName(QStringLiteral("ButtonSet"));
  row->addWidget(set);
  connect(set, &QPushButton::clicked, this, [this] { PickFile<TFormSelPanorama>(); });
  QGroupBox *options = Group(QStringLiteral("オプション"));
  // Each scroll box applies while its loop box is ticked, each speed while
  // its scroll box is ticked too.
  for (auto [loop, scroll, speed, text] :
       {std::tuple{LoopH, ScrollH, SpeedH, QStringLiteral("横方向にループ")},
        std::tuple{LoopV, ScrollV, SpeedV, QStringLiteral("縦方向にループ")}}) {
    Check(Lay(options), loop, text);
    auto *line = new QHBoxLayout;
    Lay(options)->addLayout(line);
    // The 20-pixel indent places each scroll line under its loop box.
    line->addSpacing(20);
    Check(line, scroll, QStringLiteral("自動スクロール"));
    Number(line, speed, -8, 8, QStringLiteral("速度 :"));
  }
  Finish();
}
