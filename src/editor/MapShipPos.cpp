/*
 * Builds the vehicle choice dialog with one radio button for each vehicle 1 to 3 and OK and
 * Cancel. An event filter on the buttons turns a left double click into a check followed by OK. An
 * accepted close stores the vehicle in a file-scope value, and the next dialog's constructor
 * checks that vehicle. SetVehicleStart writes a vehicle's start map and cell into the tree's start
 * positions and marks the root item modified.
 */
#include "editor/MapShipPos.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "data/ZD_MapTree.h"

namespace {
// The last confirmed vehicle, for the rest of the run.
int lastVehicle = 1;
} // namespace

TFormMapShipPos::TFormMapShipPos(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormMapShipPos"));
  setWindowTitle(QStringLiteral("乗り物の初期位置設定"));

  auto *group = new QGroupBox(QStringLiteral("乗り物"), this);
  RadioButton1 = new QRadioButton(QStringLiteral("小型船"), group);
  RadioButton2 = new QRadioButton(QStringLiteral("大型船"), group);
  RadioButton3 = new QRadioButton(QStringLiteral("飛行船"), group);
  auto *groupLayout = new QVBoxLayout(group);
  int n = 1;
  for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3}) {
    r->setObjectName(QStringLiteral("RadioButton%1").arg(n++));
    // The filter is installed on each button so that eventFilter sees its double clicks.
    r->installEventFilter(this);
    groupLayout->addWidget(r);
  }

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
  layout->addWidget(buttons);
  SetVehicle(lastVehicle);
}

int TFormMapShipPos::Vehicle() const {
  // With no button checked this reads as 1.
  return RadioButton3->isChecked() ? 3 : RadioButton2->isChecked() ? 2 : 1;
}

void TFormMapShipPos::SetVehicle(int vehicle) {
  (vehicle == 3 ? RadioButton3 : vehicle == 2 ? RadioButton2 : RadioButton1)->setChecked(true);
}

bool TFormMapShipPos::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    // Only the radio buttons are handled here. Clicking OK goes through accept and done, so a
    // double-click choice is also remembered. Returning true keeps the event from reaching the
    // button.
    if (auto *r = qobject_cast<QRadioButton *>(watched)) {
      r->setChecked(true);
      ButtonOk->click();
      return true;
    }
  }
  return TFormZylBase::eventFilter(watched, event);
}

void TFormMapShipPos::done(int result) {
  if (result == QDialog::Accepted)
    lastVehicle = Vehicle();
  TFormZylBase::done(result);
}

void SetVehicleStart(TZylMapTree &tree, int vehicle, int32_t mapID, int32_t x, int32_t y) {
  // For an out-of-range vehicle this returns before anything is written, so the root stays
  // unmarked.
  if (vehicle < 1 || vehicle > 3)
    return;
  TZylMapStartPosition &s = tree.StartPositions;
  s.SetStartMapID(vehicle, mapID);
  s.SetStartX(vehicle, x);
  s.SetStartY(vehicle, y);
  // Start positions live in the tree file: the root's mark gets it saved.
  if (TZylMapTreeItem *root = tree.FindByID(0))
    root->Modified = true;
}
