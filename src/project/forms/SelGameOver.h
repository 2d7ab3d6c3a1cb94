#pragma once
// The game over screen selector: a 320 × 240 preview.
#include "project/forms/SelImageBase.h"

class TFormSelGameOver : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelGameOver(QWidget *parent = nullptr);
};
