/*
 * Builds the curve generator dialog: two value spins for levels 1 and 50 and a growth slider
 * running from early to late. SetValues is called before the dialog is shown, setting the spins'
 * shared bounds and their starting values. Level1, Level50 and Growth are read after acceptance to
 * build a new curve.
 */
#include "editor/database/ED_Player3.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "data/database/PlayerEdit.h"

TFormEDPlayerParamGen::TFormEDPlayerParamGen(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDPlayerParamGen"));
  setWindowTitle(QStringLiteral("曲線生成"));
  setFont(ZylFont());
  auto *values = new QGridLayout;
  values->addWidget(new QLabel(QStringLiteral("レベル1の値"), this), 0, 0);
  DialEdit1 = new TDialEdit(this);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  values->addWidget(DialEdit1, 0, 1);
  values->addWidget(new QLabel(QStringLiteral("レベル50の値"), this), 1, 0);
  DialEdit2 = new TDialEdit(this);
  DialEdit2->setObjectName(QStringLiteral("DialEdit2"));
  values->addWidget(DialEdit2, 1, 1);

  auto *growth = new QGroupBox(QStringLiteral("成長タイプ"), this);
  TrackBar1 = new TSlider(growth);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  // The slider starts at kGrowthDefault each time the dialog is built, and OpenGenerator builds a
  // new one per opening, so the growth is not carried over.
  TrackBar1->SetRange(kGrowthMin, kGrowthMax);
  TrackBar1->SetCaptions(QStringLiteral("早熟"), QStringLiteral("標準"), QStringLiteral("晩熟"));
  TrackBar1->SetPosition(kGrowthDefault);
  (new QVBoxLayout(growth))->addWidget(TrackBar1);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Both spins commit any typed text before accepting, so Level1 and Level50 return what was on
  // screen.
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    DialEdit1->interpretText();
    DialEdit2->interpretText();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(values);
  layout->addWidget(growth);
  layout->addWidget(buttons);
  setFixedWidth(260);
}

// Both spins share one range; OpenGenerator passes the tab's lowest value and kHighestValue.
void TFormEDPlayerParamGen::SetValues(int lo, int hi, int level1, int level50) {
  for (TDialEdit *d : {DialEdit1, DialEdit2})
    d->SetBounds(lo, hi);
  DialEdit1->SetStoredValue(level1);
  DialEdit2->SetStoredValue(level50);
}
