/*
 * The attribute page: a record list beside a name field, a weapon/magic choice and five rate
 * fields. Each widget is bound through a getter that returns a pointer into the current record, or
 * nullptr when there is none. The list is started only after every binding exists.
 */
#include "editor/database/ED_Attrib.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"

TFormEDAttrib::TFormEDAttrib(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDAttrib"));
  QWidget *list = MakeRecordList(&ZylDataBase().Attrib(), cfAttributes, QStringLiteral("attrib"));

  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  EditName = new TOverEdit(nameGroup);
  EditName->setObjectName(QStringLiteral("EditName"));
  // The name is limited to 20 bytes.
  EditName->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(EditName);

  auto *typeGroup = new QGroupBox(QStringLiteral("種別"), this);
  RadioWeapon = new QRadioButton(QStringLiteral("武器属性"), typeGroup);
  RadioWeapon->setObjectName(QStringLiteral("RadioWeapon"));
  RadioMagic = new QRadioButton(QStringLiteral("魔法属性"), typeGroup);
  RadioMagic->setObjectName(QStringLiteral("RadioMagic"));
  auto *typeLayout = new QHBoxLayout(typeGroup);
  typeLayout->addWidget(RadioWeapon);
  typeLayout->addWidget(RadioMagic);

  auto *rateGroup = new QGroupBox(QStringLiteral("効果量変動率"), this);
  auto *rates = new QGridLayout(rateGroup);
  // Rows are labelled A to E. Rate A accepts -100..1000 and the others 0..1000.
  for (int k = 0; k < 5; ++k) {
    rates->addWidget(new QLabel(QStringLiteral("%1:").arg(QChar(u'A' + k)), rateGroup), k, 0);
    DialRate[k] = new TDialEdit(rateGroup);
    DialRate[k]->setObjectName(QStringLiteral("DialRate%1").arg(QChar(u'A' + k)));
    DialRate[k]->SetBounds(k == 0 ? -100 : 0, 1000);
    rates->addWidget(DialRate[k], k, 1);
    rates->addWidget(new QLabel(QStringLiteral("％"), rateGroup), k, 2);
    // k is captured by value, so each field targets its own Rates entry. The getter is evaluated
    // again on every use and yields nullptr while no record is current.
    BindDial<int32_t>(DialRate[k], [this, k] { return Record() ? &Record()->Rates[k] : nullptr; });
  }

  BindName(EditName);
  // Both radio buttons write the record's Type through the same nullptr-guarded getter.
  BindChoice<uint8_t>({RadioWeapon, RadioMagic},
                      [this] { return Record() ? &Record()->Type : nullptr; });

  auto *fields = new QVBoxLayout;
  fields->addWidget(nameGroup);
  fields->addWidget(typeGroup);
  fields->addWidget(rateGroup);
  fields->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields);
  layout->addStretch(1);

  // Called last, after all fields are bound.
  StartRecordList();
}
