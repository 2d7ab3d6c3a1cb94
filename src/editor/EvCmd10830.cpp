/*
 * Builds the form for the command that stores a place into variables: three rows for map ID, X and
 * Y, each with a right-aligned label and a variable field in a two-column grid.
 */
#include "editor/EvCmd10830.h"

#include <QGridLayout>

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10830::TFormEvCmd10830(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10830, context, parent) {
  using namespace evPlaceVariables;
  QGroupBox *g = Group(QStringLiteral("場所の情報を与える変数"));
  int row = 0;
  auto *grid = new QGridLayout;
  Lay(g)->addLayout(grid);
  for (const auto &[label, field] : {std::pair{QStringLiteral("マップID :"), int(Map)},
                                     std::pair{QStringLiteral("X座標 :"), int(X)},
                                     std::pair{QStringLiteral("Y座標 :"), int(Y)}}) {
    auto *line = new QHBoxLayout;
    grid->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight);
    // row++ sends the next label and field to a new grid row.
    grid->addLayout(line, row++, 1);
    VariableField(line, field);
  }
  Finish();
}
