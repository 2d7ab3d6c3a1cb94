/*
 * Builds the dialog that picks one terrain for every lower chip of a tileset. The constructor
 * fills the combo from the database's terrain table and keeps a parallel list of IDs. showEvent
 * selects the line whose ID equals TerrainID, as set by the caller before showing, and OK copies
 * the chosen line's ID back into TerrainID.
 */
#include "editor/database/ED_ChipSet2.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"

TFormEDChipSetGroundAll::TFormEDChipSetGroundAll(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDChipSetGroundAll"));
  setWindowTitle(QStringLiteral("地形の一括設定"));
  setFont(ZylFont());
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setMinimumWidth(200);
  const TZylGround &terrain = ZylDataBase().Ground();
  for (int k = 0; k < terrain.Count(); ++k) {
    const TCatalogItem *item = terrain.Item(k);
    // ids_ stays parallel to the combo lines, so combo index k maps straight to ids_[k].
    ids_.push_back(item->ID);
    ComboBox1->addItem(FromSjis(CatalogLabel(item->ID, item->Name)));
  }
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    const int line = ComboBox1->currentIndex();
    // An index of -1 (nothing chosen) or one past the list leaves TerrainID as it came in, yet the
    // dialog still accepts.
    if (line >= 0 && line < static_cast<int>(ids_.size()))
      TerrainID = ids_[static_cast<size_t>(line)];
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(ComboBox1);
  layout->addLayout(buttons);
}

void TFormEDChipSetGroundAll::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  // With no matching ID, line stays -1, which clears the combo's selection; with duplicate IDs the
  // last match wins.
  int line = -1;
  for (size_t k = 0; k < ids_.size(); ++k)
    if (ids_[k] == TerrainID)
      line = static_cast<int>(k);
  ComboBox1->setCurrentIndex(line);
}
