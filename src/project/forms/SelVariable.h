#pragma once
// The variable selector: the switch selector's ID list on the variables.
#include "project/forms/SelSwitch.h"

class TFormSelVariable : public TFormSelIdBase {
  Q_OBJECT
public:
  TFormSelVariable(TCatalog &variables, QWidget *parent = nullptr);
};
