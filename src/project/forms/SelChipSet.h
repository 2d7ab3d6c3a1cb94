#pragma once
// The tileset graphic selector: the 480 × 256 sheet at half size.
#include "project/forms/SelImageBase.h"

class TFormSelChipSet : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelChipSet(QWidget *parent = nullptr);
};
