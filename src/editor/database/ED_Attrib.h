#pragma once
// The attribute page: name, weapon or magic type and the rates of the
// five ranks.
#include <QRadioButton>

#include "data/database/ZD_Attrib.h"
#include "editor/database/DataBaseBase.h"

class TFormEDAttrib : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDAttrib(QWidget *parent = nullptr);

  TZylAttribItem *Record() const { return static_cast<TZylAttribItem *>(CurrentRecord()); }

  TOverEdit *EditName;
  QRadioButton *RadioWeapon;
  QRadioButton *RadioMagic;
  TDialEdit *DialRate[5];
};
