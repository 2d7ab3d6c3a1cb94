/*
 * Builds the map shift dialog: four direction buttons laid out as a keypad cross, a spin box for
 * the number of cells, and OK and Cancel. Checking a direction resets the spin box's upper bound
 * from the stored map size. SetMapSize stores the size, resets the bound and puts the remembered
 * amount back, so it belongs between construction and exec. Delta turns the direction and amount
 * into a cell offset. Only an accepted close writes the choice to the file-scope values the next
 * dialog opens with.
 */
#include "editor/MapShift.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The last confirmed choice, for the rest of the run.
int lastDirection = 8;
// Starts at 1, the spin box's lowest allowed value.
int lastAmount = 1;
} // namespace

TFormMapShift::TFormMapShift(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormMapShift"));
  setWindowTitle(QStringLiteral("マップのシフト"));

  auto *group = new QGroupBox(QStringLiteral("シフト方向"), this);
  RadioUp = new QRadioButton(QStringLiteral("上"), group);
  RadioLeft = new QRadioButton(QStringLiteral("左"), group);
  RadioRight = new QRadioButton(QStringLiteral("右"), group);
  RadioDown = new QRadioButton(QStringLiteral("下"), group);
  RadioUp->setObjectName(QStringLiteral("RadioUp"));
  RadioLeft->setObjectName(QStringLiteral("RadioLeft"));
  RadioRight->setObjectName(QStringLiteral("RadioRight"));
  RadioDown->setObjectName(QStringLiteral("RadioDown"));
  // Laid out as on the keypad.
  auto *grid = new QGridLayout(group);
  grid->addWidget(RadioUp, 0, 1);
  grid->addWidget(RadioLeft, 1, 0);
  grid->addWidget(RadioRight, 1, 2);
  grid->addWidget(RadioDown, 2, 1);

  auto *amountRow = new QHBoxLayout;
  auto *label = new QLabel(QStringLiteral("シフトキャラ数"), this);
  EditAmount = new QSpinBox(this);
  EditAmount->setObjectName(QStringLiteral("EditAmount"));
  label->setBuddy(EditAmount);
  amountRow->addWidget(label);
  amountRow->addWidget(EditAmount, 1);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(amountRow);
  layout->addWidget(buttons);

  for (QRadioButton *r : {RadioUp, RadioLeft, RadioRight, RadioDown})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on)
        UpdateLimit();
    });
  // Order matters: the direction sets the bound before the amount is applied, because setValue
  // clamps into the range. With the default 20x15 size, up and a remembered 18 show 15 here.
  SetDirection(lastDirection);
  UpdateLimit();
  EditAmount->setValue(lastAmount);
  // Wide enough for the caption beside the title bar's buttons.
  setMinimumWidth(std::max(240, fontMetrics().horizontalAdvance(windowTitle()) + 160));
}

void TFormMapShift::SetMapSize(int width, int height) {
  width_ = width;
  height_ = height;
  UpdateLimit();
  EditAmount->setValue(lastAmount);
}

void TFormMapShift::UpdateLimit() {
  // Changing direction later clamps the current value without restoring it: 20 cells left on a
  // 40x15 map becomes 15 after switching to up.
  const bool vertical = RadioUp->isChecked() || RadioDown->isChecked();
  // The max keeps a valid range for a zero or negative size, giving 1..1.
  EditAmount->setRange(1, std::max(1, vertical ? height_ : width_));
}

int TFormMapShift::Direction() const {
  // With no button checked this reads as 8, the same as up.
  return RadioLeft->isChecked() ? 4 : RadioRight->isChecked() ? 6 : RadioDown->isChecked() ? 2 : 8;
}

// Every digit other than 4, 6 and 2 checks up.
void TFormMapShift::SetDirection(int keypad) {
  (keypad == 4   ? RadioLeft
   : keypad == 6 ? RadioRight
   : keypad == 2 ? RadioDown
                 : RadioUp)
      ->setChecked(true);
}

// Example: down with 3 in the spin box gives dx 0, dy 3.
void TFormMapShift::Delta(int &dx, int &dy) const {
  const int n = EditAmount->value();
  dx = dy = 0;
  switch (Direction()) {
  case 4:
    dx = -n;
    break;
  case 6:
    dx = n;
    break;
  case 2:
    dy = n;
    break;
  default:
    dy = -n;
    break;
  }
}

// A cancelled dialog leaves the remembered direction and amount as they were.
void TFormMapShift::done(int result) {
  if (result == QDialog::Accepted) {
    lastDirection = Direction();
    lastAmount = EditAmount->value();
  }
  TFormZylBase::done(result);
}
