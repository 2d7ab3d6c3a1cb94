#pragma once
// The battle animation graphic selector: the 480 × 480 sheet at half size.
#include "project/forms/SelImageBase.h"

class TFormSelBattle : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelBattle(QWidget *parent = nullptr);
};
