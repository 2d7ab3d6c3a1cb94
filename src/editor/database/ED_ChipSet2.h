#pragma once
// "地形の一括設定": picks the terrain every lower chip of a tileset gets.
#include <QComboBox>
#include <QPushButton>
#include <vector>

#include "widgets/ZylBase.h"

class TFormEDChipSetGroundAll : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDChipSetGroundAll(QWidget *parent = nullptr);

  // In: the terrain offered first; out on OK: the chosen terrain's ID.
  int32_t TerrainID = 0;

  QComboBox *ComboBox1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

protected:
  void showEvent(QShowEvent *event) override;

private:
  std::vector<int32_t> ids_;
};
