#pragma once
// The title screen selector: a 320 × 240 preview.
#include "project/forms/SelImageBase.h"

class TFormSelTitle : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelTitle(QWidget *parent = nullptr);
};
