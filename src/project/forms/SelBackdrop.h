#pragma once
// The battle backdrop selector: a 320 × 160 preview.
#include "project/forms/SelImageBase.h"

class TFormSelBackdrop : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelBackdrop(QWidget *parent = nullptr);
};
