#pragma once
// The vehicle choice of "乗り物の初期位置設定": which vehicle starts at the
// event cursor's cell. A double click on a vehicle confirms it.
#include <QPushButton>
#include <QRadioButton>

#include "widgets/ZylBase.h"

class TZylMapTree;

class TFormMapShipPos : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormMapShipPos(QWidget *parent = nullptr);

  // 1 small boat, 2 large ship, 3 airship.
  int Vehicle() const;
  void SetVehicle(int vehicle);

  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  QPushButton *ButtonOk, *ButtonCancel;

  void done(int result) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// Puts a vehicle's (1..3) start position on the cell and marks the tree
// changed, so the next map save writes it. Other vehicle numbers change
// nothing.
void SetVehicleStart(TZylMapTree &tree, int vehicle, int32_t mapID, int32_t x, int32_t y);
